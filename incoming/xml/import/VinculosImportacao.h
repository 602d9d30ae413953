#pragma once
// What an entry category asks of an imported supplier document beyond its items: the purchase
// orders, animal purchase orders, return occurrence reports and expense contract linked to it;
// the field rules of the mapping grid that look at the company's tables (CFOP, unit, remittance
// note, ICMS reduction); the financial distribution of direct-application materials (from the
// linked orders, for freight categories) and its checks; the lookups of the import form.
//
// Everything here takes the database and plain values, so that the import form, the unattended
// imports and the tests run the same rules.
#include "ImportacaoXml.h"

#include <QStringList>
#include <QVariant>

#include <utility>

namespace erp::entrada::xml {

// The switches of an entry category that the import reads (a null flag counts as 0).
struct CategoriaImportacao {
    bool existe = false;
    QString descricao;
    bool devolucao = false, servicos = false, complemento = false;
    bool retornoRemessa = false;        // realizar_apontamento_ret_rem: items return a storage remittance
    bool exigeOrdemCompra = false;      // obrigatorio_ordem_compra
    bool contratoDespesa = false;       // contrato_despesa
    bool exigeOrdemCompraAnimais = false;
    bool solicitaBoletim = false;       // solicitar_boletim_ocorrencia
    bool imprimeNotaDevolucao = false;
    bool frete = false;
    bool contaDocReferenciado = false;  // obter_conta_doc_referenciado
    bool transporteInterestadual = false;
    bool quantidadeCaixa = false;       // utiliza_quantidade_caixa: the items count boxes or pieces
    qint64 empenhoFrete = 0, objetoCustoFrete = 0;

