#pragma once
// TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 ("Titulo Adiantamento"): the supplier's open
// advance and contract titles, several selected at once and taken into the invoice's payables with
// "Adiciona no Vencimento" (each taken once off the document's instalments, so that the titles still
// add up to its total); the titles taken leave the list.
#include "Forms.h"
#include "ImportacaoXml.h"

class QTableWidget;
class TButton;

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 : public TForm {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(QObject *AOwner, erp::entrada::xml::TImportacaoXml &importacao);

    // The selected titles checked and taken in; false (after the message) when refused.
    bool btnAdicionaVencimentoClick();

    QTableWidget *DBGrid1;
    TButton *btnAdicionaVencimento, *B_Sair;
    Currency rVALOR_TOTAL;

private:
    void carrega();
    erp::entrada::xml::TImportacaoXml &m_imp;
};
