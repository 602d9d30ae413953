/*
 * Shares an invoice's discount and expenses among its incoming items and works out each item's
 * ICMS base and value. CalculaValoresItemEntrada changes the caller's struct in a fixed order: the
 * shares, then the base that includes them, then the tax taken from the base. The database is only
 * read, for the country, the currency and the other items' stored shares, so saving the results is
 * left to the caller. Two independent routines set the state of the deferral field and look up an
 * ST-DIEF operation.
 */
#include "U_ERP_Impostos.h"

#include <QRegularExpression>
#include <QStringList>

#include "Controls.h"
#include "Exceptions.h"
#include "Rotinas.h"
#include "TQuery.h"
#include "Variants.h"

namespace {

constexpr int PaisIVAIncluso = 5860;  // country whose value-added tax is included in the price

double Arredonda2(double valor) { return Arredonda(valor, 2); }

// The item's share of an invoice amount.
double Rateio(double valorItem, double totalNota, double valorNota)
{
    // Tested before the total, so an invoice with total 0 and nothing to share gives 0 instead of
    // raising.
    if (valorNota <= 0)
        return 0;
    if (totalNota == 0)
        throw Exception(QStringLiteral(
            "O total da nota é zero: não é possível ratear o desconto e as despesas acessórias "
            "entre os itens."));
    // The percentage is not rounded on the way: item 50 of total 150 with a discount of 10 gives
    // 3.33. Three such items add up to 9.99, and the missing 0.01 is what AjustaRateioItemEntrada
    // places.
    return Arredonda2(valorItem * 100 / totalNota * valorNota / 100);
}

// Reads DescontoItem and DespesasItem, so both shares must be final before the call. With a gross
// of 120, a discount share of 20 and a reduction of 33.33 percent, x is 100 and the base 66.67.
double BaseItem(const TValoresItemEntrada &v, double reducao)
{
    const double bruto = v.ValorItem + v.IPIItem + v.DespesasItem + v.FreteItem;
    const double x = v.IgnoraDesconto != 0 ? bruto : bruto - v.DescontoItem;
    return Arredonda2(x - Arredonda2(x * reducao / 100));
}

// The defaults are the answer when erp.config_erp has no row: no country, which leads the caller
// to the ordinary tax calculation.
struct Moeda {
    QVariant codigoPais;
    bool nacional = true;
};

// The country of the companies and whether the invoice is in the national currency.
Moeda MoedaDaNota(qint64 sequencialNotaEntrada)
{
    Moeda m;
    TQuery q;
    q.SQL.Add(QStringLiteral("SELECT c.codigo_pais_empresa, c.moeda_nacional,"));
    // A scalar subquery, so an unknown invoice gives a Null codigo_indice and the configuration
    // row is still returned.
    q.SQL.Add(QStringLiteral("       (SELECT n.codigo_indice FROM erp_mat.nota_entrada n"));
    q.SQL.Add(QStringLiteral("         WHERE n.sequencial_nota_entrada = :sequencial_nota_entrada) AS codigo_indice"));
    q.SQL.Add(QStringLiteral("  FROM erp.config_erp c"));
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsLargeInt(sequencialNotaEntrada);
    q.Open();
    if (q.IsEmpty())
        return m;
    m.codigoPais = q.FieldByName(QStringLiteral("codigo_pais_empresa"))->Value();
    const TField *indice = q.FieldByName(QStringLiteral("codigo_indice"));
    const TField *nacional = q.FieldByName(QStringLiteral("moeda_nacional"));
    // An invoice without an index counts as national. One with an index while moeda_nacional is
    // Null counts as foreign.
    m.nacional = indice->IsNull()
        || (!nacional->IsNull() && indice->AsLargeInt() == nacional->AsLargeInt());
    return m;
}

}  // namespace

