// The incoming item editor's rate difference (DIFAL) and the ICMS ST it calculates: the company's
// automatic marking, the item's difference and its sharing, and the ST groups shown.
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "CalculoImpostosEntrada.h"
#include "ComCtrls.h"
#include "ConsultaItemEntrada.h"
#include "DBCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Format.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

using item_entrada::Valor;  // the first column of the first row, Null when none

bool TF_Nota_Entrada_Detalhe_Item_Novo::EmpresaMarcaDifalAutomatico(int empresa)
{
    return LidoNaAbertura(QStringLiteral("marcar_auto_nota_entrada_difal/%1").arg(empresa), [empresa] {
               return Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(marcar_auto_nota_entrada_difal, 0) AS "
                                           "marcar_auto_nota_entrada_difal FROM erp_mat.parametro_materiais WHERE codigo_empresa = :E"),
                            {{QStringLiteral("E"), empresa}});
           })
               .toInt() > 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaAliquotaDiferencial()
{
    if (!NotaAberta() || !EmEdicao())
        return;
    F("DIFERENCIAL_ALIQUOTA")->SetAsFloat(
        erp::incoming::CalculaDiferencialAliquota(V("ALIQUOTA_ICMS_INTERNO"), V("ALIQUOTA_ESTADO_ORIGEM")));
    MarcaCreditoDiferencialAuto();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaCreditoDiferencialAuto()
{
    if (!NotaAberta() || !EmEdicao())
        return;
    const int marca = erp::incoming::MarcaCreditoDiferencial(EmpresaMarcaDifalAutomatico(H("CODIGO_EMPRESA")->AsInteger()),
                                                             V("DIFERENCIAL_ALIQUOTA"))
                          ? 1
                          : 0;
    F("CREDITA_DIFERENCIAL_ALIQUOTA")->SetAsInteger(marca);
    Valor_Unitario();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDiferencialItem()
{
    using namespace erp::incoming;
    QString forma = F("FORMA_CALCULO_DIFAL")->AsString();
    if (NotaDetalhe->solicita_boletim_ocorrencia != 1) {
        auto h = [&](const char *c) {
            TField *f = NotaDetalhe->Lista->Q_Nota_Entrada.FindField(QString::fromLatin1(c));
            return f ? f->AsFloat() : 0.0;
        };
        ItemFormaDifal item;
        item.cst = F("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
        item.ufOrigem = H("UF_CLIENTE_FORNECEDOR")->AsString();
        item.ufDestino = H("UF_EMPRESA")->AsString();
        item.dataEntrada = DateTimeToQDate(H("DATA_ENTRADA")->AsDateTime());
        item.cfop = F("CODIGO_NATUREZA_OPERACAO")->AsString().toDouble();
        item.idClassificacaoFiscal = V("ID_CLASSIFICACAO_FISCAL");
        item.enquadramentoEstabelecimento = h("ENQUADRAMENTO");
        item.naturezaEstabelecimento = h("NATUREZA_ESTABELECIMENTO");
        item.categoriaEntrada = H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsFloat();
        item.automatico = vImpostoEntradaAutomatico;
        const qint64 fornecedor = H("CODIGO_FORNECEDOR")->AsLargeInt();
        // Invalid when the supplier has no row.
        const QVariant formaFornecedor = LidoNaAbertura(QStringLiteral("forma_calculo_difal/%1").arg(fornecedor), [fornecedor] {
            TQuery f;
            f.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ forma_calculo_difal FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"));
            f.ParamByName(QStringLiteral("F"))->SetAsLargeInt(fornecedor);
            f.Open();
            return f.IsEmpty() ? QVariant() : QVariant(f.Fields[0]->AsString());
        });
        if (formaFornecedor.isValid())
            item.formaFornecedor = formaFornecedor.toString();
        QVector<RegraFormaDifal> regras;
        if (item.automatico) {
            TQuery r;
            r.SQL.SetText(QStringLiteral(
                "SELECT /*PRG #1757*/ id_parametro_imp_ent_icms, difal_forma_calculo, coalesce(natureza_estabelecimento, 0), "
                "coalesce(enquadramento_estabelecimento, 0), coalesce(id_classificacao_fiscal, 0), "
                "coalesce(codigo_natureza_operacao, 0), codigo_situacao_tributaria, data_inicial, data_final, uf_origem, "
                "uf_destino, sequencial_categoria_entrada FROM erp_fis.parametro_imp_ent_icms WHERE "
                "sequencial_categoria_entrada = :C AND difal_forma_calculo IS NOT NULL"));
            r.ParamByName(QStringLiteral("C"))->SetAsInteger(H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
            r.Open();
            for (r.First(); !r.Eof(); r.Next()) {
                RegraFormaDifal g;
                g.id = r.Fields[0]->AsLargeInt();
                g.forma = r.Fields[1]->AsString();
                g.naturezaEstabelecimento = r.Fields[2]->AsFloat();
                g.enquadramentoEstabelecimento = r.Fields[3]->AsFloat();
                g.idClassificacaoFiscal = r.Fields[4]->AsFloat();
                g.cfop = r.Fields[5]->AsFloat();
                g.cst = r.Fields[6]->AsString();
                if (!r.Fields[7]->IsNull())
                    g.dataInicial = DateTimeToQDate(r.Fields[7]->AsDateTime());
                if (!r.Fields[8]->IsNull())
                    g.dataFinal = DateTimeToQDate(r.Fields[8]->AsDateTime());
                g.ufOrigem = r.Fields[9]->AsString();
                g.ufDestino = r.Fields[10]->AsString();
                g.categoriaEntrada = r.Fields[11]->AsFloat();
                regras << g;
            }
        }
        forma = BuscaFormaCalculoDifal(item, regras);
        F("FORMA_CALCULO_DIFAL")->SetAsString(forma);
    }
    if (V("VALOR_MERCADORIA") > 0) {
        double valor = 0, base = 0;
        CalculaBaseValorDifal(forma, valor, base, V("BASE_CALCULO_ICMS"), V("DIFERENCIAL_ALIQUOTA"), V("ALIQUOTA_ESTADO_ORIGEM"),
                              V("ALIQUOTA_ICMS_INTERNO"), F("LIBERA_BASE_DIF_ALIQUOTA")->AsInteger() == 1 ? 1 : 0,
                              V("BASE_DIFERENCIAL_ALIQUOTA"));
        F("VALOR_DIFERENCIAL_ALIQUOTA")->SetAsFloat(valor);
        F("BASE_DIFERENCIAL_ALIQUOTA")->SetAsFloat(base);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaIcmsStCalculado()
{
    if (!EmEdicao() || V("MARGEM_ICMS_ST") <= 0) {
        lbIcmsStCalculado->SetCaption(QString());
        return;
    }
    erp::incoming::TIcmsStEntrada s;
    s.mercadoria = V("VALOR_MERCADORIA");
    s.ipi = V("VALOR_IPI");
    s.frete = V("VALOR_FRETE");
    s.despesas = V("DESPESAS_ACESSORIAS");
    s.desconto = F("NAO_CONSIDERA_DESCONTO")->AsInteger() == 1 ? 0 : V("DESCONTO_NOTA");
    s.margem = V("MARGEM_ICMS_ST");
    s.reducao = V("ALIQUOTA_REDUCAO_ICMS_ST");
    s.aliquotaInterna = V("ALIQUOTA_ICMS_ST");
    s.aliquotaIcms = V("ICMS");
    s.icmsProprio = V("VALOR_ICMS_NFE");
    s.interestadual = H("UF_EMPRESA")->AsString().trimmed() != H("UF_CLIENTE_FORNECEDOR")->AsString().trimmed();
    s.valorDocumento = V("VALOR_ICMS_ST");
    erp::incoming::CalculaIcmsStEntrada(s);
    const QString mascara = QStringLiteral("#,##0.00");
    lbIcmsStCalculado->SetCaption(QStringLiteral("ICMS ST calculado: %1 (base %2) - diferença da nota: %3")
                                      .arg(FormatFloat(mascara, s.valor), FormatFloat(mascara, s.base),
                                           FormatFloat(mascara, s.diferenca)));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaGruposST(bool substituicao)
{
    for (TDBEdit *e : {DBEditBaseSt, DBEditValorSt})
        e->SetEnabled(substituicao);
    if (!vImpostoEntradaAutomatico)
        for (TDBEdit *e : {DBEditAliquotaSt, DBEditReducaoSt})
            e->SetEnabled(substituicao);
    const auto retido = {DBEditBaseStRetido, DBEditAliquotaStRetido, DBEditReducaoStRetido};
    if (substituicao) {
        // The ST credited: nothing of it withheld.
        gbSemAproveitamentoST->setEnabled(false);
        DBLCBFormatoICMSST->SetEnabled(false);
        for (TDBEdit *e : retido)
            e->SetEnabled(false);
        DbEdtValorSAproveitamentoICMSST->SetEnabled(false);
        F("FORMATO_ICMS_ST_RETIDO")->Clear();
        for (const char *c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
            F(c)->SetAsFloat(0);
        return;
    }
    gbAproveitamentoST->setEnabled(true);
    for (const char *c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
        F(c)->SetAsFloat(0);
    gbSemAproveitamentoST->setEnabled(true);
    DBLCBFormatoICMSST->SetEnabled(true);
    const int formato = F("FORMATO_ICMS_ST_RETIDO")->AsInteger();
    const bool retem = !F("FORMATO_ICMS_ST_RETIDO")->IsNull() && (formato == 1 || formato == 2);
    for (TDBEdit *e : retido)
        e->SetEnabled(retem);
    DbEdtValorSAproveitamentoICMSST->SetEnabled(retem);
    if (retem && V("VALOR_ICMS_ST_RETIDO") == 0)
        F("VALOR_ICMS_ST")->SetAsFloat(0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBLCBFormatoICMSSTCloseUp()
{
    if (!EmEdicao())
        return;
    verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, false, false, false, false, false, false, false,
                      false, false);
    DbEdtValorSAproveitamentoICMSSTExit();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DbEdtValorSAproveitamentoICMSSTExit()
{
    if (!EmEdicao())
        return;
    const int formato = F("FORMATO_ICMS_ST_RETIDO")->AsInteger();
    if (!F("FORMATO_ICMS_ST_RETIDO")->IsNull() && (formato == 1 || formato == 2))
        F("VALOR_ICMS_ST")->SetAsFloat(V("VALOR_ICMS_ST_RETIDO"));
    Valor_Total();
    Valor_Unitario();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaAbaDifal()
{
    const bool aba = erp::incoming::CfopComAbaDifal(F("CODIGO_NATUREZA_OPERACAO")->AsString());
    tbDifal->SetTabVisible(aba && !Paraguai());
    tbDifal->setEnabled(aba);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDifalPartilha()
{
    if (!EmEdicao())
        return;
    // The calculation form is brought up to date first (and kept on the item).
    const QString formaAntes = F("FORMA_CALCULO_DIFAL")->AsString();
    CalculaDiferencialItem();
    erp::incoming::DifalPartilha d;
    d.forma = NotaDetalhe->solicita_boletim_ocorrencia == 1 ? formaAntes : F("FORMA_CALCULO_DIFAL")->AsString();
    d.baseCalculoIcms = V("BASE_CALCULO_ICMS");
    d.valorMercadoria = V("VALOR_MERCADORIA");
    d.aliquotaDestino = V("DIFAL_ALIQUOTA_ICMS_DESTINO");
    d.aliquotaInterestadual = V("DIFAL_ALIQUOTA_INTERESTADUAL");
    d.reducaoDestino = V("DIFAL_ALIQUOTA_REDUCAO_DESTINO");
    d.percentualPartilha = V("DIFAL_PERCENTUAL_PARTILHA");
    d.percentualPobreza = V("DIFAL_PERCENTUAL_POBREZA");
    d.baseDestino = V("DIFAL_BASE_ICMS_DESTINO");
    d.valorIcmsInicio = V("DIFAL_VALOR_ICMS_INICIO");
    d.valorIcmsDestino = V("DIFAL_VALOR_ICMS_DESTINO");
    d.valorCombatePobreza = V("DIFAL_VALOR_COMBATE_POBREZA");
    erp::incoming::CalculaDifalPartilha(d);
    F("FORMA_CALCULO_DIFAL")->SetAsString(d.forma);
    F("DIFAL_PERCENTUAL_PARTILHA")->SetAsFloat(d.percentualPartilha);
    F("DIFAL_PERCENTUAL_POBREZA")->SetAsFloat(d.percentualPobreza);
    F("DIFAL_BASE_ICMS_DESTINO")->SetAsFloat(d.baseDestino);
    F("DIFAL_VALOR_ICMS_INICIO")->SetAsFloat(d.valorIcmsInicio);
    F("DIFAL_VALOR_ICMS_DESTINO")->SetAsFloat(d.valorIcmsDestino);
    F("DIFAL_VALOR_COMBATE_POBREZA")->SetAsFloat(d.valorCombatePobreza);
    if (d.avisoAliquotaDestino) {
        MessageDlg(QStringLiteral("A Alíquota UF Término não foi informada.\r\nPor Favor Verifique!"), mtWarning, {mbOK});
        if (edtDifaAliquotaUFDestino->isVisible() && edtDifaAliquotaUFDestino->isEnabled())
            edtDifaAliquotaUFDestino->SetFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaDiferencialItem()
{
    if (!NotaAberta() || !EmEdicao())
        return;
    for (const char *c : {"CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA"})
        if (F(c)->AsString().trimmed().isEmpty())
            return;
    CalculaDiferencialItem();
}
