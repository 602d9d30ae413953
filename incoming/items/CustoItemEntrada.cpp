#include "CustoItemEntrada.h"
#include "CalculoImpostosEntrada.h"

#include "Currency.h"
#include "Exceptions.h"
#include "Format.h"
#include "TDataSet.h"
#include "TField.h"
#include "TQuery.h"

#include <QSet>

#include <cmath>

double ParaCentavos(double valor)
{
    return StrToFloat(FormatFloat(QStringLiteral("0.00"), valor));
}

double TruncaDuasCasas(double valor)
{
    const double inteiro = std::trunc(valor);
    return inteiro + std::trunc((valor - inteiro) * 100 + 0.0001) / 100;
}

const QString kDescontoMaiorQueProdutos = QString::fromUtf8(
    "O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.");

TValoresMercadoria ValorMercadoriaItem(double quantidadeConversao, double valorUnitarioItem,
                                       double percentualDesconto, double valorDesconto,
                                       double valorMercadoriaAtual)
{
    TValoresMercadoria r;
    r.valorMercadoria = valorMercadoriaAtual;
    r.valorDesconto = valorDesconto;
    const double bruto = ParaCentavos(quantidadeConversao * valorUnitarioItem);
    if (valorDesconto > bruto) {
        r.descontoRecusado = true;
        r.valorDesconto = 0;
    }
    const double desconto = percentualDesconto != 0 ? bruto * percentualDesconto / 100 : r.valorDesconto;
    if (bruto != 0)
        r.valorMercadoria = bruto - desconto;
    return r;
}

double ValorTotalItem(double valorMercadoria, double valorIpi, double valorIcmsSt)
{
    return valorMercadoria + valorIpi + valorIcmsSt;
}

Currency ValorTotalItem(const Currency &valorMercadoria, const Currency &valorIpi, const Currency &valorIcmsSt)
{
    return valorMercadoria + valorIpi + valorIcmsSt;
}

bool ValorUnitarioDaMercadoria(double valorMercadoria, double valorDesconto, double percentualDesconto,
                               double quantidadeConversao, double &valorUnitarioItem)
{
    if (!(valorMercadoria > 0) || valorUnitarioItem > 0 || quantidadeConversao == 0
        || percentualDesconto >= 100)
        return false;
    const double bruto = percentualDesconto <= 0 ? valorMercadoria + valorDesconto
                                                 : valorMercadoria / ((100 - percentualDesconto) / 100);
    valorUnitarioItem = bruto / quantidadeConversao;
    return true;
}

TCustoItem CustoItemNotaEntrada(const TLinhaCustoItem &l, TFormaCusto forma)
{
    TCustoItem c;
    const bool fora = forma == TFormaCusto::ForaDoEditor;
    // The goods amount the share, the ICMS credit and the total start from.
    const double mercadoria = fora ? l.valorMercadoria + l.valorDescontoItem : l.valorMercadoria;
    if (l.totalProdutosNota != 0) {
        const double p = mercadoria * 100 / l.totalProdutosNota;
        c.participacao = fora ? TruncaDuasCasas(p) : p;
    }
    // In the editor the goods value is already net of the item's discount, and an invoice whose
    // items carry discounts has their sum as its discount: that discount is not taken again.
    if (fora || !l.descontoNosItens)
        c.desconto = ParaCentavos(l.descontosNota * c.participacao / 100);
    c.despesas = ParaCentavos(l.despesasNota * c.participacao / 100);
    c.frete = ParaCentavos(l.valorFrete);
    c.seguro = ParaCentavos(l.valorSeguro);
    // What is recovered is the tax the document charged, on the goods with their freight and
    // expenses (LC 87/96 arts. 13, 20 and 23; RIPI art. 225), and it stays out of the cost.
    // Neither credit where the purpose forbids it, whatever the item's switches say.
    const bool finalidade = erp::incoming::CreditoPelaFinalidade(l.cfop, l.industrial);
    if (l.creditaIpi == 1 && finalidade)
        c.creditoIpi = ParaCentavos(l.valorIpi);
    if (l.creditaIcms == 1 && finalidade) {
        if (l.valorIcms > 0) {
            c.creditoIcms = ParaCentavos(l.valorIcms);
        } else {
            // No ICMS value on the row: the rate on the reduced base of the goods less the
            // discount share, with expenses and freight. A base reduced to nothing (a reduction
            // of 100 %) carries no ICMS and so no credit.
            const double g = ParaCentavos(mercadoria) - c.desconto + c.despesas + c.frete + c.seguro;
            const double b = ParaCentavos(g - g * ParaCentavos(l.reducaoIcms) / 100);
            c.creditoIcms = ParaCentavos(ParaCentavos(l.icms) * b / 100);
        }
    }
    if (l.creditaPis == 1)
        c.creditoPis = ParaCentavos(l.valorPis);
    if (l.creditaCofins == 1)
        c.creditoCofins = ParaCentavos(l.valorCofins);
    if (l.creditaIcmsSt == 1) {
        c.icmsSt = ParaCentavos(l.valorIcmsSt);
        if (l.valorIcmsStRetido > 0 && l.valorIcmsSt == 0)
            c.icmsStRetido = ParaCentavos(l.valorIcmsStRetido);
    }
    c.diferencial = ParaCentavos(l.valorDiferencial);
    c.custo = ParaCentavos(ParaCentavos(mercadoria) + ParaCentavos(l.valorIpi) - c.creditoIpi - c.creditoIcms
                           - c.creditoPis - c.creditoCofins - c.desconto + c.despesas + c.frete + c.seguro + c.icmsSt
                           + c.icmsStRetido + c.diferencial);
    return c;
}

