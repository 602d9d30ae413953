// The incoming item editor's social-security retention: the contribution's switch, the tax and
// service kinds, the retention's calculation, its processes and total.
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "Buttons.h"
#include "ConsultaItemEntrada.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Format.h"
#include "StdCtrls.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Item_Processos.h"

using item_entrada::Valor;  // the first column of the first row, Null when none

void TF_Nota_Entrada_Detalhe_Item_Novo::chkPossuiContribuicaoClick()
{
    if (!EmEdicao() || H("SITUACAO")->AsString() == QLatin1String("F"))
        return;
    const bool ligada = F("PREV_POSSUI_CONTRIBUICAO")->AsInteger() == 1;
    HabilitaPrevidencia(ligada);
    if (ligada && V("PREV_BASE_CALCULO") == 0)
        F("PREV_BASE_CALCULO")->SetAsFloat(V("VALOR_MERCADORIA") + V("DESPESAS_ACESSORIAS") -
                                           (F("NAO_CONSIDERA_DESCONTO")->AsInteger() == 1 ? 0 : V("DESCONTO_NOTA")));
    chkLiberaRetencaoPrincipal->SetEnabled(ligada);
    chkLiberaRetencaoAdicional->SetEnabled(ligada);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaPrevidencia(bool habilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnTipoImposto, btnTipoServico, lblPrevProcessoPrincipal,
                                                       lblPrevProcessoAdicional})
        w->setEnabled(habilita);
    for (TDBEdit *e : {DBEditTipoImposto, DBEditTipoServico, edtPrevBaseCalculo, edtPrincipalSub, edt15Anos, edt20anos, edt25Anos}) {
        e->SetEnabled(habilita);
        e->SetReadOnly(!habilita);
        e->SetColor(habilita ? clWhite : clBtnFace);
    }
    for (TDBEdit *e : {edtPrincipalAliq, edtAliq15Anos, edtAliq20Anos, edtAliq25Anos, edtPrincipalRetApurada, edtAdicionalApurada,
                       edtPrincipalTotal, edtAdicionalTotal, edtTotalGeralPrevidencia, edtPrincipalRetido,
                       edtValorProcessoAdicional})
        e->SetEnabled(habilita);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoImpostoExit()
{
    if (!EmEdicao())
        return;
    if (F("CODIGO_TIPO_IMPOSTO")->AsString().isEmpty()) {
        txtTipoImposto->SetCaption(QString());
        return;
    }
    TQuery t;
    t.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ t.descricao, coalesce(t.reinf_aliquota_principal, 0) AS principal, coalesce(t.reinf_aliquota_cprb, 0) "
        "AS cprb, coalesce(t.reinf_aliquota_15_anos, 0) AS a15, coalesce(t.reinf_aliquota_20_anos, 0) AS a20, "
        "coalesce(t.reinf_aliquota_25_anos, 0) AS a25, coalesce(t.permitir_aliquotas_diversas, 0) AS diversas "
        "FROM erp_fis.tipo_imposto t WHERE t.tipo_imposto = :TIPO AND t.entrada = 1 AND t.reinf_retencao_previdenciaria = 1 "
        "AND (coalesce(t.permitir_todas_categorias, 1) = 1 OR EXISTS (SELECT 1 FROM erp_fis.tipo_imposto_categoria_entrada c "
        "WHERE c.tipo_imposto = t.tipo_imposto AND c.sequencial_categoria_entrada = :CATEGORIA))"));
    t.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(F("CODIGO_TIPO_IMPOSTO")->AsInteger());
    t.ParamByName(QStringLiteral("CATEGORIA"))->SetAsInteger(H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
    t.Open();
    if (t.IsEmpty()) {
        txtTipoImposto->SetCaption(QString());
        MessageDlg(QStringLiteral("Código tipo imposto informado não foi encontrado.\r\n Verifique o cadastro de Tipo Imposto!"),
                   mtWarning, {mbOK});
        DBEditTipoImposto->SetFocus();
        Abort();
    }
    auto c = [&](const char *n) { return t.FieldByName(QString::fromLatin1(n)); };
    txtTipoImposto->SetCaption(c("DESCRICAO")->AsString());
    const bool receitaBruta =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(previdencia_sobre_receita_bru, 0) FROM erp_mat.fornecedor WHERE "
                             "codigo_fornecedor = :F"),
              {{QStringLiteral("F"), H("CODIGO_FORNECEDOR")->AsLargeInt()}})
            .toInt() == 1;
    F("PREV_ALIQUOTA")->SetAsFloat(receitaBruta ? c("CPRB")->AsFloat() : c("PRINCIPAL")->AsFloat());
    F("PREV_ALIQUOTA_15_ANOS")->SetAsFloat(c("A15")->AsFloat());
    F("PREV_ALIQUOTA_20_ANOS")->SetAsFloat(c("A20")->AsFloat());
    F("PREV_ALIQUOTA_25_ANOS")->SetAsFloat(c("A25")->AsFloat());
    for (const char *n : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS",
                          "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
        if (F(n)->IsNull())
            F(n)->SetAsFloat(0);
    CalculaRetencaoPrevidencia();
    const bool diversas = c("DIVERSAS")->AsInteger() != 0;
    for (TDBEdit *e : {edtPrincipalAliq, edtAliq15Anos, edtAliq20Anos, edtAliq25Anos}) {
        e->SetReadOnly(!diversas);
        e->SetColor(diversas ? clWindow : clBtnFace);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoServicoExit()
{
    if (!EmEdicao())
        return;
    const QString codigo = F("CODIGO_TIPO_SERVICO")->AsString();
    if (codigo.isEmpty()) {
        txtTipoServico->SetCaption(QString());
        return;
    }
    const QVariant descricao = RetornaCampo(QStringLiteral("erp_fis.v_reinf_classificacao_servicos"), QStringLiteral("descricao"),
                                            QStringLiteral("codigo"), codigo);
    txtTipoServico->SetCaption(descricao.toString());
    if (descricao.isNull()) {
        MessageDlg(QStringLiteral("Código tipo serviço informado não foi encontrado."), mtWarning, {mbOK});
        DBEditTipoServico->SetFocus();
        Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaRetencaoPrevidencia()
{
    if (!EmEdicao())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ p_valor_principal, p_valor_adicional FROM erp_mat.pkg_item_entrada__calcular_impostos_previdencia("
        ":BASE, :ALIQ, 0, :B15, :A15, :B20, :A20, :B25, :A25, 0)"));
    for (auto [p, c] : {std::pair{"BASE", "PREV_BASE_CALCULO"}, std::pair{"ALIQ", "PREV_ALIQUOTA"},
                        std::pair{"B15", "PREV_BASE_15_ANOS"}, std::pair{"A15", "PREV_ALIQUOTA_15_ANOS"},
                        std::pair{"B20", "PREV_BASE_20_ANOS"}, std::pair{"A20", "PREV_ALIQUOTA_20_ANOS"},
                        std::pair{"B25", "PREV_BASE_25_ANOS"}, std::pair{"A25", "PREV_ALIQUOTA_25_ANOS"}})
        q.ParamByName(QString::fromLatin1(p))->SetAsFloat(V(c));
    q.Open();
    if (F("LIBERA_RETENCAO_PRINCIPAL")->AsInteger() != 1)
        F("PREV_RETENCAO_PRINCIPAL")->SetAsFloat(q.Fields[0]->AsFloat());
    if (F("LIBERA_RETENCAO_ADICIONAL")->AsInteger() != 1)
        F("PREV_RETENCAO_ADICIONAL")->SetAsFloat(q.Fields[1]->AsFloat());
    TotalizaRetencaoPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreProcessosRetencao(int tipo, const char *coluna)
{
    if (!lblPrevProcessoPrincipal->isEnabled() || !EmEdicao())
        return;
    // The item is stored first, so that the processes can refer to it.
    GravaItemAntesDaDistribuicao();
    auto *processos = CreateForm<TF_Nota_Entrada_Detalhe_Item_Processos>(
        Application, F("SEQUENCIAL_ITEM_ENTRADA")->AsFloat(), tipo == 0 ? QStringLiteral("P") : QStringLiteral("A"),
        H("CODIGO_EMPRESA")->AsFloat());
    try {
        processos->ShowModal();
        F(coluna)->SetAsFloat(processos->valorTotalDosProcessos());
        CalculaRetencaoPrevidencia();
    } catch (...) {
        processos->Free();
        throw;
    }
    processos->Free();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::TotalizaRetencaoPrevidencia()
{
    const double principal = V("PREV_RETENCAO_PRINCIPAL") - V("PREV_RETENCAO_SUBCONTRATADO") - V("PREV_VALOR_PROCESSO_PRINCIPAL");
    const double adicional = V("PREV_RETENCAO_ADICIONAL") - V("PREV_VALOR_PROCESSO_ADICIONAL");
    F("PREV_TOTAL_PRINCIPAL")->SetAsFloat(principal);
    F("PREV_TOTAL_ADICIONAL")->SetAsFloat(adicional);
    MostraRetidoPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MostraRetidoPrevidencia()
{
    const bool contribui = F("PREV_POSSUI_CONTRIBUICAO")->AsInteger() == 1;
    // The item's retention before the invoice's minimum: its principal and additional totals.
    const double item =
        !contribui ? 0
        : F("PREV_TOTAL_PRINCIPAL")->IsNull() && F("PREV_TOTAL_ADICIONAL")->IsNull()
            ? V("PREV_TOTAL_GERAL")
            : V("PREV_TOTAL_PRINCIPAL") + V("PREV_TOTAL_ADICIONAL");
    if (item <= 0) {
        lbRetidoPrevidencia->SetCaption(QString());
        if (contribui && EmEdicao() && V("PREV_TOTAL_GERAL") != 0)
            F("PREV_TOTAL_GERAL")->SetAsFloat(0);
        return;
    }
    // The item's total is its share of the invoice's retention, withheld only when the invoice's
    // reaches the minimum; the field keeps what the label shows.
    const double nota =
        item + item_entrada::Valor(QStringLiteral("SELECT coalesce(sum(erp_mat.prev_retencao_item(prev_total_principal, "
                                                  "prev_total_adicional, prev_total_geral)), 0) FROM erp_mat.item_entrada\n"
                                                  " WHERE sequencial_nota_entrada = :N AND coalesce(prev_possui_contribuicao, 0) = 1\n"
                                                  "   AND sequencial_item_entrada <> :I"),
                                   {{QStringLiteral("N"), H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()},
                                    {QStringLiteral("I"), F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt()}})
                   .toDouble();
    const bool retida = item_entrada::Valor(QStringLiteral("SELECT erp_mat.retem_previdencia(round((:T)::numeric, 2))"),
                                            {{QStringLiteral("T"), nota}})
                            .toBool();
    if (EmEdicao() && V("PREV_TOTAL_GERAL") != (retida ? item : 0))
        F("PREV_TOTAL_GERAL")->SetAsFloat(retida ? item : 0);
    const QString m = QStringLiteral("#,##0.00");
    lbRetidoPrevidencia->SetCaption(
        retida ? QStringLiteral("Retido: %1 (parte do item na retenção de %2 da nota)").arg(FormatFloat(m, item), FormatFloat(m, nota))
               : QStringLiteral("Retido: 0,00 (a retenção da nota, %1, é menor que R$ 10,00 e não é retida)")
                     .arg(FormatFloat(m, nota)));
}
