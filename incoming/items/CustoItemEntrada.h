#pragma once
// Average unit cost of an incoming item: the cost of one item row (net of the credited taxes,
// with its share of the invoice's discount and expenses, its freight, ICMS-ST and DIF) and the
// walk through the chain of complementary invoices that adds the same material's rows of every
// invoice of the chain. Plain functions over values; the chain is read through TFonteCadeia (the
// database one below, or a test's own).
#include <QList>
#include <QString>
#include <QtGlobal>

#include <QVariant>

#include <functional>
#include <optional>

class Currency;

// Rounded to cents the way "0.00" formats: halves away from zero (0.125 -> 0.13).
double ParaCentavos(double valor);
// x truncated to two decimals, with a tolerance of one ten-thousandth for values stored just
// below a hundredth: 12.4999999 -> 12.50, 12.4989 -> 12.49, 12.5 -> 12.5.
double TruncaDuasCasas(double valor);

// ---- The item's values from quantity, unit value and discount ----------------------------------
extern const QString kDescontoMaiorQueProdutos;  // the warning of a discount above the gross value

struct TValoresMercadoria {
    double valorMercadoria = 0;
    double valorDesconto = 0;       // VALOR_DESCONTO_ITEM, 0 when it was above the gross value
    bool descontoRecusado = false;  // the warning is due and the focus goes to the discount
};
// The goods value: gross = quantity x unit value to cents; the discount is the percentage of the
// gross when there is one, else the amount; a gross of 0 keeps the goods value as it was.
TValoresMercadoria ValorMercadoriaItem(double quantidadeConversao, double valorUnitarioItem,
                                       double percentualDesconto, double valorDesconto,
                                       double valorMercadoriaAtual);
// Goods value + IPI + ICMS-ST: the item's total, typed or imported.
double ValorTotalItem(double valorMercadoria, double valorIpi, double valorIcmsSt);
Currency ValorTotalItem(const Currency &valorMercadoria, const Currency &valorIpi, const Currency &valorIcmsSt);
// The unit value derived from the goods value, when there is a goods value and no unit value.
// False (the unit value left as it is) when nothing is to be derived or it cannot be: a purchase
// quantity of 0, or a discount of 100 % that leaves no gross to go back to.
bool ValorUnitarioDaMercadoria(double valorMercadoria, double valorDesconto, double percentualDesconto,
                               double quantidadeConversao, double &valorUnitarioItem);

// One item row as its cost reads it (an empty column counts as 0).
struct TLinhaCustoItem {
    double valorMercadoria = 0;    // VALOR_MERCADORIA, the goods value less the item discount
    double valorDescontoItem = 0;  // VALOR_DESCONTO_ITEM
    double totalProdutosNota = 0, descontosNota = 0, despesasNota = 0;  // the invoice's totals
    double valorFrete = 0;
    double valorSeguro = 0;        // VALOR_SEGURO, the item's insurance (part of its cost as its freight)
    double ipi = 0, valorIpi = 0;
    double icms = 0, reducaoIcms = 0;
    double valorIcms = 0;          // VALOR_ICMS_NFE, the ICMS the document charged (0: from the rate)
    bool descontoNosItens = false; // the invoice's discount is the sum of its items' discounts
    double valorPis = 0, valorCofins = 0;
    double valorIcmsSt = 0, valorIcmsStRetido = 0;
    double valorDiferencial = 0;   // VALOR_DIFERENCIAL_ALIQUOTA, as already computed
    double quantidadeUnd = 0;      // stock quantity
    int creditaIpi = 0, creditaIcms = 0, creditaPis = 0, creditaCofins = 0, creditaIcmsSt = 0;
    int cfop = 0;                  // the operation: its purpose may forbid the ICMS and IPI credits
    bool industrial = false;       // ESTABELECIMENTO_INDUSTRIAL: the buyer is an industrial establishment
};

// Whose arithmetic: the item editor's (share of the goods value alone, not truncated) or that of
// the computation for items written without the editor (goods value plus the item discount,
// share truncated to two decimals, the same sum for the ICMS credit base and the goods amount).
enum class TFormaCusto { Editor, ForaDoEditor };

// The parts of one row's cost, each already in cents where the rule takes it there.
struct TCustoItem {
    double participacao = 0;  // share of the invoice's products, in percent
    double desconto = 0, despesas = 0, frete = 0, seguro = 0;
    double creditoIpi = 0, creditoIcms = 0, creditoPis = 0, creditoCofins = 0;
    double icmsSt = 0, icmsStRetido = 0, diferencial = 0;
    double custo = 0;
};
TCustoItem CustoItemNotaEntrada(const TLinhaCustoItem &linha, TFormaCusto forma = TFormaCusto::Editor);