namespace {

QString Nome(const TNotaCadeia &n)
{
    return n.serie.isEmpty() ? QString::number(n.numero) : QStringLiteral("%1/%2").arg(n.numero).arg(n.serie);
}

[[noreturn]] void Ciclo(const TNotaCadeia &de, const TNotaCadeia &para)
{
    throw Exception(QString::fromUtf8("As notas complementares formam um ciclo: a nota %1 leva de volta à nota %2. "
                                      "Corrija a nota de complemento dessas notas para calcular o custo médio.")
                        .arg(Nome(de), Nome(para)));
}

}  // namespace

TCustoUnitario CustoUnitarioCadeia(TFonteCadeia &fonte, const TNotaCadeia &atual, qint64 material,
                                   const TLinhaCustoItem &itemAtual, TFormaCusto forma)
{
    // Forward to the newest complement.
    TNotaCadeia n = atual;
    QSet<qint64> vistas{n.sequencial};
    while (const std::optional<TNotaCadeia> c = fonte.Complemento(n)) {
        if (vistas.contains(c->sequencial))
            Ciclo(n, *c);
        vistas.insert(c->sequencial);
        n = *c;
    }

    // Back to the first invoice, adding each invoice's row of the material.
    TCustoUnitario r;
    double quantidade = 0;
    QSet<qint64> voltando{n.sequencial};
    for (;;) {
        std::optional<TLinhaCustoItem> linha;
        if (n.sequencial == atual.sequencial)
            linha = itemAtual;
        else
            linha = fonte.Item(n.sequencial, material);
        if (linha) {
            r.total = ParaCentavos(CustoItemNotaEntrada(*linha, forma).custo + r.total);
            quantidade = linha->quantidadeUnd;
            r.notas << n.sequencial;
        }
        const std::optional<TNotaCadeia> o = fonte.Origem(n);
        if (!o)
            break;
        if (voltando.contains(o->sequencial))
            Ciclo(n, *o);
        voltando.insert(o->sequencial);
        n = *o;
    }
    r.quantidade = quantidade == 0 ? 1 : quantidade;
    r.unitario = r.total / r.quantidade;
    return r;
}

// ---- The chain in the database -----------------------------------------------------------------

namespace {

// The invoice ne1 given by key and company; ne2 the one linked to it, whose counterpart (the
// supplier, or the client when `devolucao` is not 0) is `cli_for`.
const char *const kCadeia = R"SQL(
SELECT /*PRG #1757*/ ne2.sequencial_nota_entrada, ne2.codigo_empresa, ne2.nota_entrada, ne2.serie,
       ne2.codigo_fornecedor, ne2.codigo_cliente,
       CASE WHEN CAST(:devolucao AS integer) = 0 THEN ne2.codigo_fornecedor ELSE ne2.codigo_cliente END AS cod_cli_for,
       coalesce(c.devolucao, 0) AS devolucao
  FROM erp_mat.nota_entrada ne1
  JOIN erp_mat.nota_entrada ne2 ON %1
  LEFT JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = ne2.sequencial_categoria_entrada
 WHERE ne1.sequencial_nota_entrada = :sequencial_nota_entrada
   AND ne1.codigo_empresa = :empresa
   AND CASE WHEN CAST(:devolucao AS integer) = 0 THEN ne2.codigo_fornecedor ELSE ne2.codigo_cliente END = :cli_for
 ORDER BY ne2.sequencial_nota_entrada
 LIMIT 1)SQL";

