#pragma once
// The tab "Anexos" of the incoming-invoice editor: the files attached to the invoice, stored in
// the database, beside the files of its payable titles (shown, not changed here). Adding and
// modifying go through the attachment dialog the payables share ("Detalhes Anexos": a file
// must be chosen and described; modifying only the description keeps the stored file); a
// double click on a row, or "Abrir", opens a private copy of the file.
#include "TDataSource.h"
#include "TQuery.h"
#include "AnexosTitulo.h"  // ArquivoExecutavel
#include "TUpdateSQL.h"

#include <QObject>
#include <QPointer>

class TDBGrid;
class TSpeedButton;
class TTabSheet;
class TF_Nota_Entrada_Detalhe_Novo;
class TF_Titulo_Pagar_Detalhe_Anexos;


class TAnexosNotaEditor : public QObject {
    Q_OBJECT
public:
    explicit TAnexosNotaEditor(TF_Nota_Entrada_Detalhe_Novo *editor);
    ~TAnexosNotaEditor() override;

    TTabSheet *TabSheetAnexos;
    TQuery Q_NotaEntradaAnexos;
    TUpdateSQL Upd_NotaEntradaAnexos;
    TDataSource DS_NotaEntradaAnexos;
    TDBGrid *cxGridAnexos;
    TSpeedButton *B_AdicionaAnexos, *B_ModificaAnexos, *B_ExcluiAnexos, *B_AbreAnexo;
    QPointer<TF_Titulo_Pagar_Detalhe_Anexos> F_Anexos;

    void AbreAnexos();
    void HabilitaBotoes();
    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    // The private copy opened (its path; empty when there is no file).
    QString AbreArquivoAtual();

private:
    void SalvaCabecalho();
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    QPointer<TDBGrid> m_grade;
};