// An invoice of the chain: its key, company, counterpart (supplier, or client of a return) and
// whether its category is a return.
struct TNotaCadeia {
    qint64 sequencial = 0;
    int empresa = 0;
    qint64 cliFor = 0;
    int devolucao = 0;
    int numero = 0;  // number and series, for the messages
    QString serie;
};

class TFonteCadeia {
public:
    virtual ~TFonteCadeia() = default;
    // The invoice that complements `nota` (the first one), if any.
    virtual std::optional<TNotaCadeia> Complemento(const TNotaCadeia &nota) = 0;
    // The invoice that `nota` complements, if any.
    virtual std::optional<TNotaCadeia> Origem(const TNotaCadeia &nota) = 0;
    // The first row of `material` on invoice `sequencial`, with the invoice's totals.
    virtual std::optional<TLinhaCustoItem> Item(qint64 sequencial, qint64 material) = 0;
};

struct TCustoUnitario {
    double total = 0;       // the sum of the rows' costs, in cents
    double quantidade = 1;  // the stock quantity of the oldest row added (1 when it is 0)
    double unitario = 0;    // total / quantidade, not rounded
    QList<qint64> notas;    // the invoices whose row was added, newest first
};

// The unit cost of the item `itemAtual` of invoice `atual`: forward to the newest complement, then
// back to the first invoice of the chain adding the material's row of each invoice (the item's
// own row for `atual`). Raises Exception when the chain comes back to an invoice it has already
// passed (the complement data loop), naming both invoices; the walk never runs forever.
TCustoUnitario CustoUnitarioCadeia(TFonteCadeia &fonte, const TNotaCadeia &atual, qint64 material,
                                   const TLinhaCustoItem &itemAtual,
                                   TFormaCusto forma = TFormaCusto::Editor);

class TDataSet;

// What the unit cost of an item written without the item editor works on: the invoice's items
// dataset positioned on the item (in edit or insert), the invoice header's values, and the kept
// average unit cost before and after.
struct TContextoCustoItemEntrada {
    TDataSet *item = nullptr;
    qint64 sequencialNotaEntrada = 0;
    int codigoEmpresa = 0;
    int categoria = 0;  // SEQUENCIAL_CATEGORIA_ENTRADA
    qint64 codigoCliente = 0, codigoFornecedor = 0;
    int numero = 0;
    QString serie;
    double totalProdutos = 0, descontos = 0, despesasAcessorias = 0, frete = 0;
    double custoMedioUnitOld = 0, custoMedioUnitNew = 0;
    TFonteCadeia *fonte = nullptr;  // nullptr: the database
    TFormaCusto forma = TFormaCusto::ForaDoEditor;  // the item editor passes its own arithmetic
    // When set, what depends only on the invoice (its category's return flag, whether another of
    // its items has a discount of its own, the complement and origin invoices of the chain) is read
    // through it under a key of what it depends on: the item editor reads each once while it is
    // shown. `le` reads it from the database.
    std::function<QVariant(const QString &chave, const std::function<QVariant()> &le)> memoria;
};

// The row of an items dataset as its cost reads it (absent or empty columns count as 0).
TLinhaCustoItem LinhaCustoItem(const TDataSet &item);

// The item's VALOR_UNITARIO from the chain of complementary invoices, in the context's arithmetic
// (by default that of items written without the editor). Copies the header's company and totals onto the item first
// (CODIGO_EMPRESA, TOTAL_PRODUTOS_NOTA, DESCONTOS_NOTA, DESPESAS_ACESSORIAS_NOTA, FRETE_NOTA) and
// keeps the cost before and after in the context. Does nothing when the item dataset is closed
// or not being edited; does not post. The counterpart of the chain is the header's client when
// the category is a return (erp_mat.categoria_nota_entrada.devolucao), else its supplier.
void CalculaCustoUnitarioItemEntrada(TContextoCustoItemEntrada &contexto);

// The chain as the database holds it (erp_mat.nota_entrada, its complement number and series,
// erp_mat.item_entrada), on "Data_Base".
class TFonteCadeiaBanco : public TFonteCadeia {
public:
    std::optional<TNotaCadeia> Complemento(const TNotaCadeia &nota) override;
    std::optional<TNotaCadeia> Origem(const TNotaCadeia &nota) override;
    std::optional<TLinhaCustoItem> Item(qint64 sequencial, qint64 material) override;
};