void CalculaValoresItemEntrada(TValoresItemEntrada &v)
{
    // Both are cleared before the first Rateio, which may raise, so shares of an earlier
    // calculation do not remain in the struct.
    v.DescontoItem = 0;
    v.DespesasItem = 0;
    v.DescontoItem = Rateio(v.ValorItem, v.TotalNota, v.DescontoNota);
    v.DespesasItem = Rateio(v.ValorItem, v.TotalNota, v.DespesasNota);
    // Runs once both shares are rounded and before any base is built, because the base has to
    // include the adjusted shares.
    if (v.AjustaRateio == 1)
        AjustaRateioItemEntrada(v.DescontoItem, v.DespesasItem, v.SequencialNotaEntrada,
                                v.SequencialItemEntrada, v.DespesasNota, v.DescontoNota,
                                v.ValorItem);

    // The part of the tax that remains due: 30 percent deferred gives 0.7, and 100 percent gives
    // 0.
    const double fatorDiferido = 1 - v.PercentualDiferido / 100;

    if (v.TipoTributacao != 1 && v.BaseInformada == 0) {
        v.Aliquota = 0;
        v.Reducao = 0;
        // An untaxed item still gets a base, without reduction. Unlike the taxed path below, this
        // one does not require an item value above 0.
        if (v.BaseCalculo == 0 || v.ReconstroiBase == 1)
            v.BaseCalculo = BaseItem(v, 0);
        if (v.CalculaICMS == 1)
            v.ValorICMS = 0;
        return;
    }
    // Base and rate are used as given; ReconstroiBase and CalculaICMS have no effect here. A type
    // other than 1 with BaseInformada neither 0 nor 1 goes on to the normal calculation below.
    if (v.TipoTributacao != 1 && v.BaseInformada == 1) {
        v.ValorICMS = Arredonda2(v.BaseCalculo * v.Aliquota / 100) * fatorDiferido;
        return;
    }

    if ((v.BaseCalculo == 0 || v.ReconstroiBase == 1) && v.ValorItem > 0)
        v.BaseCalculo = BaseItem(v, v.Reducao);
    // Leaves before the query: the base may have been rebuilt, but ValorICMS keeps the caller's
    // value.
    if (v.CalculaICMS != 1)
        return;

    const Moeda moeda = MoedaDaNota(v.SequencialNotaEntrada);
    if (VarIsNull(moeda.codigoPais) || moeda.codigoPais.toLongLong() != PaisIVAIncluso) {
        v.ValorICMS = Arredonda2(v.BaseCalculo * v.Aliquota / 100);
    } else {
        const int casas = moeda.nacional ? 0 : 2;
        // The base still contains the tax here. Rounding it first makes net base and tax add up to
        // the rounded price.
        v.BaseCalculo = Arredonda(v.BaseCalculo, casas);
        // With base 110 and rate 10 the divisor is 110 / 10 = 11, so the tax is 10 and the net
        // base 100. The test for rate 0 avoids a division by zero.
        v.ValorICMS = v.Aliquota == 0
            ? 0
            : Arredonda(v.BaseCalculo / ((100 + v.Aliquota) / v.Aliquota), casas);
        // From here the base excludes the tax. Each call expects a base that includes it, so
        // calculating again on the same struct needs ReconstroiBase = 1.
        v.BaseCalculo = v.BaseCalculo - v.ValorICMS;
    }
    // Applies to both branches and after the net base is known, so deferral lowers the tax but not
    // the base.
    v.ValorICMS = v.ValorICMS * fatorDiferido;
}

void AjustaRateioItemEntrada(double &descontoItem, double &despesasItem,
                             qint64 sequencialNotaEntrada, qint64 sequencialItemEntrada,
                             double despesasNota, double descontoNota, double /*valorItem*/)
{
    if (descontoNota <= 0 && despesasNota <= 0)
        return;

    // The current item is left out of the sums because its new shares are in the arguments, not in
    // the table. An aggregate without GROUP BY returns one row even when nothing matches, so the
    // fields can be read without an IsEmpty test.
    TQuery outros;
    outros.SQL.Add(QStringLiteral("SELECT count(*) AS itens, coalesce(sum(desconto_nota), 0) AS desconto,"));
    outros.SQL.Add(QStringLiteral("       coalesce(sum(despesas_acessorias), 0) AS despesas"));
    outros.SQL.Add(QStringLiteral("  FROM erp_mat.item_entrada"));
    outros.SQL.Add(QStringLiteral(" WHERE sequencial_nota_entrada = :sequencial_nota_entrada"));
    outros.SQL.Add(QStringLiteral("   AND sequencial_item_entrada <> :sequencial_item_entrada"));
    outros.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsLargeInt(sequencialNotaEntrada);
    outros.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetAsLargeInt(sequencialItemEntrada);
    outros.Open();
    if (outros.FieldByName(QStringLiteral("itens"))->AsInteger() == 0)
        return;

    // Residues in cents, so that amounts are never compared as doubles.
    const double residuoDesconto = Arredonda2(
        descontoNota - (outros.FieldByName(QStringLiteral("desconto"))->AsFloat() + descontoItem));
    const double residuoDespesas = Arredonda2(
        despesasNota - (outros.FieldByName(QStringLiteral("despesas"))->AsFloat() + despesasItem));
    if (residuoDesconto == 0 && residuoDespesas == 0)
        return;

    // The choice rests on stored values, so the current item must already be in the table to be
    // picked. NULLS LAST keeps items without a value from winning, and the key settles ties the
    // same way on each run.
    TQuery maior;
    maior.SQL.Add(QStringLiteral("SELECT sequencial_item_entrada FROM erp_mat.item_entrada"));
    maior.SQL.Add(QStringLiteral(" WHERE sequencial_nota_entrada = :sequencial_nota_entrada"));
    maior.SQL.Add(QStringLiteral(" ORDER BY valor_total DESC NULLS LAST, sequencial_item_entrada"));
    maior.SQL.Add(QStringLiteral(" LIMIT 1"));
    maior.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsLargeInt(sequencialNotaEntrada);
    maior.Open();
    if (maior.IsEmpty()
        || maior.FieldByName(QStringLiteral("sequencial_item_entrada"))->AsLargeInt() != sequencialItemEntrada)
        return;
    // With a discount of 10, two other items at 3.33 and this one at 3.33, the residue is 0.01 and
    // the share becomes 3.34. The residue has no upper limit, so the other items' stored shares
    // must be up to date by now.
    descontoItem = Arredonda2(descontoItem + residuoDesconto);
    despesasItem = Arredonda2(despesasItem + residuoDespesas);
}

