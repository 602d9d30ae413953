#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada: "Titulo Pagar Detalhe Anexos Nota Entrada", the
// files attached to one incoming invoice and to the payable titles that pay it (read only); a
// click on a file name opens a private copy of it. Opened by " &Anexos" of the invoice page of
// the payable-title editor.
#include "C_Single_Form.h"
#include "TDataSource.h"
#include "TQuery.h"

class TDBGrid;

// Opens the attachment `id` (of the invoice when `daNota`, else of a payable title) named `nome`
// with the desktop's program; a file that would run as a program is opened only when the clerk
// confirms it. Answers the path written, empty when nothing was opened.
QString AbreAnexoConfirmando(qint64 id, bool daNota, const QString &nome);

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QObject *AOwner);
    ~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() override;

    TQuery Q_NotaEntradaAnexos;
    TDataSource DS_NotaEntradaAnexos;
    TDBGrid *cxGridAnexos;

    // Lists the attachments of invoice `sequencialNotaEntrada`; whether there is any.
    bool ListaAnexos(qint64 sequencialNotaEntrada);
    // The current row's file (the click on its name); its path, empty when none was opened.
    QString AbreArquivoAtual();
};