std::optional<TNotaCadeia> Liga(const char *ligacao, const TNotaCadeia &nota)
{
    TQuery q;
    q.SQL.Add(QString::fromUtf8(kCadeia).arg(QString::fromLatin1(ligacao)));
    q.ParamByName(QStringLiteral("cli_for"))->SetAsLargeInt(nota.cliFor);
    q.ParamByName(QStringLiteral("devolucao"))->SetAsInteger(nota.devolucao);
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsLargeInt(nota.sequencial);
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(nota.empresa);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    TNotaCadeia n;
    n.sequencial = q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    n.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    n.cliFor = q.FieldByName(QStringLiteral("COD_CLI_FOR"))->AsLargeInt();
    n.devolucao = q.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger();
    n.numero = q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsInteger();
    n.serie = q.FieldByName(QStringLiteral("SERIE"))->AsString();
    return n;
}

}  // namespace

std::optional<TNotaCadeia> TFonteCadeiaBanco::Complemento(const TNotaCadeia &nota)
{
    return Liga("ne2.nota_complemento = ne1.nota_entrada AND ne2.serie_complemento = ne1.serie", nota);
}

std::optional<TNotaCadeia> TFonteCadeiaBanco::Origem(const TNotaCadeia &nota)
{
    return Liga("ne2.nota_entrada = ne1.nota_complemento AND ne2.serie = ne1.serie_complemento", nota);
}

std::optional<TLinhaCustoItem> TFonteCadeiaBanco::Item(qint64 sequencial, qint64 material)
{
    TQuery q;
    q.SQL.Add(QStringLiteral(
        "SELECT /*PRG #1757*/ i.valor_mercadoria, i.valor_desconto_item, i.valor_frete, i.valor_seguro,"
        "       i.aliquota_ipi_nfe AS ipi, i.valor_ipi, i.aliquota_icms_nfe AS icms, i.reducao_icms, i.valor_icms_nfe,"
        "       i.valor_pis_nfe, i.valor_cofins_nfe, i.valor_icms_st, i.valor_icms_st_retido,"
        "       i.valor_diferencial_aliquota, i.quantidade_und, i.credita_ipi, i.credita_icms, i.credita_pis,"
        "       i.credita_cofins, i.credita_icms_st, i.codigo_operacao, n.total_produtos AS total_produtos_nota,"
        "       n.descontos AS descontos_nota, n.despesas_acessorias AS despesas_acessorias_nota,"
        "       n.frete AS frete_nota,"
        "       erp_mat.estabelecimento_industrial_nota(n.sequencial_nota_entrada) AS estabelecimento_industrial,"
        "       EXISTS (SELECT 1 FROM erp_mat.item_entrada d WHERE d.sequencial_nota_entrada = n.sequencial_nota_entrada"
        "                  AND coalesce(d.valor_desconto_item, 0) <> 0)::integer AS desconto_nos_itens"
        "  FROM erp_mat.item_entrada i"
        "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada"
        " WHERE i.sequencial_nota_entrada = :sequencial_nota_entrada AND i.codigo_material = :codigo_material"
        " ORDER BY i.sequencial_item_entrada LIMIT 1"));
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsLargeInt(sequencial);
    q.ParamByName(QStringLiteral("codigo_material"))->SetAsLargeInt(material);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    // The item's rates under the names of the item row, with the invoice's own totals.
    return LinhaCustoItem(q);
}

// ---- An item of an invoice written without the editor ------------------------------------------

