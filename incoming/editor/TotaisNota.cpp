// The incoming-invoice editor's totals: the invoice's total and the header's amounts refreshed
// from the items, the items' taxes and values worked out again after the header's discount and
// expenses change, the rounding rest of their spreading, and the weights.
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include "CalculoImpostosEntrada.h"
#include "DBCtrls.h"
#include "DetalheNotaRotinas.h"
#include "DistribuicaoCustoEditor.h"
#include "RateioNota.h"
#include "U_ERP_Impostos.h"

using namespace erp::incoming;
using namespace notaentrada::detalhe;

void TF_Nota_Entrada_Detalhe_Novo::Valor_Total(TObject *)
{
    if (v_nf_importacao_cat108)
        return;
    // A failure reaches the caller and the total stays as it was (never a total of 0 that looks valid).
    EditaCabecalho();
    // The parts of the supplier's document the header keeps beside its fields, as stored.
    TQuery outras;
    outras.SQL.SetText(QStringLiteral(
        "SELECT coalesce(valor_seguro, 0) + coalesce(valor_fcp_st, 0) + coalesce(valor_ipi_devolvido, 0) "
        "- coalesce(valor_icms_desonerado, 0) FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N"));
    outras.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
    outras.Open();
    const TotaisNota t{Cur(H("TOTAL_PRODUTOS")), Cur(H("DESCONTOS")), Cur(H("FRETE")), Cur(H("DESPESAS_ACESSORIAS")),
                       Cur(H("VALOR_IPI")), Cur(H("SUBSTITUICAO_ICMS")), Cur(H("VALOR_SERVICO")),
                       (outras.IsEmpty() ? Currency() : Cur(outras.Fields[0])) + Cur(H("VALOR_IMPOSTO_IMPORTACAO"))};
    H("VALOR_TOTAL")->SetAsCurrency(ValorTotalNota(t));
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(sum(valor_icms_st), 0) AS st, coalesce(sum(valor_frete), 0) AS frete, "
                                 "coalesce(sum(valor_imposto_importacao), 0) AS ii, coalesce(sum(valor_ipi), 0) AS ipi "
                                 "FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
    q.Open();
    EditaCabecalho();
    // The header's totals of the items' IPI, ST, freight and import tax are the items' sums, so
    // that the invoice's total (and its payable) holds what its items charge.
    H("VALOR_IPI")->SetAsCurrency(q.FieldByName(QStringLiteral("IPI"))->AsCurrency());
    H("SUBSTITUICAO_ICMS")->SetAsCurrency(q.FieldByName(QStringLiteral("ST"))->AsCurrency());
    H("FRETE")->SetAsCurrency(q.FieldByName(QStringLiteral("FRETE"))->AsCurrency());
    H("VALOR_IMPOSTO_IMPORTACAO")->SetAsCurrency(q.FieldByName(QStringLiteral("II"))->AsCurrency());
    Valor_Total(nullptr);
    GravaMantendoEdicao();
}

void TF_Nota_Entrada_Detalhe_Novo::RecalculaImpostoItens()
{
    if (new_despesas_acessorias > Currency() && new_total_produtos == Currency() && Cur(H("VALOR_SERVICO")) == Currency()) {
        if (DBEdit_TotalProdutos->isVisible())
            DBEdit_TotalProdutos->SetFocus();
        RecusaNota(QStringLiteral("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"));
    }
    if (new_total_produtos == old_total_produtos && new_despesas_acessorias == old_despesas_acessorias &&
        new_descontos == old_descontos)
        return;
    if (old_despesas_acessorias <= Currency() && new_despesas_acessorias <= Currency() && old_descontos <= Currency() &&
        new_descontos <= Currency())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(max(coalesce(tributacao_alterada_manual, 0)), 0) AS maior, "
                                 "count(tributacao_alterada_manual) AS n FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
    q.Open();
    if (q.FieldByName(QStringLiteral("N"))->AsInteger() == 0)
        return;
    if (q.FieldByName(QStringLiteral("MAIOR"))->AsInteger() == 1 &&
        MessageDlg(QStringLiteral("Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações "
                                  "serão reprocessadas e as alterações manuais serão perdidas, deseja continuar?"),
                   mtWarning, {mbYes, mbNo}) != mrYes) {
        EditaCabecalho();
        H("TOTAL_PRODUTOS")->SetAsCurrency(old_total_produtos);
        H("DESCONTOS")->SetAsCurrency(old_descontos);
        H("DESPESAS_ACESSORIAS")->SetAsCurrency(old_despesas_acessorias);
        new_total_produtos = old_total_produtos;
        new_descontos = old_descontos;
        new_despesas_acessorias = old_despesas_acessorias;
        return;
    }
    RecalculaItensNota();
}

