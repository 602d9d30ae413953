#pragma once
// The bank files' interaction inside the application: messages through the screen layer's
// dialog service (MessageDlg with an OK button) and the problem report as a text-printer job
// shown in the preview. The library's start-up installs it (instalaInteracaoDialogos) where a
// window system is in use; the command line keeps the default (text on the standard error).
#include "Interacao.h"

class TRDprint;

namespace bankfiles {

class InteracaoDialogos : public Interacao {
public:
    void mensagem(TipoMensagem tipo, const QString &texto) override;
    void visualizaRelatorio(const QStringList &cabecalho, const QStringList &linhas) override;
};

// Places a list report on an open TRDprint job: page of 66 lines and 136 columns, the first
// header line in bold, the header repeated on every page, the page number at the top right,
// the body lines from line 8, 56 per page.
void ImprimeRelatorio(TRDprint &rd, const QStringList &cabecalho, const QStringList &linhas);

// Installs an InteracaoDialogos (kept for the life of the library) as the interaction.
void instalaInteracaoDialogos();

}  // namespace bankfiles