TLinhaCustoItem LinhaCustoItem(const TDataSet &item)
{
    auto v = [&item](const char *c) {
        const TField *f = item.FindField(QString::fromLatin1(c));
        return f ? f->AsFloat() : 0.0;
    };
    auto i = [&item](const char *c) {
        const TField *f = item.FindField(QString::fromLatin1(c));
        return f ? f->AsInteger() : 0;
    };
    TLinhaCustoItem l;
    l.valorMercadoria = v("VALOR_MERCADORIA");
    l.valorDescontoItem = v("VALOR_DESCONTO_ITEM");
    l.totalProdutosNota = v("TOTAL_PRODUTOS_NOTA");
    l.descontosNota = v("DESCONTOS_NOTA");
    l.despesasNota = v("DESPESAS_ACESSORIAS_NOTA");
    l.valorFrete = v("VALOR_FRETE");
    l.valorSeguro = v("VALOR_SEGURO");
    l.ipi = v("IPI");
    l.valorIpi = v("VALOR_IPI");
    l.icms = v("ICMS");
    l.reducaoIcms = v("REDUCAO_ICMS");
    l.valorIcms = v("VALOR_ICMS_NFE");
    l.descontoNosItens = i("DESCONTO_NOS_ITENS") == 1;
    l.valorPis = v("VALOR_PIS_NFE");
    l.valorCofins = v("VALOR_COFINS_NFE");
    l.valorIcmsSt = v("VALOR_ICMS_ST");
    l.valorIcmsStRetido = v("VALOR_ICMS_ST_RETIDO");
    l.valorDiferencial = v("VALOR_DIFERENCIAL_ALIQUOTA");
    l.quantidadeUnd = v("QUANTIDADE_UND");
    l.creditaIpi = i("CREDITA_IPI");
    l.creditaIcms = i("CREDITA_ICMS");
    l.creditaPis = i("CREDITA_PIS");
    l.creditaCofins = i("CREDITA_COFINS");
    l.creditaIcmsSt = i("CREDITA_ICMS_ST");
    l.industrial = i("ESTABELECIMENTO_INDUSTRIAL") == 1;
    for (const char *c : {"CODIGO_NATUREZA_OPERACAO", "CODIGO_OPERACAO"})
        if (const TField *f = item.FindField(QString::fromLatin1(c)); f && !f->IsNull()) {
            l.cfop = erp::incoming::Cfop(f->AsString());
            break;
        }
    return l;
}

namespace {

// A chain's invoice as a value the context's memory keeps (Null: none).
QVariant ComoValor(const std::optional<TNotaCadeia> &n)
{
    if (!n)
        return {};
    return QVariantList{n->sequencial, n->empresa, n->cliFor, n->devolucao, n->numero, n->serie};
}

std::optional<TNotaCadeia> DoValor(const QVariant &v)
{
    if (!v.isValid())
        return std::nullopt;
    const QVariantList l = v.toList();
    TNotaCadeia n;
    n.sequencial = l.value(0).toLongLong();
    n.empresa = l.value(1).toInt();
    n.cliFor = l.value(2).toLongLong();
    n.devolucao = l.value(3).toInt();
    n.numero = l.value(4).toInt();
    n.serie = l.value(5).toString();
    return n;
}

QString ChaveNota(const TNotaCadeia &n)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6").arg(n.sequencial).arg(n.empresa).arg(n.cliFor).arg(n.devolucao).arg(n.numero).arg(n.serie);
}

// The chain's complements and origins read through the context's memory; the rows as the source
// reads them.
class TFonteCadeiaLembrada : public TFonteCadeia {
public:
    TFonteCadeiaLembrada(TFonteCadeia &fonte, const TContextoCustoItemEntrada &c) : m_fonte(fonte), m_c(c) {}
    std::optional<TNotaCadeia> Complemento(const TNotaCadeia &nota) override
    {
        return DoValor(m_c.memoria(QStringLiteral("cadeia/complemento/") + ChaveNota(nota),
                                   [&] { return ComoValor(m_fonte.Complemento(nota)); }));
    }
    std::optional<TNotaCadeia> Origem(const TNotaCadeia &nota) override
    {
        return DoValor(m_c.memoria(QStringLiteral("cadeia/origem/") + ChaveNota(nota),
                                   [&] { return ComoValor(m_fonte.Origem(nota)); }));
    }
    std::optional<TLinhaCustoItem> Item(qint64 sequencial, qint64 material) override
    {
        return m_fonte.Item(sequencial, material);
    }

private:
    TFonteCadeia &m_fonte;
    const TContextoCustoItemEntrada &m_c;
};

// `le` itself, or through the context's memory when it has one.
QVariant Lido(const TContextoCustoItemEntrada &c, const QString &chave, const std::function<QVariant()> &le)
{
    return c.memoria ? c.memoria(chave, le) : le();
}

}  // namespace