void HabilitaCampoDiferimento(const QString &codigoSituacao, TControlBase &campo,
                              TField *campoBanco, int flag)
{
    // With -1 and an empty code there is nothing to look up: the flag stays -1 and the control
    // ends up disabled.
    if (flag == -1 && !codigoSituacao.isEmpty()) {
        TQuery q;
        q.SQL.Add(QStringLiteral("SELECT diferimento FROM erp_fis.situacao_tributaria"));
        q.SQL.Add(QStringLiteral(" WHERE codigo_situacao_tributaria = :codigo_situacao_tributaria"));
        q.ParamByName(QStringLiteral("codigo_situacao_tributaria"))->SetAsString(codigoSituacao);
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("diferimento"))->IsNull())
            throw EConvertError(QStringLiteral(
                "Situação tributária '%1' sem indicação de diferimento").arg(codigoSituacao));
        flag = q.FieldByName(QStringLiteral("diferimento"))->AsInteger();
    }
    // Enabling leaves the value of the database field as it is; only the disabling path below
    // writes to it.
    if (flag == 1) {
        campo.SetEnabled(true);
        campo.SetColor(clWhite);
        return;
    }
    campo.SetEnabled(false);
    if (campoBanco)
        campoBanco->SetAsFloat(0);
    campo.SetColor(clMenu);
}

QVariant RetornaOperacaoSTDief(const QString &tiposNatureza, double valorImposto,
                               qint64 codigoNaturezaOperacao)
{
    static const QRegularExpression codigo(QStringLiteral("^\\s*'([^']*)'\\s*$"));
    QStringList tipos;
    // An empty list still yields one empty item, which fails the pattern and raises, so the IN
    // list below has at least one marker. The split comes first, so a code cannot contain a comma.
    for (const QString &item : tiposNatureza.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = codigo.match(item);
        if (!m.hasMatch())
            throw Exception(QStringLiteral("Lista de tipos de natureza inválida: %1").arg(tiposNatureza));
        tipos << m.captured(1);
    }

    // Only numbered markers enter the SQL text: "'DE','FE'" becomes ":tipo0, :tipo1". The binding
    // loop below must use the same numbering.
    QStringList marcadores;
    for (int i = 0; i < tipos.size(); ++i)
        marcadores << QStringLiteral(":tipo%1").arg(i);
    TQuery q;
    q.SQL.Add(QStringLiteral("SELECT CASE WHEN :p_valorImposto = 0 THEN o.operacao_st_dief_sem"));
    q.SQL.Add(QStringLiteral("            ELSE o.operacao_st_dief END AS operacao_st_dief"));
    q.SQL.Add(QStringLiteral("  FROM erp_mat.natureza_operacao o"));
    q.SQL.Add(QStringLiteral(" WHERE o.tipo_natureza IN (") + marcadores.join(QStringLiteral(", "))
              + QLatin1Char(')'));
    q.SQL.Add(QStringLiteral("   AND o.codigo_natureza_operacao = :p_codigo_natureza"));
    q.ParamByName(QStringLiteral("p_valorImposto"))->SetAsFloat(valorImposto);
    q.ParamByName(QStringLiteral("p_codigo_natureza"))->SetAsLargeInt(codigoNaturezaOperacao);
    for (int i = 0; i < tipos.size(); ++i)
        q.ParamByName(QStringLiteral("tipo%1").arg(i))->SetAsString(tipos.at(i));
    q.Open();
    if (q.IsEmpty())
        return Null();
    return q.FieldByName(QStringLiteral("operacao_st_dief"))->Value();
}