void TF_Nota_Entrada_Detalhe_Novo::RecalculaItensNota()
{
    const qint64 nota = Chave();
    const Currency produtosServicos = Cur(H("TOTAL_PRODUTOS")) + Cur(H("VALOR_SERVICO"));
    const bool descontoItem =
        Valor(QStringLiteral("SELECT coalesce(sum(valor_desconto_item), 0) FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = :N"),
              {{QStringLiteral("N"), nota}}).toDouble() != 0;
    const Currency desconto = descontoItem ? Currency() : Cur(H("DESCONTOS"));
    AbreItens();
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
        auto i = [&](const char *c) { return Q_Item_Entrada.FieldByName(QString::fromLatin1(c)); };
        TValoresItemEntrada v;
        v.Aliquota = i("ICMS")->AsFloat();
        v.Reducao = i("REDUCAO_ICMS")->AsFloat();
        v.BaseCalculo = i("BASE_CALCULO_ICMS")->AsFloat();
        v.ValorICMS = i("VALOR_ICMS_NFE")->AsFloat();
        v.DescontoNota = desconto.toDouble();
        v.ValorItem = i("VALOR_MERCADORIA")->IsNull() ? i("VALOR_TOTAL")->AsFloat() : i("VALOR_MERCADORIA")->AsFloat();
        v.TotalNota = produtosServicos.toDouble();
        v.DespesasNota = Cur(H("DESPESAS_ACESSORIAS")).toDouble();
        v.FreteItem = i("VALOR_FRETE")->AsFloat();
        v.IPIItem = erp::incoming::IpiNaBaseIcmsEntrada(erp::incoming::Cfop(i("CODIGO_NATUREZA_OPERACAO")->AsString()),
                                                       EstabelecimentoIndustrial())
                        ? i("VALOR_IPI")->AsFloat()
                        : 0;
        v.TipoTributacao = Valor(QStringLiteral("SELECT codigo_tipo_tributacao FROM erp_fis.situacao_tributaria "
                                                "WHERE codigo_situacao_tributaria = :S"),
                                 {{QStringLiteral("S"), i("CODIGO_SITUACAO_TRIBUTARIA")->AsString()}}).toInt();
        if (v.TipoTributacao == 0)
            v.TipoTributacao = 1;
        v.SequencialItemEntrada = i("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt();
        v.SequencialNotaEntrada = nota;
        v.IgnoraDesconto = i("NAO_CONSIDERA_DESCONTO")->AsInteger();
        v.CalculaICMS = 1;
        v.ReconstroiBase = 1;
        v.AjustaRateio = 0;
        CalculaValoresItemEntrada(v);
        // The shares are whole cents: the remainder is put right below.
        const Currency despesas = ParcelaRateio(Currency::fromDouble(v.ValorItem), produtosServicos, Cur(H("DESPESAS_ACESSORIAS")));
        const Currency descontoItemNota = ParcelaRateio(Currency::fromDouble(v.ValorItem), produtosServicos, desconto);
        Executa(QStringLiteral(
                    "UPDATE erp_mat.item_entrada SET despesas_acessorias = :D, acrescimo_nota = :D, aliquota_icms_nfe = :ICMS, "
                    "reducao_icms = :RED, base_calculo_icms = :BASE, valor_icms_nfe = :VALOR, tributacao_alterada_manual = 0, "
                    "desconto_nota = :DESC, liberado_valor_icms_nfe = 0, liberado_valor_ipi_nfe = 0, liberado_valor_pis_nfe = 0, "
                    "liberado_valor_cofins_nfe = 0, liberado_valor_iss = 0 WHERE sequencial_item_entrada = :ITEM"),
                {{QStringLiteral("D"), despesas.toDouble()}, {QStringLiteral("ICMS"), v.Aliquota},
                 {QStringLiteral("RED"), v.Reducao}, {QStringLiteral("BASE"), v.BaseCalculo},
                 {QStringLiteral("VALOR"), v.ValorICMS}, {QStringLiteral("DESC"), descontoItemNota.toDouble()},
                 {QStringLiteral("ITEM"), v.SequencialItemEntrada}});
        // The item's financial distribution follows its new shares.
        Executa(QStringLiteral("SELECT erp_mat.pkg_item_entrada__atualizar_distribuicao_financ(:ITEM, :DA, :EA, :DN, :EN)"),
                {{QStringLiteral("ITEM"), v.SequencialItemEntrada}, {QStringLiteral("DA"), Cur(i("DESCONTO_NOTA")).toDouble()},
                 {QStringLiteral("EA"), Cur(i("DESPESAS_ACESSORIAS")).toDouble()},
                 {QStringLiteral("DN"), descontoItemNota.toDouble()}, {QStringLiteral("EN"), despesas.toDouble()}});
    }
    AjustaDiferencaRateioNota(nota, Cur(H("DESPESAS_ACESSORIAS")), desconto);
    AbreItens();
    GeraTributacao();
    AtualizaGridsTributacao();
    old_total_produtos = new_total_produtos;
    old_descontos = new_descontos;
    old_despesas_acessorias = new_despesas_acessorias;
}