void CalculaCustoUnitarioItemEntrada(TContextoCustoItemEntrada &c)
{
    TDataSet *item = c.item;
    if (!item || !item->Active() || (item->State() != dsEdit && item->State() != dsInsert))
        return;
    int devolucao = 0;
    if (c.sequencialNotaEntrada != 0) {
        devolucao = Lido(c, QStringLiteral("devolucao/%1").arg(c.categoria), [&c] {
                        TQuery q;
                        q.SQL.Add(QStringLiteral("SELECT /*PRG #1757*/ coalesce(devolucao, 0) AS devolucao"
                                                 " FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :categoria"));
                        q.ParamByName(QStringLiteral("categoria"))->SetAsInteger(c.categoria);
                        q.Open();
                        return QVariant(q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger());
                    }).toInt();
    }
    TNotaCadeia atual;
    atual.sequencial = c.sequencialNotaEntrada;
    atual.empresa = c.codigoEmpresa;
    atual.devolucao = devolucao;
    atual.cliFor = devolucao != 0 ? c.codigoCliente : c.codigoFornecedor;
    atual.numero = c.numero;
    atual.serie = c.serie;

    auto escreve = [item](const char *coluna, double valor) {
        if (TField *f = item->FindField(QString::fromLatin1(coluna)))
            f->SetAsFloat(valor);
    };
    if (TField *f = item->FindField(QStringLiteral("CODIGO_EMPRESA")))
        f->SetAsInteger(c.codigoEmpresa);
    escreve("TOTAL_PRODUTOS_NOTA", c.totalProdutos);
    escreve("DESCONTOS_NOTA", c.descontos);
    escreve("DESPESAS_ACESSORIAS_NOTA", c.despesasAcessorias);
    escreve("FRETE_NOTA", c.frete);

    const qint64 material = item->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsLargeInt();
    TFonteCadeiaBanco banco;
    TFonteCadeia &fonte = c.fonte ? *c.fonte : static_cast<TFonteCadeia &>(banco);
    TLinhaCustoItem linha = LinhaCustoItem(*item);
    if (c.forma == TFormaCusto::Editor && !linha.descontoNosItens) {
        // The item's own discount as typed, or another item's as stored.
        linha.descontoNosItens = linha.valorDescontoItem != 0;
        if (!linha.descontoNosItens && c.sequencialNotaEntrada != 0) {
            const TField *chave = item->FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
            const qint64 esteItem = chave ? chave->AsLargeInt() : 0;
            linha.descontoNosItens =
                Lido(c, QStringLiteral("desconto_outro_item/%1/%2").arg(c.sequencialNotaEntrada).arg(esteItem), [&c, esteItem] {
                    TQuery q;
                    q.SQL.Add(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = :N"
                                             " AND sequencial_item_entrada <> :I AND coalesce(valor_desconto_item, 0) <> 0 LIMIT 1"));
                    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(c.sequencialNotaEntrada);
                    q.ParamByName(QStringLiteral("I"))->SetAsLargeInt(esteItem);
                    q.Open();
                    return QVariant(!q.IsEmpty());
                }).toBool();
        }
    }
    // The buyer's nature, which decides the credits of its electricity and fuel: the invoice's
    // company's, where the item row does not carry it.
    if (!item->FindField(QStringLiteral("ESTABELECIMENTO_INDUSTRIAL")) && c.sequencialNotaEntrada != 0)
        linha.industrial = Lido(c, QStringLiteral("industrial/%1").arg(c.sequencialNotaEntrada), [&c] {
                               TQuery q;
                               q.SQL.Add(QStringLiteral("SELECT /*PRG #1757*/ erp_mat.estabelecimento_industrial_nota(:N)"));
                               q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(c.sequencialNotaEntrada);
                               q.Open();
                               return QVariant(q.Fields[0]->AsInteger() == 1);
                           }).toBool();
    TFonteCadeiaLembrada lembrada(fonte, c);
    const TCustoUnitario r =
        CustoUnitarioCadeia(c.memoria ? static_cast<TFonteCadeia &>(lembrada) : fonte, atual, material, linha, c.forma);
    // The shares of freight invoices that carried this stock purchase stay in its unit cost.
    double frete = 0;
    if (c.sequencialNotaEntrada != 0) {
        const TField *chave = item->FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
        if (const qint64 esteItem = chave ? chave->AsLargeInt() : 0; esteItem != 0)
            frete = Lido(c, QStringLiteral("frete_carga/%1").arg(esteItem), [esteItem] {
                        TQuery q;
                        q.SQL.Add(QStringLiteral("SELECT /*PRG #1757*/ coalesce(sum(valor / quantidade), 0) FROM "
                                                 "erp_mat.frete_item_entrada_custo WHERE sequencial_item_entrada = :I"));
                        q.ParamByName(QStringLiteral("I"))->SetAsLargeInt(esteItem);
                        q.Open();
                        return QVariant(q.Fields[0]->AsFloat());
                    }).toDouble();
    }
    TField *unitario = item->FieldByName(QStringLiteral("VALOR_UNITARIO"));
    c.custoMedioUnitOld = unitario->AsFloat();
    unitario->SetAsFloat(r.unitario + frete);
    c.custoMedioUnitNew = r.unitario + frete;
}
