#pragma once
// The financial distribution of an incoming invoice as rules over the database: the properties of
// the ledger account behind a commitment, the accounts of the invoice's company group that a row
// may use, the checks of a distribution row before it is stored, the comparison of an item's cost
// with its cost-object shares, and the remainder of the item spreading that goes to the item's
// last share. The editor's tab "Financeiro" (DistribuicaoCustoEditor) and the item editor's
// distribution use the same rules.
#include "Currency.h"
#include "UiTypes.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace notaentrada {

// The ledger account whose number is a commitment code, for the invoice's company group.
struct PropriedadesConta {
    bool existe = false;
    QVariant codigoContaContabil;
    QString conta;
    int possuiCentroCusto = 0;  // 1: the account requires a cost object
    int possuiObjetoCusto = 0;  // how many cost objects the account allows
    QVariant objetoCustoUnico;  // the one allowed, when exactly one
    QString descricaoObjetoUnico;
    bool ObjetoFixo() const { return possuiCentroCusto == 1 && possuiObjetoCusto == 1; }
};
PropriedadesConta LePropriedadesConta(const QVariant &empenho, qint64 empresa);

// The restriction of the invoice's accounts the database decides (0 none, 1 the accounts of the
// invoices it relates to, 2 the stock-expense account of its items' material groups).
int NotaReferenciada(qint64 nota);

// SQL condition on the ledger account `alias` (erp_fis.conta_contabil): of the company group of
// :EMPRESA, of the last level and following the restriction `referenciada` for :NOTA.
QString CondicaoContaDaNota(const QString &alias, int referenciada);
// The part of it that `referenciada` adds, on `alias`.codigo_conta_contabil (empty for no
// restriction): 1 the accounts carrying costs of the invoices :NOTA relates to; 2 the stock-expense
// account, for :EMPRESA, of the material group of an item of :NOTA (with `doMaterial`, of an item
// of :NOTA with the material :MATERIAL).
QString CondicaoContaReferenciada(const QString &alias, int referenciada, bool doMaterial = false);
// SQL condition on a cost object column: one of the current user's (parameter :USUARIO).
QString CondicaoObjetoDoUsuario(const QString &coluna);
QString UsuarioDistribuicao();

// What a distribution row is checked against.
struct ContextoDistribuicao {
    qint64 nota = 0;
    qint64 empresa = 0;
    bool unificado = false;   // plano_contas_unificado = 1: the commitment is an account number
    int referenciada = 0;
    PropriedadesConta contaNota;  // of the invoice's own commitment (tab "Contábil"), as last read
};

struct LinhaDistribuicao {
    QVariant empenho, objetoCusto;
    QString conta;  // the account number (the commitment model's own field)
    bool novaOuAlterada = true;
};

enum class CampoDistribuicao { Nenhum, ObjetoCusto, Conta };
struct RecusaDistribuicao {
    QString mensagem;
    TMsgDlgType tipo = mtError;
    CampoDistribuicao campo = CampoDistribuicao::Nenhum;
};

// The checks of a row before it is stored, in their order; the first refusal, or none. On
// success `codigoContaContabil` is the key of the row's account number (Null without one).
std::optional<RecusaDistribuicao> ValidaLinhaDistribuicao(const ContextoDistribuicao &c, const LinhaDistribuicao &l,
                                                          QVariant &codigoContaContabil);

// Totals of the invoice's distribution.
struct TotalDistribuicao {
    Currency valorNota, distribuido;
    Currency aDistribuir() const { return valorNota - distribuido; }
};
TotalDistribuicao LeTotalDistribuicao(qint64 nota);

// An item as the cost comparisons see it.
struct ItemCusto {
    Currency valorMercadoria, valorTotal, descontoNota, valorFrete, despesasAcessorias, icmsStRetido, icmsSt;
    Currency quantidadeConversao;
};
// The invoice amounts that decide whether the invoice discount is taken from the item's cost.
struct NotaCusto {
    Currency descontos, totalProdutos, valorServico;
};
// "##,###,###,##0.00" of an amount (Brazilian separators).
QString TextoRateio(Currency v);
// The item's cost as its shares must add up to it: valor_total, less its share of the invoice
// discount when the invoice has one over products or services, plus freight and expenses, plus
// the ICMS-ST withheld when `comStRetido` and the item has no ICMS-ST of its own. Empty text for
// an item of valor_total 0.
QString TextoCustoItem(const ItemCusto &i, const NotaCusto &n, bool comStRetido);

// The item's shares (invoice, material, warehouse): their sum and the sum of their maintenance
// service-order quantities, and whether there is any.
struct SomaRateioItem {
    Currency valor;
    Currency quantidadeOs;
    bool existe = false;
};
SomaRateioItem LeSomaRateioItem(qint64 nota, const QVariant &material, const QVariant &almoxarifado);

// The item check before an item is stored: the warnings (cost and shares differ; the check still
// passes) and the refusal (service-order quantity differs on an invoice that requires orders for
// direct application and is not closed).
struct ResultadoRateioItem {
    bool passa = true;
    QString aviso;  // warning shown, the check passes
    QString erro;   // error shown, the check fails
};
ResultadoRateioItem VerificaRateioItem(const ItemCusto &i, const NotaCusto &n, const SomaRateioItem &s,
                                       bool exigeOsAplicacaoDireta, bool notaFechada);

// Whether an item's cost (without the ICMS-ST withheld) differs, as text to the cent, from the sum
// of its shares.
bool ItemComDivergenciaRateio(const ItemCusto &i, const NotaCusto &n, Currency somaRateio);
// The material codes of the invoice's items with a diverging distribution, among those that carry
// one (the category's objeto_custo_item_nota_entrada = 1 or direct application), in item order.
QStringList ItensComDivergenciaRateio(qint64 nota);
// The message of the all-items check, empty when no item diverges.
QString MensagemDivergenciaRateio(const QStringList &materiais);

// After the spreading of the invoice discount and expenses has given an item its remainder: when
// the item's value plus expenses less discount differs from the sum of its cost-object shares, the
// difference (with the ICMS-ST withheld) goes to its last share. Answers the amount added (0 when
// nothing changed). Runs in the caller's connection and transaction.
Currency AjustaRestoObjetoCusto(qint64 sequencialItemEntrada);

}  // namespace notaentrada