void TF_Nota_Entrada_Detalhe_Novo::AjustaDiferencaRateioNota(qint64 nota, Currency despesas, Currency descontos)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT sequencial_item_entrada, coalesce(valor_total, 0) AS valor_total, "
                                 "coalesce(desconto_nota, 0) AS desconto_nota, coalesce(acrescimo_nota, 0) AS acrescimo_nota "
                                 "FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = :N "
                                 "ORDER BY valor_total DESC NULLS LAST, sequencial_item_entrada"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.Open();
    QList<ItemRateio> itens;
    for (; !q.Eof(); q.Next())
        itens << ItemRateio{q.Fields[0]->AsLargeInt(), q.Fields[1]->AsCurrency(), q.Fields[2]->AsCurrency(),
                            q.Fields[3]->AsCurrency()};
    const auto ajuste = DiferencaRateio(itens, Cur(H("TOTAL_PRODUTOS")) + Cur(H("VALOR_SERVICO")), despesas, descontos);
    if (ajuste)
        Executa(QStringLiteral("UPDATE erp_mat.item_entrada SET desconto_nota = coalesce(desconto_nota, 0) + :DD, "
                               "acrescimo_nota = coalesce(acrescimo_nota, 0) + :DA, "
                               "despesas_acessorias = coalesce(despesas_acessorias, 0) + :DA WHERE sequencial_item_entrada = :I"),
                {{QStringLiteral("DD"), ajuste->diferencaDesconto.toDouble()},
                 {QStringLiteral("DA"), ajuste->diferencaDespesas.toDouble()}, {QStringLiteral("I"), ajuste->chave}});
    // The item that took the remainder puts its cost-object shares right by the same amount.
    if (ajuste)
        notaentrada::AjustaRestoObjetoCusto(ajuste->chave);
    AtualizaValoresUnitariosDesconto();
}

void TF_Nota_Entrada_Detalhe_Novo::PesoNota()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce(sum(liquido), 0) AS peso_liquido_nota, coalesce(sum(liquido + tara), 0) AS peso_bruto_nota FROM (\n"
        "  SELECT CASE WHEN upper(coalesce(i.codigo_unidade_medida, i.unidade_entrada)) = 'KG' THEN coalesce(i.quantidade, 0)\n"
        "              WHEN coalesce(p.apuracao_quantidade_expedida, 0) = 0\n"
        "              THEN coalesce(i.quantidade_caixa, i.quantidade, 0) * coalesce(p.peso_liquido, 0)\n"
        "              ELSE coalesce(i.quantidade, 0) END AS liquido,\n"
        "         coalesce(p.quantidade_embalagem, 1) * coalesce(p.embalagem_individual, 0) + coalesce(e.peso, 0)\n"
        "           + coalesce(p.embalagem_coletiva, 0) AS tara\n"
        "    FROM erp_mat.item_entrada i\n"
        "    JOIN erp_ven.produto p ON p.codigo_material = i.codigo_material\n"
        "    LEFT JOIN erp_ven.embalagem e ON e.sequencial_embalagem = p.sequencial_embalagem\n"
        "   WHERE i.sequencial_nota_entrada = :N) pesos"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
    q.Open();
    EditaCabecalho();
    H("PESO_BRUTO")->SetAsVariant(q.FieldByName(QStringLiteral("PESO_BRUTO_NOTA"))->Value());
    H("PESO_LIQUIDO")->SetAsVariant(q.FieldByName(QStringLiteral("PESO_LIQUIDO_NOTA"))->Value());
}
