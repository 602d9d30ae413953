// The incoming item editor's opening: what showing the form does, the pages and fields it shows for
// the item and the invoice, and the direct-application check.
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "ConsultaItemEntrada.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "EditorItemEntradaComum.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_NotaEntradaRotinas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include <QGuiApplication>
#include <QScreen>

using item_entrada::Valor;  // the first column of the first row, Null when none
using item_entrada::TAjustandoPaginas;

QVariant TF_Nota_Entrada_Detalhe_Item_Novo::LidoNaAbertura(const QString &chave, const std::function<QVariant()> &le)
{
    if (m_abrindo == 0)
        return le();
    const auto it = m_lidosAbertura.constFind(chave);
    if (it != m_lidosAbertura.cend())
        return *it;
    const QVariant v = le();
    m_lidosAbertura.insert(chave, v);
    return v;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::FormShow(TObject *Sender)
{
    m_lidosAbertura.clear();
    TAjustandoPaginas abrindo(m_abrindo);
    TAjustandoPaginas ajustando(m_ajustandoPaginas);
    TF_DetailGrid2::FormShow(Sender);
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    Q_FormatoICMSSTRetido.Close();
    Q_FormatoICMSSTRetido.Open();
    executaVerificaSituacao = false;
    vCalculaQtdeEstoque = true;
    V_CodigoTipoTributacao = V_Diferimento = V_CodigoTipoReducao = 0;
    V_CodigoSituacaoTributaria.clear();
    const QString situacao = H("SITUACAO")->AsString();
    const bool fechada = situacao == QLatin1String("F") || situacao == QLatin1String("O");
    // Editing by the invoice's state: an imported invoice keeps what its document said.
    if (!QStringList({"C", "F", "O", "R"}).contains(situacao)) {
        if (H("IMPORTADA")->AsInteger() == 1) {
            HabilitaEdicao(pnlCodigo, false);
            HabilitaEdicao(pnlValores, false);
            for (QWidget *w : std::initializer_list<QWidget *>{DBLookupComboBox1, DBEditQuantidadeCaixa, DBEdit15})
                HabilitaEdicao(w, true);
        } else {
            for (QWidget *w : std::initializer_list<QWidget *>{pnlCodigo, pnlValores, gbTributacao, PageControl1})
                HabilitaEdicao(w, true);
        }
    }
    // The company's country: IVA instead of the Brazilian taxes.
    const bool iva = Paraguai();
    for (TDBCheckBox *c : {cbIcms, cbIpi, cbPis, cbCofins, CBICMSST, cbDif})
        c->SetVisible(!iva);
    for (TTabSheet *t : {tsICMS, tsICMSST, tsIPI, tsPISCOFINS, tsISS})
        t->SetTabVisible(!iva);
    if (iva)
        tbDifal->SetTabVisible(false);
    tsIVA->SetTabVisible(iva);
    // Both halves of every marker take the field's value.
    ReleMarcadores();
    MostraDescricoesSituacao();
    quantidade_new = quantidade_Old;
    valor_unitario_new = valor_unitario_Old;
    desconto_New = desconto_Old;
    valorDescontoNew = valorDescontoOld;
    valor_total_New = valor_total_Old;
    valor_ipi_New = valor_ipi_Old;
    base_New = base_Old;
    aliq_New = aliq_Old;
    aliq_red_New = aliq_red_Old;
    aliq_IPI_New = aliq_IPI_Old;
    aliq_pis_new = aliq_pis_old;
    aliq_cofins_new = aliq_cofins_old;
    aliq_iss_new = aliq_iss_old;
    sit_trib_New = sit_trib_Old;
    sitTribIPINew = sitTribIPIOld;
    sit_trib_pis_cofins_new = sit_trib_pis_cofins_old;
    Custo_medio_unit_old = Custo_medio_unit_new = V("VALOR_UNITARIO");
    V_CodigoTipoTributacao = F("CODIGO_SITUACAO_TRIBUTARIA")->IsNull() ? -1 : F("CODIGO_TIPO_TRIBUTACAO")->AsInteger();
    executaVerificaSituacao = true;
    Q_Categoria.Close();
    Q_Categoria.ParamByName(QStringLiteral("categoria"))->SetAsInteger(H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
    Q_Categoria.Open();
    auto cat = [&](const char *c) { return Q_Categoria.IsEmpty() ? 0 : Q_Categoria.FieldByName(QString::fromLatin1(c))->AsInteger(); };
    controle_patrimonial = cat("CONTROLE_PATRIMONIAL");
    vOperacaoControlePatrimonial =
        Q_Categoria.IsEmpty() ? QString() : Q_Categoria.FieldByName(QStringLiteral("OPERACAO_CONTROLE_PATRIMONIAL"))->AsString();
    HabilitaCamposDesoneracao(cat("POSSUI_REGIME_ESPECIAL"));
    aliq_Desoneracao_Old = aliq_Desoneracao_New = V("ALIQUOTA_DESONERACAO");
    if (item.State() == dsEdit)
        verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                          F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, false, false, false, false, false, false,
                          false, false, false);
    Cfop_Old = CFOP_new = F("CODIGO_NATUREZA_OPERACAO")->AsString();
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    const bool novoItem = item.State() == dsInsert;
    cbAplicacaoDireta->SetEnabled(item.State() != dsEdit || cbAplicacaoDireta->Enabled());
    DBEdit1->SetEnabled(true);
    // The warehouse of a stored item stays; a return bulletin decides its own.
    if (NotaDetalhe->solicita_boletim_ocorrencia == 0) {
        DBEdit11->SetEnabled(novoItem);
        b_almoxarifado->SetEnabled(novoItem);
        DBEdit11->SetColor(novoItem ? clWindow : clBtnFace);
    }
    // Value-only items: an invoice that moves no stock and delivers no purchase order.
    const bool comOrdem =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = :N LIMIT 1"),
              {{QStringLiteral("N"), H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()}})
            .isValid();
    const bool soValor = NotaDetalhe->Estoque == 0 && !comOrdem;
    for (TDBEdit *e : {DBEditQuantidadeCaixa, DBEdit2, DBEdit3, DBEdit12, DBEdit17}) {
        e->SetEnabled(!soValor);
        e->SetColor(soValor ? clBtnFace : clWindow);
    }
    // A discount is given either for the whole invoice or per item.
    const bool descontoNota = NotaDetalhe->DBEdit_Descontos->isEnabled() && H("DESCONTOS")->AsFloat() != 0;
    for (TDBEdit *e : {DBEdit12, DBEdit17}) {
        const bool livre = !soValor && !descontoNota;
        e->SetEnabled(livre);
        e->SetColor(livre ? clWindow : clBtnFace);
    }
    if (soValor && EmEdicao() && !fechada)
        for (const char *c : {"QUANTIDADE_CAIXA", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "VALOR_UNITARIO_ITEM",
                              "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM"})
            F(c)->SetAsFloat(0);
    if (EmEdicao() && !fechada && F("UTILIZACAO")->AsString().isEmpty())
        F("UTILIZACAO")->SetAsString(QStringLiteral("C"));
    Q_Unidade.Close();
    Q_Unidade.ParamByName(QStringLiteral("material"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
    Q_Unidade.Open();
    Novo = false;
    // Lower pages.
    TabSheet2->SetTabVisible(cat("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") != 0 || F("APLICACAO_DIRETA")->AsInteger() == 1);
    if (TabSheet2->TabVisible())
        TabSheet2Show();
    TabLoteValidade->SetTabVisible(F("UTILIZA_LOTE_VALIDADE")->AsString() == QLatin1String("S") &&
                                   H("TRANSFERENCIA")->AsInteger() == 0 && !QStringList({"C", "R", "O"}).contains(situacao));
    AjustaPaginaPatrimonio();
    ClickAdiciona = false;
    AbreLotes();
    // The import declaration's descriptions and additions; the intermediary's fields by its type.
    {
        TQuery x;
        x.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ nome FROM erp_ven.entidade WHERE id_entidade = :E"));
        x.ParamByName(QStringLiteral("E"))->SetAsLargeInt(F("IMPORT_ID_ENTIDADE_INTER")->AsLargeInt());
        x.Open();
        DBIntermediador->SetText(F("IMPORT_ID_ENTIDADE_INTER")->AsString());
        DBTxtIntermediador->SetCaption(x.IsEmpty() ? QString() : x.Fields[0]->AsString());
        const int tipo = F("IMPORT_TIPO_INTERMEDIADOR")->AsInteger();
        for (QWidget *w : std::initializer_list<QWidget *>{lbIntermediador, DBIntermediador, b_Intermediador, DBTxtIntermediador})
            w->setVisible(tipo == 2 || tipo == 3);
        const bool maritima = F("TPVIA_TRANSPORTE_INTERMEDIARIO")->AsInteger() == 1;
        lbValorAdicionalRenovacao->setVisible(maritima);
        DBEValorAdicionalRenovacao->setVisible(maritima);
    }
    Q_Adicao.Close();
    Q_Adicao.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetAsLargeInt(F("SEQUENCIAL_ITEM_ENTRADA")->AsLargeInt());
    Q_Adicao.Open();
    lbUfDesembaraco->SetCaption(
        F("UF_DESEMBARACO")->IsNull()
            ? QString()
            : RetornaCampo(QStringLiteral("erp_mat.estado"), QStringLiteral("nome"), QStringLiteral("uf"),
                           F("UF_DESEMBARACO")->AsString(), QStringLiteral("uf <> :EX"), {{QStringLiteral("EX"), QStringLiteral("EX")}})
                  .toString());
    {
        TQuery x;
        x.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ codigo_fornecedor, razao_social FROM erp_mat.fornecedor WHERE id_entidade = :E "
                                     "ORDER BY codigo_fornecedor LIMIT 1"));
        x.ParamByName(QStringLiteral("E"))->SetAsLargeInt(F("ID_ENTIDADE_EXPORTADOR")->AsLargeInt());
        x.Open();
        DBEdtExportador->SetText(x.IsEmpty() ? QString() : x.Fields[0]->AsString());
        DBTxtEsportador->SetCaption(x.IsEmpty() ? QString() : x.Fields[1]->AsString());
    }
    TS_Importacao->SetTabVisible(cat("IMPORTACAO") == 1);
    const bool caixas = cat("UTILIZA_QUANTIDADE_CAIXA") == 1;
    lbQuantidadeCaixa->SetVisible(caixas);
    DBEditQuantidadeCaixa->SetVisible(caixas);
    // The details memo of a stored item is typed only for a service.
    if (item.State() == dsEdit) {
        const bool servico = Valor(QStringLiteral("SELECT /*PRG #1757*/ tipo_material FROM erp_mat.material WHERE codigo_material = :M"),
                                   {{QStringLiteral("M"), F("CODIGO_MATERIAL")->AsLargeInt()}})
                                 .toString() == QLatin1String("S");
        DBMemoDetalhes->SetEnabled(servico);
        DBMemoDetalhes->SetColor(servico ? clWindow : clBtnFace);
    }
    VerificaAplicacaoDireta();
    gbTributacao->SetVisible(H("CODIGO_PAIS")->AsInteger() == 55 || iva);
    PageControl4->SetActivePage(iva ? tsIVA : tsICMS);
    if (TabSheet2->TabVisible())
        PageControl1->SetActivePage(TabSheet2);
    // A closed invoice is only looked at.
    if (fechada) {
        for (QWidget *w : std::initializer_list<QWidget *>{pnlCodigo, pnlValores, gbTributacao, PageControl1})
            HabilitaEdicao(w, false);
    }
    B_Novo->SetEnabled(!fechada);
    B_Grava->SetEnabled(!fechada);
    Novo1->SetEnabled(!fechada);
    Grava1->SetEnabled(!fechada);
    vImpostoEntradaAutomatico = VerificaImpostoEntradaAutomatico();
    HabilitaAbaDifal();
    // The retention: totals, its switch and the two release switches by it.
    pgctrlPrevidRetencoes->SetActivePage(tbPrincipal);
    const bool retencao = F("PREV_POSSUI_CONTRIBUICAO")->AsInteger() == 1;
    if (EmEdicao() && !fechada)
        TotalizaRetencaoPrevidencia();
    HabilitaPrevidencia(retencao && !fechada);
    chkLiberaRetencaoPrincipal->SetEnabled(retencao && !fechada);
    chkLiberaRetencaoAdicional->SetEnabled(retencao && !fechada);
    nota_entrada::AplicaValorLiberado(*edtPrincipalRetApurada, F("LIBERA_RETENCAO_PRINCIPAL")->AsInteger() == 1);
    nota_entrada::AplicaValorLiberado(*edtAdicionalApurada, F("LIBERA_RETENCAO_ADICIONAL")->AsInteger() == 1);
    txtTipoImposto->SetCaption(Valor(QStringLiteral("SELECT /*PRG #1757*/ descricao FROM erp_fis.tipo_imposto WHERE tipo_imposto = :T"),
                                     {{QStringLiteral("T"), F("CODIGO_TIPO_IMPOSTO")->AsInteger()}})
                                   .toString());
    txtTipoServico->SetCaption(F("CODIGO_TIPO_SERVICO")->IsNull()
                                   ? QString()
                                   : RetornaCampo(QStringLiteral("erp_fis.v_reinf_classificacao_servicos"),
                                                  QStringLiteral("descricao"), QStringLiteral("codigo"),
                                                  F("CODIGO_TIPO_SERVICO")->AsString())
                                         .toString());
    // The DIF value is computed, never typed; the rate follows the two rates.
    DBEditValorDif->SetEnabled(false);
    DBEditValorDif->SetColor(clBtnFace);
    nota_entrada::AplicaValorLiberado(*DBEditBaseDif, F("LIBERA_BASE_DIF_ALIQUOTA")->AsInteger() == 1);
    if (!fechada) {
        AtualizaAliquotaDiferencial();
        MarcaCreditoDiferencialAuto();
    }
    AbreCamposTributos();
    AjustaForm();
    m_icmsTravadoPelaFinalidade = m_ipiTravadoPelaFinalidade = false;
    AjustaCreditosPelaFinalidade();
    MostraRetidoPrevidencia();
    if (novoItem && DBEdit1->Enabled())
        DBEdit1->SetFocus();
    else if (DBEdit2->Enabled())
        DBEdit2->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaForm()
{
    TAjustandoPaginas ajustando(m_ajustandoPaginas);
    const bool inferior = TabSheet2->TabVisible() || TabLoteValidade->TabVisible() || TabSheet1->TabVisible() ||
                          TS_Importacao->TabVisible();
    PageControl1->SetVisible(inferior);
    resize(width(), inferior ? 742 : 515);
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect r = tela->availableGeometry();
    int x = std::max(0, this->x()), y = std::max(0, this->y());
    if (x + width() > r.width())
        x = std::max(0, r.width() - width());
    if (y + height() > r.height() - 30)
        y = std::max(0, r.height() - 30 - height());
    move(x, y);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaAplicacaoDireta()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ tipo_material, coalesce(aplicacao_direta, 0) AS aplicacao_direta "
                                 "FROM erp_mat.material WHERE codigo_material = :M"));
    q.ParamByName(QStringLiteral("M"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
    q.Open();
    if (q.IsEmpty())
        return;
    const QString tipo = q.FieldByName(QStringLiteral("TIPO_MATERIAL"))->AsString();
    if (tipo == QLatin1String("P") && F("APLICACAO_DIRETA")->AsInteger() == 1) {
        MessageDlg(QStringLiteral("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um produto e "
                                  "Aplicação Direta somente é permitido para Material e Serviço. Por favor verifique."),
                   mtError, {mbOK});
        if (EmEdicao())
            F("APLICACAO_DIRETA")->SetAsInteger(0);
        Abort();
    }
    if (tipo == QLatin1String("M") && EmEdicao()) {
        const bool ordemAprovada =
            Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = :N "
                                 "LIMIT 1"),
                  {{QStringLiteral("N"), H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()}})
                .isValid();
        if (!ordemAprovada) {
            if (q.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger() == 1) {
                F("APLICACAO_DIRETA")->SetAsInteger(1);
                cbAplicacaoDireta->SetEnabled(false);
            } else {
                cbAplicacaoDireta->SetEnabled(true);
            }
        }
    }
}
