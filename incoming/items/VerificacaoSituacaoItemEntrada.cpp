// The incoming item editor's situation check: the item's tax situation codes against its values
// and flags.
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "CalculoImpostosEntrada.h"
#include "ConsultaItemEntrada.h"
#include "CustoItemEntrada.h"
#include "DBCtrls.h"
#include "Forms.h"
#include "U_ERP_Impostos.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_RegraImpostoEntrada.h"

namespace {

using item_entrada::Valor;  // the first column of the first row, Null when none

// The situation of a code as the check reads it; a code without a row reads as type 0, flags 0.
struct TSituacaoLida {
    int tipo = 0, substituicao = 0, reducao = 0, diferimento = 0, incideCusto = 0;
};

TSituacaoLida LeIcms(const QString &cst)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ coalesce(codigo_tipo_tributacao, 0), coalesce(substituicao_tributaria, 0), "
                                 "coalesce(codigo_tipo_reducao, 0), coalesce(diferimento, 0) FROM erp_fis.situacao_tributaria "
                                 "WHERE codigo_situacao_tributaria = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsString(cst);
    q.Open();
    TSituacaoLida s;
    if (!q.IsEmpty()) {
        s.tipo = q.Fields[0]->AsInteger();
        s.substituicao = q.Fields[1]->AsInteger();
        s.reducao = q.Fields[2]->AsInteger();
        s.diferimento = q.Fields[3]->AsInteger();
    }
    return s;
}