    static CategoriaImportacao Le(TDatabase *database, int categoria);
};

// ---- field rules of the mapping grid ----

// Whether the category may carry between states for the company's state `uf`.
bool ExcecaoUfCategoria(TDatabase *database, const QString &uf, int categoria);

// A CFOP typed for a row: the direction check (ValidaCfopOperacao) and then the company's entry
// natures that fit the row — for an NF-e by the first digit of the supplier's CFOP (5 → 1, 6 → 2,
// 7 → 3), otherwise within the state ('DE') when the supplier's state is the company's, else 'FE'
// (any entry nature for a category with the interstate exception). Raises
// "CFOP Inválido, ou não cadastrado!".
void ValidaCfopCadastrado(TDatabase *database, TipoXml tipo, const QString &numero, const QString &cfopDe,
                          const QString &cfopPara, const QString &ufEmitente, const QString &ufEmpresa,
                          bool excecaoUf);

// The unit must exist (upper-cased): "Unidade de Medida informada não existe! Por Favor verifique!".
void ValidaUnidadeMedida(TDatabase *database, const QString &unidade);

// The unit typed for a row must be a conversion unit of its material:
// "Unidade de Medida não cadastrada para este material!".
void ValidaUnidadeMaterial(TDatabase *database, qint64 material, const QString &unidade);

// A "% Redução" is accepted only for the ICMS situations 020 and 070.
void ValidaReducaoIcms(const QString &icmsPara, Currency reducao);

// The company's storage remittance (an issued outgoing invoice of an order category of storage
// remittance, to the supplier's own entity, with an item of `material`) numbered `numero`: its key.
// Raises "Nota Remessa inválido ou não localizada.".
qint64 NotaRemessaDoFornecedor(TDatabase *database, qint64 fornecedor, qint64 material, const QString &numero);

// ---- linked documents ----

// A linked purchase order as the import form lists it ("ano/numero").
QString TextoOrdemCompra(int ano, qint64 numero);

// The first linked order is a direct order (its items carry their own application and costs).
bool OrdemCompraDireta(TDatabase *database, const QStringList &ordens);

// The store and direct application of a mapped row when orders are linked: a direct order's item
// decides by its application ('A' direct, 'E' stock) with the material's own store; otherwise the
// purchase request behind the item (TIPO 2 direct, its store); a material in no linked order keeps
// the material's own. Returns false (row unchanged) when the orders say nothing of the material.
bool AplicaOrdensCompra(TDatabase *database, int empresa, const QStringList &ordens, LinhaImportacao &linha);

// ---- payable titles ----

// A CT-e of a freight category whose issuer is a carrier with instalment rules (while the
// installation closes freight through them): one title per rule, the percentage of the CT-e's
// total rounded to the cent (half away from zero) and the last rule taking what is left, due the
// rule's days after the emission, numbered with the CT-e's number, the first approved when there are
// several; an instalment of 0 gives no title. Empty when the carrier has no rules.
QList<TituloImportacao> TitulosDaTransportadora(TDatabase *database, qint64 fornecedor, int categoria, const QString &numero,
                                                Currency total, const QDate &emissao);

// ---- financial distribution ----

// What a direct-application row costs and is charged: its net value (gross less discount plus
// expenses), freight, IPI, ICMS-ST and withheld ICMS-ST.
Currency CustoDistribuivel(const LinhaImportacao &linha);

// A row's share of `parte` over `total` (the material's allocation in the linked orders): each part
// of its cost taken in that proportion and rounded to the cent (a half to the even cent), the
// discount subtracted.
Currency ValorRateado(const LinhaImportacao &linha, Currency parte, Currency total);

// The charges of one direct-application row from the linked orders: per ledger account and cost
// object of the order items (a direct order's own cost allocations, else their purchase requests),
// in the proportion of their values; the last charge takes what the rounding left, so that the
// charges add up to the row's cost.
QList<DistribuicaoImportacao> DistribuicaoOrdensCompra(TDatabase *database, const QStringList &ordens, bool direta,
                                                       const LinhaImportacao &linha);

// The freight of a freight category: one charge of the rows' net value on the category's freight
// account and cost object; or, when the category takes the accounts of the referenced invoice
// (`notaReferenciada`, 0: none, then nothing), one charge per item of that invoice on its group's
// stock account in the proportion of the item's value.
QList<DistribuicaoImportacao> DistribuicaoFrete(TDatabase *database, int empresa, const CategoriaImportacao &categoria,
                                                const QList<LinhaImportacao> &linhas, qint64 notaReferenciada);

// The ledger account of the company (or of a company it is a branch of): its name, or
// "Conta Contábil não existe!". The cost object: its name, or "Objeto de Custo não existe!".
QString DescricaoContaContabil(TDatabase *database, int empresa, qint64 conta);
QString DescricaoObjetoCusto(TDatabase *database, qint64 objeto);

// A charge with an account needs a value: "É necessário informar o Valor! ".
void ValidaValorDistribuicao(const DistribuicaoImportacao &d);

// The charges of each direct-application material must add up to its rows' cost (CustoDistribuivel):
// " - Valor da Distribuição Financeira D não confere com os itens da nota. Item:M = I".
void VerificaDistribuicaoDireta(const QList<LinhaImportacao> &linhas, const QList<DistribuicaoImportacao> &distribuicao);

// A number as the messages write it: the decimal comma, no trailing zeros (105, 104,99, 104,9).
QString NumeroCurto(Currency valor);

// ---- lookups of the import form ----

// The query of a lookup kind of the import form and the column its search starts on (from 1).
// Kinds: 0 materials (the linked orders' first), 1 entry CFOPs, 2 ICMS, 3 IPI, 4 PIS/COFINS
// situations, 5 stores keeping the row's material, 6 suppliers, 7 conversion units of the row's
// material, 8 ledger accounts of the material, 9 cost objects of the user, 10 storage remittances of
// the supplier for the material. Every value enters as a bound parameter; an unknown kind gives an
// empty query.
struct ContextoPesquisa {
    int empresa = 0;
    int categoria = 0;
    TipoXml tipo = TipoXml::NFe;
    QString cfopDe, ufEmitente, ufEmpresa;
    bool excecaoUf = false;
    QStringList ordens;
    qint64 material = 0;
    qint64 fornecedor = 0;
    qint64 conta = 0;   // the distribution row's account (kind 9)
    QString usuario;    // the connected database user (kind 9)
};
struct PesquisaImportacao {
    QString sql;
    int colunaBusca = 2;
    QList<std::pair<QString, QVariant>> parametros;
};
PesquisaImportacao PesquisaCodigo(int tipo, const ContextoPesquisa &contexto);

// The lookups of the linked documents (result: the first column):
//   OrdemCompra    the company's orders sent, approved and not closed, with an approved item not
//                  fully received, of any supplier of the issuer's group (its CNPJ, its head office,
//                  the head office's branches): "Ordem Compra" (year/number), "Documento", "Data",
//                  "Previsão Entrega", "Atraso", "Valor", "Vr.Pendente";
//   OrdemAnimais   every animal purchase order with a total, newest first;
//   Boletim        the company's return occurrence reports not settled by an invoice, not of
//                  re-delivery, of the client that stands for the issuer or of its branches;
//   Contrato       the supplier's contracts with an open title not tied to another invoice;
//   Parcela        those open titles of the contract, latest due date first.
enum class Vinculo { OrdemCompra, OrdemAnimais, Boletim, Contrato, Parcela };
struct ContextoVinculo {
    int empresa = 0;
    QString cnpjEmitente;
    qint64 fornecedor = 0;
    qint64 cliente = 0;
    QString cnpjCliente;
    qint64 contrato = 0;
};
PesquisaImportacao PesquisaVinculo(Vinculo tipo, const ContextoVinculo &contexto);

}  // namespace erp::entrada::xml
