#pragma once
// "Divergências Homologação Boleto": the divergence rows of the user's last homologation check,
// with the company, bank, agency, account and collection species of the first row in the header
// and one line per changed field (label, old value, new value).
#include "U_Relatorio_Default.h"

class TQuery;

class TF_Rel_DivergenciaHomologacao : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Rel_DivergenciaHomologacao(QObject *AOwner);
    ~TF_Rel_DivergenciaHomologacao() override;

    TQuery *Q_DivergenciaHomologacaoBoleto;
    TQRLabel *QRL_Empresa, *QRL_Banco, *QRL_Agencia, *QRL_Conta, *QRL_Especie;

    // Opens the rows and fills the header; false when there is none.
    bool Monta();
    // The report in the preview window; the query is closed afterwards, also on error.
    void Pr_ImprimeDivergenciaHomologacao();
};
