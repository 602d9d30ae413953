#pragma once
// The boleto actions of the receivable-title screens: the editor's "Visualiza", "Envia",
// "Atualizar", "Substituir", "Complementar" and the list's batch boleto print. Installed into
// receivables::DefineAcoesBoleto when a library that holds both areas starts.
#include "U_ContextoTitulos.h"

namespace erp::boleto {

class TAcoesBoletoTitulo : public receivables::AcoesBoleto {
public:
    void Executa(const QString &acao, TF_Titulo_Receber_Novo_Detalhe &editor) override;

    void Visualiza(TF_Titulo_Receber_Novo_Detalhe &e);
    void Atualizar(TF_Titulo_Receber_Novo_Detalhe &e);
    void Lote(TF_Titulo_Receber_Novo_Detalhe &e);
    void Envia(TF_Titulo_Receber_Novo_Detalhe &e);
    void Complementar(TF_Titulo_Receber_Novo_Detalhe &e);
    void Substituir(TF_Titulo_Receber_Novo_Detalhe &e);
    // The list's titles that already have a boleto: the dialog (first title) or the stored boleto.
    void DialogoBoleto(TF_Titulo_Receber_Novo_Detalhe &e);
    void ImprimeGerado(TF_Titulo_Receber_Novo_Detalhe &e);
    void DivergenciaHomologacao(TF_Titulo_Receber_Novo_Detalhe &e);
    // "Visualiza" of the Serasa/PEFIN tab: the boleto of the title's credit-bureau item, generated
    // from a temporary title and stored on the item, in one transaction; then opened.
    void VisualizaSerasa(TF_Titulo_Receber_Novo_Detalhe &e);
};

// The end of a boleto run over titles: "Boletos gerados: <n> de <total>." and, for each title
// without a new boleto, its number and why (its recorded inconsistencies). `falhou`: some title
// got no boleto.
QString ResumoGeracaoBoletos(const QList<qint64> &titulos, bool *falhou = nullptr);

// The one instance the libraries install.
TAcoesBoletoTitulo &AcoesBoletoTitulo();

}  // namespace erp::boleto