int LeTipo(const QString &sql, const QString &cst)
{
    const QVariant v = Valor(sql, {{QStringLiteral("C"), cst}});
    return v.isNull() ? 0 : v.toInt();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaSituacaoItem(bool mudou, bool desoneracao)
{
    verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, true, F("LIBERADO_VALOR_ICMS_NFE")->AsInteger() != 1, mudou, F("LIBERADO_VALOR_IPI_NFE")->AsInteger() != 1, mudou,
                      mudou, F("LIBERADO_VALOR_PIS_NFE")->AsInteger() != 1, F("LIBERADO_VALOR_COFINS_NFE")->AsInteger() != 1,
                      F("LIBERADO_VALOR_ISS")->AsInteger() != 1,
                      desoneracao && F("LIBERA_VALOR_DESONERACAO1")->AsInteger() != 1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(
    const QString &situacao_icms, const QString &situacao_ipi, const QString &situacao_pis_cofins, bool,
    bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
    bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis, bool atualiza_valor_cofins,
    bool atualiza_valor_iss, bool atualiza_valor_desoneracao)
{
    if (!executaVerificaSituacao || H("SITUACAO")->AsString() == QLatin1String("F") || !EmEdicao())
        return;
    auto cat = [&](const char *c) {
        return Q_Categoria.Active() && !Q_Categoria.IsEmpty() ? Q_Categoria.FieldByName(QString::fromLatin1(c))->AsInteger() : 0;
    };
    // 2. The transfer rate: a transfer or special-regime item of situation 090 keeps the rate typed.
    const bool transfere = (cat("NOTA_TRANSFERENCIA_ICMS") == 1 || cat("POSSUI_REGIME_ESPECIAL") == 1) &&
                           situacao_icms == QLatin1String("090");
    const double taxaTransferencia = transfere ? aliq_New : 0;
    // 3.
    const TSituacaoLida icms = LeIcms(situacao_icms);
    V_Diferimento = icms.diferimento;
    V_CodigoTipoReducao = icms.reducao;
    V_CodigoSituacaoTributaria = situacao_icms;
    const int tipoIpi = LeTipo(QStringLiteral("SELECT /*PRG #1757*/ coalesce(codigo_tipo_tributacao, 0) FROM "
                                              "erp_fis.situacao_tributaria_ipi WHERE codigo_situacao_ipi = :C"),
                               situacao_ipi);
    TQuery pc;
    pc.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ coalesce(codigo_tipo_tributacao, 0), coalesce(incide_custo_medio, 0) "
                                  "FROM erp_fis.situacao_tributaria_pis_cofins WHERE codigo_situacao_pis_cofins = :C"));
    pc.ParamByName(QStringLiteral("C"))->SetAsString(situacao_pis_cofins);
    pc.Open();
    const int tipoPis = pc.IsEmpty() ? 0 : pc.Fields[0]->AsInteger();
    const int incideCusto = pc.IsEmpty() ? 0 : pc.Fields[1]->AsInteger();
    // 4. The rate-difference fields are for purchases from another state.
    const QString natureza =
        F("CODIGO_NATUREZA_OPERACAO")->IsNull()
            ? QString()
            : Valor(QStringLiteral("SELECT /*PRG #1757*/ tipo_natureza FROM erp_mat.natureza_operacao WHERE "
                                   "codigo_natureza_operacao::text = :C LIMIT 1"),
                    {{QStringLiteral("C"), F("CODIGO_NATUREZA_OPERACAO")->AsString()}})
                  .toString();
    const bool fe = natureza == QLatin1String("FE");
    if (!vImpostoEntradaAutomatico) {
        DBEditDifAliquota->SetEnabled(false);
        DBEditAliquotaInterna->SetEnabled(fe);
        DBEditAliquotaOrigem->SetEnabled(fe);
    }
    DBEditBaseDif->SetEnabled(fe);
    CKLIBERABASEDIF->SetEnabled(fe);
    // 5. ICMS rate and reduction.
    if (!vImpostoEntradaAutomatico) {
        if (icms.tipo != 1) {
            DBEditReducao->SetEnabled(false);
            F("ICMS")->SetAsFloat(taxaTransferencia);
            F("REDUCAO_ICMS")->SetAsFloat(0);
        } else if (icms.reducao != 0) {
            DBEditReducao->SetEnabled(true);
        } else {
            DBEditReducao->SetEnabled(false);
            F("REDUCAO_ICMS")->SetAsFloat(0);
        }
    }
    // 6. Substitution.
    HabilitaGruposST(icms.substituicao == 1);
    // 7. Deferral.
    HabilitaCampoDiferimento(situacao_icms, *DBEditDiferido, F("ICMS_DIFERIDO"), icms.diferimento == 1 ? 1 : 0);
    // 8. ICMS, unless the invoice books CIAP credit.
    const bool ciap = H("CREDITO_CIAP")->AsInteger() != 0;
    double despesas = 0, desconto = 0;
    if (!ciap) {
        TValoresItemEntrada v;
        v.Aliquota = V("ICMS");
        v.Reducao = V("REDUCAO_ICMS");
        v.BaseCalculo = V("BASE_CALCULO_ICMS");
        v.ValorICMS = V("VALOR_ICMS_NFE");
        v.DespesasItem = V("DESPESAS_ACESSORIAS");
        v.DescontoItem = V("DESCONTO_NOTA");
        // The operation decides whether the IPI joins the ICMS base; the item keeps the decision.
        const bool ipiNaBase =
            erp::incoming::IpiNaBaseIcmsEntrada(erp::incoming::Cfop(F("CODIGO_NATUREZA_OPERACAO")->AsString()),
                                                NotaDetalhe->EstabelecimentoIndustrial());
        if (F("DESTACA_IPI_BASE_CALCULO_ICMS")->AsInteger() != (ipiNaBase ? 1 : 0))
            F("DESTACA_IPI_BASE_CALCULO_ICMS")->SetAsInteger(ipiNaBase ? 1 : 0);
        v.IPIItem = ipiNaBase ? V("VALOR_IPI") : 0;
        v.DescontoNota = NotaDetalhe->DBEdit_Descontos->isEnabled() ? H("DESCONTOS")->AsFloat() : 0;
        v.BaseInformada = transfere ? 1 : 0;
        v.IgnoraDesconto = F("NAO_CONSIDERA_DESCONTO")->AsInteger();
        v.SequencialNotaEntrada = H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
        v.SequencialItemEntrada = F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt();
        v.ReconstroiBase = atualiza_base ? 1 : 0;
        v.TipoTributacao = icms.tipo;
        v.FreteItem = V("VALOR_FRETE");
        v.DespesasNota = H("DESPESAS_ACESSORIAS")->AsFloat();
        v.TotalNota = H("TOTAL_PRODUTOS")->AsFloat() + H("VALOR_SERVICO")->AsFloat();
        v.ValorItem = V("VALOR_MERCADORIA");
        v.PercentualDiferido = V("ICMS_DIFERIDO");
        v.CalculaICMS = 1;
        v.AjustaRateio = 1;
        CalculaValoresItemEntrada(v);
        F("ICMS")->SetAsFloat(v.Aliquota);
        F("REDUCAO_ICMS")->SetAsFloat(v.Reducao);
        const bool importacaoOuComplemento = cat("IMPORTACAO") == 1 || cat("NOTA_COMPLEMENTO") == 1;
        if (!importacaoOuComplemento || V("BASE_CALCULO_ICMS") == 0)
            F("BASE_CALCULO_ICMS")->SetAsFloat(v.BaseCalculo);
        if (atualiza_valor_imposto)
            F("VALOR_ICMS_NFE")->SetAsFloat(v.ValorICMS);
        F("DESPESAS_ACESSORIAS")->SetAsFloat(v.DespesasItem);
        F("DESCONTO_NOTA")->SetAsFloat(v.DescontoItem);
        F("CODIGO_TIPO_TRIBUTACAO")->SetAsInteger(icms.tipo);
        despesas = v.DespesasItem;
        desconto = v.DescontoItem;
        RecalculaDiferencialItem();
    }
    // 9. IPI.
    const double m = V("VALOR_MERCADORIA"), frete = V("VALOR_FRETE");
    const double d = F("NAO_CONSIDERA_DESCONTO")->AsInteger() == 1 ? 0 : desconto;
    if (tipoIpi == 1) {
        if (atualiza_base_ipi)
            F("BASE_CALCULO_IPI")->SetAsFloat(m + despesas - d + frete);
        if (atualiza_valor_ipi)
            F("VALOR_IPI_NFE")->SetAsFloat(ParaCentavos(V("IPI") * V("BASE_CALCULO_IPI") / 100));
    } else {
        F("IPI")->SetAsFloat(0);
        if (atualiza_base_ipi)
            F("BASE_CALCULO_IPI")->SetAsFloat(m + despesas - d + V("VALOR_IPI") + frete);
        if (atualiza_valor_ipi)
            F("VALOR_IPI_NFE")->SetAsFloat(0);
    }
    // The credits of the stock cost follow the purpose of the operation: material for use or
    // consumption and fixed assets credit neither ICMS in the month (LC 87/96 arts. 20 §5º and
    // 33 I) nor IPI (RIPI art. 226); otherwise a changed situation decides.
    const bool mudouSituacao =
        sit_trib_Old != sit_trib_New || sitTribIPIOld != sitTribIPINew || sit_trib_pis_cofins_old != sit_trib_pis_cofins_new;
    const int cfop = erp::incoming::Cfop(F("CODIGO_NATUREZA_OPERACAO")->AsString());
    const bool industrial = NotaDetalhe->EstabelecimentoIndustrial();
    const bool semCreditoPelaFinalidade = !erp::incoming::CreditoPelaFinalidade(cfop, industrial);
    const bool creditaIpi = !vImpostoEntradaAutomatico && (mudouSituacao || semCreditoPelaFinalidade)
                                ? tipoIpi == 1 && !semCreditoPelaFinalidade
                                : F("CREDITA_IPI")->AsInteger() == 1;
    // 10.-12. PIS/COFINS: the credit base is the acquisition cost (with the IPI not recovered)
    // less the purchase's ICMS, for every supplier; it follows a recomputed ICMS too.
    const double ipiNaoRecuperado = creditaIpi ? 0 : V("VALOR_IPI");
    // The ICMS of the purchase: the item's own when its situation is taxed, else what the
    // supplier's document highlighted ("ICMS Destacado Nota").
    const double icmsAquisicao = icms.tipo == 1 ? V("VALOR_ICMS_NFE") : V("VALOR_ICMS_DESTACADO_NFE");
    const bool basePisCofins =
        (atualiza_base_pis_cofins || atualiza_valor_imposto) && H("CATEGORIA_NOTA_COMPLEMENTO")->AsInteger() == 0;
    if (basePisCofins) {
        const double base =
            erp::incoming::BaseCreditoPisCofins(despesas + m - desconto + frete, ipiNaoRecuperado, icmsAquisicao);
        F("BASE_CALCULO_PIS")->SetAsFloat(base);
        F("BASE_CALCULO_COFINS")->SetAsFloat(base);
        // Values not typed by hand follow their new base.
        atualiza_valor_pis = atualiza_valor_pis || F("LIBERADO_VALOR_PIS_NFE")->AsInteger() != 1;
        atualiza_valor_cofins = atualiza_valor_cofins || F("LIBERADO_VALOR_COFINS_NFE")->AsInteger() != 1;
    }
    // 11. A supplier's injunction takes the poverty fund out of the PIS/COFINS bases as well (the
    // ICMS is out of them already).
    if (V("VALOR_ICMS_DESTACADO_NFE") > 0)
        ExcluiIcmsBasesPisCofinsItem(situacao_pis_cofins, std::max(0.0, m + ipiNaoRecuperado - icmsAquisicao), despesas,
                                     desconto, frete);
    if (tipoPis == 1 || tipoPis == 3) {
        if (atualiza_valor_pis)
            F("VALOR_PIS_NFE")->SetAsFloat(ParaCentavos(V("ALIQUOTA_PERCENTUAL_PIS") * V("BASE_CALCULO_PIS") / 100));
        if (atualiza_valor_cofins) {
            if (V("VALOR_ICMS_DESTACADO_NFE") == 0)
                F("BASE_CALCULO_COFINS")->SetAsFloat(V("BASE_CALCULO_PIS"));
            F("VALOR_COFINS_NFE")->SetAsFloat(ParaCentavos(V("ALIQUOTA_PERCENTUAL_COFINS") * V("BASE_CALCULO_COFINS") / 100));
        }
    } else {
        for (const char *c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            F(c)->SetAsFloat(0);
    }
    // 13. ISS.
    if (atualiza_base_iss)
        F("BASE_CALCULO_ISS")->SetAsFloat(despesas + m - d);
    if (atualiza_valor_iss)
        F("VALOR_ISS")->SetAsFloat(ParaCentavos(V("ALIQUOTA_ISS") * V("BASE_CALCULO_ISS") / 100));
    // 14. The stock-cost credits follow a changed situation and the purpose of the operation.
    if (mudouSituacao && !vImpostoEntradaAutomatico) {
        F("CREDITA_ICMS_ST")->SetAsInteger(icms.substituicao == 1 ? 1 : 0);
        F("CREDITA_PIS")->SetAsInteger(tipoPis == 1 && incideCusto == 1 ? 1 : 0);
        F("CREDITA_COFINS")->SetAsInteger(tipoPis == 1 && incideCusto == 1 ? 1 : 0);
    }
    if ((mudouSituacao || semCreditoPelaFinalidade) && !vImpostoEntradaAutomatico) {
        F("CREDITA_ICMS")->SetAsInteger(erp::incoming::CreditaIcmsNoMes(cfop, icms.tipo == 1, industrial) ? 1 : 0);
        F("CREDITA_IPI")->SetAsInteger(creditaIpi ? 1 : 0);
    }
    // 15. A special-regime category splits the ICMS into the value due and the relieved value.
    if (atualiza_valor_desoneracao && cat("POSSUI_REGIME_ESPECIAL") == 1) {
        if (V("ALIQUOTA_DESONERACAO") > 0) {
            double icmsDevido = 0, desonerado = 0;
            erp::incoming::CalculaDesoneracaoICMS(icmsDevido, desonerado, V("BASE_CALCULO_ICMS"), V("ICMS"),
                                                  V("ALIQUOTA_DESONERACAO"));
            if (F("LIBERADO_VALOR_ICMS_NFE")->AsInteger() != 1)  // an ICMS typed by hand stays
                F("VALOR_ICMS_NFE")->SetAsFloat(icmsDevido);
            F("VALOR_DESONERACAO")->SetAsFloat(desonerado);
        } else if (V("VALOR_DESONERACAO") > 0) {
            F("VALOR_DESONERACAO")->SetAsFloat(0);
        }
    }
    sit_trib_Old = sit_trib_New;
    sitTribIPIOld = sitTribIPINew;
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new;
    // The unit cost takes off the credits just computed; the ST computed from the margin follows.
    Valor_Unitario();
    AtualizaIcmsStCalculado();
}
