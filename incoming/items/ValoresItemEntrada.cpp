// The incoming item editor's values: the item's total and unit values, the exits of the value
// fields, the CFOP and the situation codes, and the invoice discount given to the item.
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "ComCtrls.h"
#include "ConsultaItemEntrada.h"
#include "CalculoImpostosEntrada.h"
#include "CustoItemEntrada.h"
#include "LiberacaoValoresItem.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "TField.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_NotaEntradaRotinas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_RegraImpostoEntrada.h"

#include <cmath>

using item_entrada::Valor;  // the first column of the first row, Null when none

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total_Item(TObject *)
{
    if (!EmEdicao())
        return;
    const TValoresMercadoria v = ValorMercadoriaItem(V("QUANTIDADE_CONVERSAO"), V("VALOR_UNITARIO_ITEM"),
                                                     V("PERCENTUAL_DESCONTO_ITEM"), V("VALOR_DESCONTO_ITEM"),
                                                     V("VALOR_MERCADORIA"));
    F("VALOR_MERCADORIA")->SetAsFloat(v.valorMercadoria);
    F("VALOR_DESCONTO_ITEM")->SetAsFloat(v.valorDesconto);
    if (v.descontoRecusado) {
        MessageDlg(kDescontoMaiorQueProdutos, mtWarning, {mbOK});
        if (DBEdit17->Enabled())
            DBEdit17->SetFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total(TObject *)
{
    if (EmEdicao())
        F("VALOR_TOTAL")->SetAsFloat(ValorTotalItem(V("VALOR_MERCADORIA"), V("VALOR_IPI"), V("VALOR_ICMS_ST")));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario_Item(TObject *)
{
    if (!EmEdicao())
        return;
    double unitario = V("VALOR_UNITARIO_ITEM");
    if (ValorUnitarioDaMercadoria(V("VALOR_MERCADORIA"), V("VALOR_DESCONTO_ITEM"), V("PERCENTUAL_DESCONTO_ITEM"),
                                  V("QUANTIDADE_CONVERSAO"), unitario))
        F("VALOR_UNITARIO_ITEM")->SetAsFloat(unitario);
}

// What the item's rules give a credit switch when the purpose allows the credit: the automatic
// entry-tax rule applied to the item (which then keeps the switch locked when it credits), else
// the taxation type of the item's situation (an ICMS or IPI situation of type 1 credits).
TF_Nota_Entrada_Detalhe_Item_Novo::CreditoPelaRegra TF_Nota_Entrada_Detalhe_Item_Novo::CreditoDasRegras(bool icms)
{
    CreditoPelaRegra r;
    const char *id = icms ? "ID_PARAMETRO_IMP_ENT_ICMS" : "ID_PARAMETRO_IMP_ENT_IPI";
    if (vImpostoEntradaAutomatico && !F(id)->IsNull()) {
        const QVariant v = Valor(icms ? QStringLiteral("SELECT coalesce(credita_icms, 0) FROM erp_fis.parametro_imp_ent_icms "
                                                       "WHERE id_parametro_imp_ent_icms = :R")
                                      : QStringLiteral("SELECT coalesce(credita_ipi, 0) FROM erp_fis.parametro_imp_ent_ipi "
                                                       "WHERE id_parametro_imp_ent_ipi = :R"),
                                 {{QStringLiteral("R"), F(id)->AsVariant()}});
        r.credita = v.toInt() > 0;
        r.travada = r.credita;
        return r;
    }
    const QVariant tipo =
        Valor(icms ? QStringLiteral("SELECT coalesce(codigo_tipo_tributacao, 0) FROM erp_fis.situacao_tributaria "
                                    "WHERE codigo_situacao_tributaria = :C")
                   : QStringLiteral("SELECT coalesce(codigo_tipo_tributacao, 0) FROM erp_fis.situacao_tributaria_ipi "
                                    "WHERE codigo_situacao_ipi = :C"),
              {{QStringLiteral("C"), F(icms ? "CODIGO_SITUACAO_TRIBUTARIA" : "SITUACAO_TRIBUTARIA_IPI")->AsString()}});
    r.credita = tipo.toInt() == 1;
    return r;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaCreditosPelaFinalidade()
{
    const bool permite =
        erp::incoming::CreditoPelaFinalidade(erp::incoming::Cfop(F("CODIGO_NATUREZA_OPERACAO")->AsString()),
                                             NotaDetalhe->EstabelecimentoIndustrial());
    const std::tuple<TDBCheckBox *, const char *, bool *, bool> chaves[] = {
        {cbIcms, "CREDITA_ICMS", &m_icmsTravadoPelaFinalidade, true},
        {cbIpi, "CREDITA_IPI", &m_ipiTravadoPelaFinalidade, false}};
    for (auto [chave, campo, travada, icms] : chaves) {
        if (!permite) {
            if (EmEdicao() && F(campo)->AsInteger() != 0)
                F(campo)->SetAsInteger(0);
            // Locked by the purpose whether this editing or the item's opening disabled it (a saved
            // item of use and consumption opens with its switches already off): a later CFOP that
            // gives the credit again gives back what the item's rules give.
            chave->SetEnabled(false);
            *travada = true;
        } else if (*travada) {
            // The purpose gives the credit again (a CFOP of use and consumption changed back to
            // one of industrialisation): the switch takes what the item's rules give, not the off
            // the purpose had forced.
            *travada = false;
            const CreditoPelaRegra r = CreditoDasRegras(icms);
            if (EmEdicao())
                F(campo)->SetAsInteger(r.credita ? 1 : 0);
            chave->SetEnabled(EmEdicao() && !r.travada);
        }
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario(TObject *)
{
    AjustaCreditosPelaFinalidade();
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    // The DIF that enters the cost is brought up to date first.
    if (EmEdicao() && !F("CODIGO_NATUREZA_OPERACAO")->AsString().trimmed().isEmpty())
        CalculaDiferencialItem();
    TContextoCustoItemEntrada c;
    c.item = &item;
    c.forma = TFormaCusto::Editor;
    c.sequencialNotaEntrada = H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
    c.codigoEmpresa = H("CODIGO_EMPRESA")->AsInteger();
    c.categoria = H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger();
    c.codigoCliente = H("CODIGO_CLIENTE")->AsLargeInt();
    c.codigoFornecedor = H("CODIGO_FORNECEDOR")->AsLargeInt();
    c.numero = H("NOTA_ENTRADA")->AsInteger();
    c.serie = H("SERIE")->AsString();
    c.totalProdutos = H("TOTAL_PRODUTOS")->AsFloat() + H("VALOR_SERVICO")->AsFloat();
    c.descontos = H("DESCONTOS")->AsFloat();
    c.despesasAcessorias = H("DESPESAS_ACESSORIAS")->AsFloat();
    c.frete = H("FRETE")->AsFloat();
    c.custoMedioUnitOld = V("VALOR_UNITARIO");
    c.memoria = [this](const QString &chave, const std::function<QVariant()> &le) {
        return LidoNaAbertura(QStringLiteral("custo/") + chave, le);
    };
    CalculaCustoUnitarioItemEntrada(c);
    Custo_medio_unit_old = c.custoMedioUnitOld;
    Custo_medio_unit_new = c.custoMedioUnitNew;
    // The asset's depreciation base follows its cost.
    if (V("VALOR_UNITARIO") > 0)
        Base_Depreciacao_Bem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ValorExit(TObject *Sender)
{
    if (!EmEdicao())
        return;
    auto *e = qobject_cast<TDBEdit *>(static_cast<QObject *>(Sender));
    // The goods' value fields do nothing while they cannot be typed.
    if ((e == DBEdit2 || e == DBEdit3 || e == DBEdit12 || e == DBEdit14 || e == DBEdit15 || e == DBEdit17 ||
         e == DBEditFrete) &&
        (!e->Enabled() || e->ReadOnly()))
        return;
    const QString campo = e->DataField().toUpper();
    const double agora = V(campo.toLatin1().constData());
    const bool mudou = agora != m_valorEntrada.value(campo, agora);
    // The stock quantity follows the purchase quantity through the unit's conversion factor.
    if (e == DBEdit2 && vCalculaQtdeEstoque) {
        const QVariant fator = Valor(QStringLiteral("SELECT /*PRG #1757*/ erp_mat.f_fator_conversao_compra(:cod_material,:unidade) "
                                                    "FATOR_CONVERSAO FROM Dual"),
                                     {{QStringLiteral("cod_material"), F("CODIGO_MATERIAL")->AsLargeInt()},
                                      {QStringLiteral("unidade"), F("CODIGO_UNIDADE_MEDIDA")->AsString()}});
        F("QUANTIDADE_UND")->SetAsFloat(std::round((fator.isNull() ? 1.0 : fator.toDouble()) * V("QUANTIDADE_CONVERSAO") * 1000.0) /
                                        1000.0);
    }
    if (e == DBEdit17 && V("VALOR_DESCONTO_ITEM") != valorDescontoOld)
        configurarCampoDesconto(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt(), V("VALOR_DESCONTO_ITEM"), true);
    if (e == DBEdit2 || e == DBEdit3 || e == DBEdit12 || e == DBEdit17)
        Valor_Total_Item();
    if (e == DBEdit14 && NotaDetalhe->Estoque == 1)
        Valor_Unitario_Item();
    Valor_Total();
    Valor_Unitario();
    // Releases withdrawn, bases and values recomputed as the field asks.
    SaidaCampoTributo(campo, mudou);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCfopExit(TObject *)
{
    CFOP_new = F("CODIGO_NATUREZA_OPERACAO")->AsString();
    // The DIFAL tab follows the CFOP whatever the exit decides.
    struct TAbaDifal {
        TF_Nota_Entrada_Detalhe_Item_Novo *f;
        ~TAbaDifal() { f->HabilitaAbaDifal(); }
    } abaDifal{this};
    if (!EmEdicao() || CFOP_new.isEmpty())
        return;
    if (!Paraguai() && !ValidaCFOPEntrada(CFOP_new.toLongLong())) {
        DBEditCfop->SetFocus();
        Abort();
    }
    // The CFOP's kind must suit the invoice's states: within the state, from another, from abroad.
    {
        TQuery n;
        n.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ tipo_natureza, descricao FROM erp_mat.natureza_operacao WHERE "
                                     "codigo_natureza_operacao::text = :C ORDER BY operacao LIMIT 1"));
        n.ParamByName(QStringLiteral("C"))->SetAsString(CFOP_new);
        n.Open();
        if (n.IsEmpty()) {
            MessageDlg(QStringLiteral("CFOP inexistente !"), mtError, {mbOK});
            DBEditCfop->SetFocus();
            Abort();
        }
        if (!Paraguai()) {
            const QString recusa = RecusaCfopPelosEstados(n.Fields[0]->AsString());
            if (!recusa.isEmpty()) {
                MessageDlg(recusa, mtError, {mbOK});
                DBEditCfop->SetFocus();
                Abort();
            }
        }
        if (H("EH_FRETE")->AsInteger() != 1)
            if (TField *d = NotaDetalhe->Q_Item_Entrada.FindField(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")))
                d->SetAsVariant(n.Fields[1]->Value());
    }
    if (Paraguai())
        return;
    // The CFOP must name its PIS/COFINS credit base and type; their defaults replace the item's when
    // the CFOP changed (a base or type chosen by hand stays otherwise).
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ x.base, b.descricao AS descricao_base, x.tipo, t.descricao AS descricao_tipo FROM (SELECT "
            "(SELECT min(codigo_base_credito) FROM erp_fis.base_credito_cfop WHERE codigo_natureza_operacao = :C) AS base, "
            "(SELECT min(codigo_tipo_credito) FROM erp_fis.tipo_credito_cfop WHERE codigo_natureza_operacao = :C) AS tipo) x "
            "LEFT JOIN erp_fis.base_credito_pis_cofins b ON b.codigo_credito = x.base LEFT JOIN erp_fis.tipo_credito_pis_cofins t "
            "ON t.codigo_credito = x.tipo"));
        q.ParamByName(QStringLiteral("C"))->SetAsLargeInt(CFOP_new.toLongLong());
        q.Open();
        if (q.Fields[0]->IsNull() || q.Fields[2]->IsNull()) {
            for (const char *c : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO"})
                F(c)->Clear();
            MessageDlg(QStringLiteral("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de "
                                      "Operação, para o CFOP ") +
                           CFOP_new + QStringLiteral("! Por favor, verifique!"),
                       mtError, {mbOK});
            DBEditCfop->SetFocus();
            Abort();
        }
        if ((CFOP_new != Cfop_Old || F("CODIGO_BASE_CREDITO")->IsNull()) && DBEditBaseCredito->Enabled()) {
            F("CODIGO_BASE_CREDITO")->SetAsVariant(q.Fields[0]->Value());
            F("DESCRICAO_BASE_CREDITO")->SetAsVariant(q.Fields[1]->Value());
        }
        if ((CFOP_new != Cfop_Old || F("CODIGO_TIPO_CREDITO")->IsNull()) && DBEditTipoCredito->Enabled()) {
            F("CODIGO_TIPO_CREDITO")->SetAsVariant(q.Fields[2]->Value());
            F("DESCRICAO_TIPO_CREDITO")->SetAsVariant(q.Fields[3]->Value());
        }
    }
    Cfop_Old = CFOP_new;
    Valor_Unitario();
    VerificaSituacaoItem(false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SituacaoExit(TObject *Sender)
{
    if (!EmEdicao())
        return;
    auto *e = qobject_cast<TDBEdit *>(static_cast<QObject *>(Sender));
    const QString cst = e->Field()->AsString();
    if (cst.isEmpty()) {
        MostraDescricoesSituacao();
        return;
    }
    auto cat = [&](const char *c) {
        return Q_Categoria.Active() && !Q_Categoria.IsEmpty() ? Q_Categoria.FieldByName(QString::fromLatin1(c))->AsInteger() : 0;
    };
    // A refused code keeps the focus in its page, unless the company works with IVA.
    auto recusa = [&](TTabSheet *pagina) {
        if (Paraguai())
            return;
        PageControl4->SetActivePage(pagina);
        e->SetFocus();
        Abort();
    };
    const int regime = cat("POSSUI_REGIME_ESPECIAL");
    if (e == DBEditSituacao) {
        const QString antes = sit_trib_Old;
        sit_trib_New = cst;
        const bool mudou = sit_trib_New != antes;
        if (mudou)
            RetiraLiberacoes(erp::incoming::LibIcms);
        if ((cat("NOTA_TRANSFERENCIA_ICMS") == 1 || regime == 1) && cst == QLatin1String("090")) {
            if (!vImpostoEntradaAutomatico) {
                vHabilitaCheck = true;
                DBEdit4->SetEnabled(true);
                DBEditBaseIcms->SetEnabled(true);
            }
        } else if (!ValidaSituacaoTributariaICMS(cst, false, *DBEdit4, NotaDetalhe->NFE_transferenciaICMS, *DBEditValorIcms,
                                                 chkLiberadoICMS, H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsString(), regime)) {
            vHabilitaCheck = false;
            recusa(tsICMS);
        }
        HabilitaCamposDesoneracao(regime);
        bool numero = false;
        const int tipo = Valor(QStringLiteral("SELECT /*PRG #1757*/ codigo_tipo_tributacao FROM erp_fis.situacao_tributaria WHERE "
                                              "codigo_situacao_tributaria = :C"),
                               {{QStringLiteral("C"), cst}})
                             .toString()
                             .toInt(&numero);
        V_CodigoTipoTributacao = numero ? tipo : 0;
        AjustaObservacaoLivros(antes, sit_trib_New, !vHabilitaCheck);
        if (mudou)
            F("VALOR_ICMS_DESTACADO_NFE")->SetAsFloat(0);
        SaidaCampoTributo(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), false);
        Valor_Unitario();
        CalculaDiferencialItem();
        HabilitaIcmsDestacadoNfe(V_CodigoTipoTributacao);
        if (mudou && FornecedorLiminarExcluiIcmsPisCofins(H("CODIGO_FORNECEDOR")->AsFloat()) == 1)
            verifica_situacao(cst, F("SITUACAO_TRIBUTARIA_IPI")->AsString(), F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false,
                              false, false, false, true, false, F("LIBERADO_VALOR_PIS_NFE")->AsInteger() != 1,
                              F("LIBERADO_VALOR_COFINS_NFE")->AsInteger() != 1, false, false);
        if (mudou)
            AplicaDesoneracaoICMS();
    } else if (e == DBEditSituacaoIPI) {
        sitTribIPINew = cst;
        const bool mudou = sitTribIPINew != sitTribIPIOld;
        if (!ValidaSituacaoTributariaIPI(cst, false, *DBEdit5, *DBEditValorIpiNfe, chkLiberadoIPI))
            recusa(tsIPI);
        SaidaCampoTributo(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"), mudou);
    } else {
        sit_trib_pis_cofins_new = cst;
        const bool mudou = sit_trib_pis_cofins_new != sit_trib_pis_cofins_old;
        if (!ValidaSituacaoTributariaPISCOFINS(cst, false, *DBEditAliquotaPis, *DBEditValorPis, *DBEditAliquotaCofins,
                                               *DBEditValorCofins, chkLiberadoPIS, chkLiberadoCOFINS))
            recusa(tsPISCOFINS);
        DefaultsSituacaoPisCofins(mudou);
        SaidaCampoTributo(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"), mudou);
    }
    MostraDescricoesSituacao();
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(qint64 sequencialItem, double descontoItem, bool gravar)
{
    TQuery &nota = NotaDetalhe->Lista->Q_Nota_Entrada;
    const double soma =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(sum(coalesce(valor_desconto_item, 0)), 0) FROM erp_mat.item_entrada "
                             "WHERE sequencial_nota_entrada = :N AND sequencial_item_entrada <> :I"),
              {{QStringLiteral("N"), H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()}, {QStringLiteral("I"), sequencialItem}})
            .toDouble() +
        descontoItem;
    TDBEdit *edit = NotaDetalhe->DBEdit_Descontos;
    const bool eraSoma = !edit->isEnabled();
    const bool livre = std::abs(soma) < 0.005;
    edit->setEnabled(livre);
    edit->SetColor(livre ? clWindow : clMenu);
    // The invoice discount becomes the items' sum; a discount typed for the whole invoice while no
    // item has one is kept (it is not the sum of nothing).
    if (gravar && (!livre || eraSoma)) {
        if (nota.State() == dsBrowse)
            nota.Edit();
        H("DESCONTOS")->SetAsFloat(ParaCentavos(soma));
    }
    return livre;
}
