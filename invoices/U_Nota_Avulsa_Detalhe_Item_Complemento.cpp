// TF_Nota_Avulsa_Detalhe_Item: the complementary invoice's tax page (its ICMS, ICMS-ST, IPI, PIS,
// COFINS, other taxes and DIFAL pages on the same line), the normal layout's PIS/COFINS page, the
// page changes and the typed values of a complementary line.
#include "U_Nota_Avulsa_Detalhe_Item.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Exceptions.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_Nota_Avulsa_Impostos.h"
#include "U_PesquisaGlobal.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const QString kBaseComoNaNota =
    QStringLiteral("Informe a base como ela vai na nota: já sem o ICMS e o FCP quando a empresa os exclui da base.");
}  // namespace

void TF_Nota_Avulsa_Detalhe_Item::MontaPaginaComplemento()
{
    TDataSource *ds = &NotaDetalhe->DS_Item_Servico;
    auto edit = [&](QWidget *pai, QGridLayout *g, const char *nome, const char *campo, const char *rotulo, int largura = 100) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(largura);
        const int l = g->rowCount();
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), l, 0);
        g->addWidget(e, l, 1);
        return e;
    };
    auto botao = [&](QWidget *pai, QGridLayout *g, TDBEdit *campo, const char *nome) {
        auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
        b->SetCaption(QStringLiteral("..."));
        int l = 0, c = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(campo), &l, &c, &rs, &cs);
        g->addWidget(b, l, 2);
        return b;
    };
    auto texto = [&](QWidget *pai, QGridLayout *g, TDBEdit *campo, const char *nome, const char *coluna) {
        auto *t = new TDBText(pai, QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(coluna));
        int l = 0, c = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(campo), &l, &c, &rs, &cs);
        g->addWidget(t, l, 3);
        return t;
    };
    auto pagina = [&](const char *nome, const char *titulo) {
        auto *p = new TTabSheet(pcImpostosComplemento, QString::fromLatin1(nome));
        p->SetCaption(QString::fromUtf8(titulo));
        auto *g = new QGridLayout(p);
        g->setColumnStretch(3, 1);
        return std::pair{p, g};
    };
    auto fecha = [](QGridLayout *g) { g->setRowStretch(g->rowCount(), 1); };

    TabSheetComplemento = new TTabSheet(PageControl1, QStringLiteral("TabSheetComplemento"));
    TabSheetComplemento->SetCaption(QStringLiteral("Impostos Complemento"));
    auto *raiz = new QGridLayout(TabSheetComplemento);
    pcImpostosComplemento = new TPageControl(TabSheetComplemento, QStringLiteral("pcImpostosComplemento"));
    raiz->addWidget(pcImpostosComplemento, 0, 0);

    {
        auto [p, g] = pagina("tsICMS", "ICMS");
        tsICMS = p;
        DBEdit46 = edit(p, g, "DBEdit46", "CODIGO_NATUREZA_OPERACAO", "Natureza Operação");
        B_CFOPComplemento = botao(p, g, DBEdit46, "B_CFOPComplemento");
        texto(p, g, DBEdit46, "DBTextNaturezaComplemento", "DESCRICAO_NATUREZA_OPERACAO");
        DBEdit47 = edit(p, g, "DBEdit47", "CODIGO_SITUACAO_TRIBUTARIA", "Situação Tributária ICMS", 60);
        SpeedButton8 = botao(p, g, DBEdit47, "SpeedButton8");
        texto(p, g, DBEdit47, "DBTextSituacaoComplemento", "DESCRICAO_SITUACAO_TRIBUTARIA");
        DBEdit21 = edit(p, g, "DBEdit21", "ICMS", "Alíquota ICMS", 80);
        DBEdit30 = edit(p, g, "DBEdit30", "REDUCAO_BASE_ICMS", "Redução Base ICMS", 80);
        DBEdit19 = edit(p, g, "DBEdit19", "BASE_CALCULO_ICMS", "Base Cálculo ICMS");
        DBEdit20 = edit(p, g, "DBEdit20", "VALOR_ICMS_NFE", "Valor ICMS");
        edtAliquotaDesoneracao = edit(p, g, "edtAliquotaDesoneracao", "ALIQUOTA_DESONERACAO", "Alíquota Desoneração", 80);
        lblAliquotaDesoneracaoComplemento = qobject_cast<QLabel *>(g->itemAtPosition(g->rowCount() - 1, 0)->widget());
        edtValorDesoneracao = edit(p, g, "edtValorDesoneracao", "VALOR_DESONERACAO", "Valor Desoneração");
        lblValorDesoneracaoComplemento = qobject_cast<QLabel *>(g->itemAtPosition(g->rowCount() - 1, 0)->widget());
        fecha(g);
    }
    {
        auto [p, g] = pagina("tsICMS_ST", "ICMS ST");
        tsICMS_ST = p;
        cxDBRadioGroup1 = new TDBRadioGroup(p, QStringLiteral("cxDBRadioGroup1"), QStringLiteral("Base ICMS calculada com Pauta"));
        cxDBRadioGroup1->Items->Add(QStringLiteral("Sim"));
        cxDBRadioGroup1->Items->Add(QString::fromUtf8("Não"));
        cxDBRadioGroup1->Values->Add(QStringLiteral("1"));
        cxDBRadioGroup1->Values->Add(QStringLiteral("3"));
        cxDBRadioGroup1->SetDataSource(ds);
        cxDBRadioGroup1->SetDataField(QStringLiteral("MODALIDADE_ICMS_ST"));
        g->addWidget(cxDBRadioGroup1, 0, 0, 1, 2);
        DBEdit22 = edit(p, g, "DBEdit22", "BASE_CALCULO_ICMS_ST", "Base Cálculo ICMS ST");
        DBEdit41 = edit(p, g, "DBEdit41", "ALIQUOTA_ICMS_ST", "Alíquota ICMS ST", 80);
        DBEdit42 = edit(p, g, "DBEdit42", "REDUCAO_BASE_ICMS_ST", "Redução Base ICMS ST", 80);
        DBEdit23 = edit(p, g, "DBEdit23", "VALOR_ICMS_ST", "Valor ICMS ST");
        fecha(g);
    }
    {
        auto [p, g] = pagina("tsIPI", "IPI");
        tsIPI = p;
        DBEdit48 = edit(p, g, "DBEdit48", "SITUACAO_TRIBUTARIA_IPI", "Situação Tributária IPI", 60);
        SpeedButton9 = botao(p, g, DBEdit48, "SpeedButton9");
        texto(p, g, DBEdit48, "DBTextSituacaoIPIComplemento", "DESCRICAO_SITUACAO_IPI");
        DBEdit38 = edit(p, g, "DBEdit38", "IPI", "Alíquota IPI", 80);
        DBEdit37 = edit(p, g, "DBEdit37", "BASE_CALCULO_IPI", "Base Cálculo IPI");
        DBEdit39 = edit(p, g, "DBEdit39", "IPI_VALOR", "Valor IPI");
        fecha(g);
    }
    {
        auto [p, g] = pagina("tsPIS", "PIS");
        tsPIS = p;
        DBEdit29 = edit(p, g, "DBEdit29", "SITUACAO_TRIBUTARIA_PIS", "Situação Tributária PIS", 60);
        b_situacao_pis = botao(p, g, DBEdit29, "b_situacao_pis");
        texto(p, g, DBEdit29, "DBTextSituacaoPISComplemento", "DESCRICAO_SITUACAO_PIS");
        DBEdit31 = edit(p, g, "DBEdit31", "BASE_CALCULO_PIS", "Base Cálculo PIS");
        DBEdit32 = edit(p, g, "DBEdit32", "ALIQUOTA_PERCENTUAL_PIS", "Alíquota PIS", 80);
        DBEdit33 = edit(p, g, "DBEdit33", "VALOR_PIS_NFE", "Valor PIS");
        g->addWidget(lbBasePisComplemento = new TLabel(p, QStringLiteral("lbBasePisComplemento"), kBaseComoNaNota), g->rowCount(),
                     0, 1, 4);
        fecha(g);
    }
    {
        auto [p, g] = pagina("tsCOFINS", "COFINS");
        tsCOFINS = p;
        DBEdit40 = edit(p, g, "DBEdit40", "SITUACAO_TRIBUTARIA_COFINS", "Situação Tributária COFINS", 60);
        b_situacao_cofins = botao(p, g, DBEdit40, "b_situacao_cofins");
        texto(p, g, DBEdit40, "DBTextSituacaoCOFINSComplemento", "DESCRICAO_SITUACAO_COFINS");
        DBEdit34 = edit(p, g, "DBEdit34", "BASE_CALCULO_COFINS", "Base Cálculo COFINS");
        DBEdit35 = edit(p, g, "DBEdit35", "ALIQUOTA_PERCENTUAL_COFINS", "Alíquota COFINS", 80);
        DBEdit36 = edit(p, g, "DBEdit36", "VALOR_COFINS_NFE", "Valor COFINS");
        g->addWidget(lbBaseCofinsComplemento = new TLabel(p, QStringLiteral("lbBaseCofinsComplemento"), kBaseComoNaNota),
                     g->rowCount(), 0, 1, 4);
        fecha(g);
    }
    {
        auto [p, g] = pagina("tsOutros", "Outros Impostos");
        tsOutros = p;
        DBEditINSSComplemento = edit(p, g, "DBEditINSSComplemento", "INSS", "INSS %", 80);
        DBEditIRRFComplemento = edit(p, g, "DBEditIRRFComplemento", "IRRF", "IRRF %", 80);
        fecha(g);
    }
    {
        auto [p, g] = pagina("TabSheetDifal", "DIFAL");
        TabSheetDifal = p;
        Db_BaseCalcUFTermino2 = edit(p, g, "Db_BaseCalcUFTermino2", "BASE_CALCULO_ICMS_UF_DESTINO", "Base Calc. UF Término");
        edit(p, g, "Db_AliquotaUFTermino2", "ALIQ_ICMS_INTERNA_UF_DESTINO", "Alíquota UF Término", 80);
        edit(p, g, "Db_AliquotaReducaoUFTermino2", "ALIQ_INT_REDUCAO_DEST_DIFAL", "Alíquota Redução UF Término", 80);
        edit(p, g, "Db_AliquotaInterestadual2", "ALIQUOTA_ICMS_INTER", "Alíquota InterEstadual", 80);
        edit(p, g, "Db_PercentualPartilha2", "PERCENTUAL_ICMS_INTER_PART", "Percentual Partilha", 80);
        edit(p, g, "Db_PercentualCombatePobreza2", "PERCENTUAL_COMBATE_POBREZA", "Percentual Combate Pobreza", 80);
        edit(p, g, "Db_ValorICMSInicio2", "VALOR_ICMS_INTER_UF_REM", "Valor ICMS Início");
        edit(p, g, "Db_ValorICMSTermino2", "VALOR_ICMS_INTER_UF_DESTINO", "Valor ICMS Término");
        edit(p, g, "Db_ValorCombatePobreza2", "VALOR_COMBATE_POBREZA", "Valor Combate Pobreza");
        btnCalculoDifal2 = new TSpeedButton(p, QStringLiteral("btnCalculoDifal2"));
        btnCalculoDifal2->SetCaption(QStringLiteral("Calcular"));
        g->addWidget(btnCalculoDifal2, g->rowCount(), 1);
        fecha(g);
    }
    TabSheetComplemento->SetTabVisible(false);

    // Handlers: the complement page's fields run the same exits as the normal page's twins.
    DBEdit46->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit15Exit);
    DBEdit46->SetLookupButton(B_CFOPComplemento);  // F3 only while the button is enabled
    B_CFOPComplemento->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::b_NaturezaOperacaoClick);
    DBEdit47->OnEnter = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoEnter);
    DBEdit47->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoExit);
    DBEdit47->SetLookupButton(SpeedButton8);
    SpeedButton8->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton8Click);
    DBEdit48->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoIPIExit);
    DBEdit48->SetLookupButton(SpeedButton9);
    SpeedButton9->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton9Click);
    DBEdit29->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit29Exit);
    DBEdit29->SetLookupButton(b_situacao_pis);
    b_situacao_pis->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::b_situacao_pisClick);
    DBEdit40->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit40Exit);
    DBEdit40->SetLookupButton(b_situacao_cofins);
    b_situacao_cofins->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::b_situacao_cofinsClick);
    for (TDBEdit *e : {DBEdit31, DBEdit32})
        e->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit32Exit);
    for (TDBEdit *e : {DBEdit34, DBEdit35})
        e->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit35Exit);
    DBEdit30->OnEnter = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit30Enter);
    DBEdit30->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit30Exit);
    DBEdit19->OnExit = [this](TObject *) { CalculaValorDesoneracao(); };
    edtAliquotaDesoneracao->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::edtAliquotaDesoneracaoExit);
    // The rates recompute a line that is not complementary (this page serves complementary ones).
    for (TDBEdit *e : {DBEdit21, DBEdit38, DBEdit41, DBEdit42})
        e->OnExit = [this](TObject *) {
            if (v_nota_complementar != 1)
                Recalcula();
        };
    btnCalculoDifal2->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::btnCalculoDifal1Click);
    pcImpostosComplemento->OnChange = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::pcImpostosComplementoChange);
    PageControl1->OnChange = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::PageControl1Change);
}

void TF_Nota_Avulsa_Detalhe_Item::MostraPaginasImpostos(bool normal, bool complemento)
{
    tsImpostos->SetTabVisible(normal);
    tbICMSST->SetTabVisible(normal);
    TabSheet2->SetTabVisible(normal);
    TabSheet3->SetTabVisible(normal);
    if (!normal)
        TabDIFAL->SetTabVisible(false);
    TabSheetComplemento->SetTabVisible(complemento);
    if (!complemento)
        TabSheetDifal->SetTabVisible(false);
}

// ---- typed values of the complement page -------------------------------------------------------

// The PIS and COFINS bases of a complementary line are the bases as they go on the document,
// typed as such (the screen says so): the line's recomputation keeps them, and nothing is taken
// out of them afterwards, whether typed the first time or corrected.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit32Exit(TObject *)
{
    if (v_nota_complementar != 1 && EmEdicao())
        Recalcula();
    if (!EmEdicao())
        return;
    for (const char *c : {"BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS"})
        if (Campo(c)->IsNull())
            Campo(c)->SetAsFloat(0);
    Campo("VALOR_PIS_NFE")->SetAsFloat(Campo("ALIQUOTA_PERCENTUAL_PIS")->AsFloat() * Campo("BASE_CALCULO_PIS")->AsFloat() / 100);
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit35Exit(TObject *)
{
    if (v_nota_complementar != 1 && EmEdicao())
        Recalcula();
    if (!EmEdicao())
        return;
    for (const char *c : {"BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS"})
        if (Campo(c)->IsNull())
            Campo(c)->SetAsFloat(0);
    Campo("VALOR_COFINS_NFE")
        ->SetAsFloat(Campo("ALIQUOTA_PERCENTUAL_COFINS")->AsFloat() * Campo("BASE_CALCULO_COFINS")->AsFloat() / 100);
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit30Enter(TObject *)
{
    const double r = Campo("REDUCAO_BASE_ICMS")->AsFloat();
    m_reducaoAnterior = r > 0 ? r : 0;
}

// A complementary line's ICMS base is its total less the reduction; any other line is recomputed.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit30Exit(TObject *)
{
    const double total = Campo("VALOR_TOTAL")->AsFloat();
    if (v_nota_complementar == 1 && total != 0) {
        if (EmEdicao())
            Campo("BASE_CALCULO_ICMS")
                ->SetAsFloat(total - nota_avulsa::RedondaValores(2, total * Campo("REDUCAO_BASE_ICMS")->AsFloat() / 100));
    } else if (v_nota_complementar != 1 && EmEdicao()) {
        Recalcula();
    }
    const double agora = Campo("REDUCAO_BASE_ICMS")->AsFloat();
    if (agora != m_reducaoAnterior) {
        CalculaDesoneracaoBeneficioFiscal();
        m_reducaoAnterior = agora > 0 ? agora : 0;
    }
}

void TF_Nota_Avulsa_Detalhe_Item::edtAliquotaDesoneracaoExit(TObject *)
{
    if (EmEdicao())
        CalculaValorDesoneracao();
}

// ---- situations of the complement page ---------------------------------------------------------

namespace {
QVariant DescricaoPisCofins(const QString &codigo)
{
    return RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria_pis_cofins"), QStringLiteral("descricao"),
                        QStringLiteral("codigo_situacao_pis_cofins"), codigo, QStringLiteral("operacao = :OPERACAO"),
                        {{QStringLiteral("OPERACAO"), QStringLiteral("S")}});
}
}  // namespace

void TF_Nota_Avulsa_Detalhe_Item::DBEdit29Exit(TObject *)
{
    if (EmEdicao())
        Campo("DESCRICAO_SITUACAO_PIS")->SetAsVariant(DescricaoPisCofins(Campo("SITUACAO_TRIBUTARIA_PIS")->AsString()));
    VerificaSituacaoLinha();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit40Exit(TObject *)
{
    if (EmEdicao())
        Campo("DESCRICAO_SITUACAO_COFINS")->SetAsVariant(DescricaoPisCofins(Campo("SITUACAO_TRIBUTARIA_COFINS")->AsString()));
    VerificaSituacaoLinha();
}

void TF_Nota_Avulsa_Detalhe_Item::PesquisaSituacao(TDBEdit *edit, const QString &sql, const char *campo,
                                                   void (TF_Nota_Avulsa_Detalhe_Item::*saida)(TObject *))
{
    MostraCampo(edit);
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull())
        return;
    if (!EmEdicao())
        NotaDetalhe->Q_Item_Servico.Edit();
    Campo(campo)->SetAsVariant(v);
    (this->*saida)(edit);
}

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton8Click(TObject *)
{
    PesquisaSituacao(tsImpostos->TabVisible() ? DBEditSituacao : DBEdit47,
                     QStringLiteral("SELECT codigo_situacao_tributaria AS \"Situação Tributária\", descricao AS \"Descrição\" "
                                    "FROM erp_fis.situacao_tributaria ORDER BY codigo_situacao_tributaria"),
                     "CODIGO_SITUACAO_TRIBUTARIA", &TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoExit);
}

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton9Click(TObject *)
{
    PesquisaSituacao(tsImpostos->TabVisible() ? DBEditSituacaoIPI : DBEdit48,
                     QStringLiteral("/*PRG #7424*/ SELECT codigo_situacao_ipi AS \"Situação Tributária\", descricao AS \"Descrição\" "
                                    "FROM erp_fis.situacao_tributaria_ipi WHERE operacao = 'S' ORDER BY codigo_situacao_ipi"),
                     "SITUACAO_TRIBUTARIA_IPI", &TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoIPIExit);
}

void TF_Nota_Avulsa_Detalhe_Item::b_situacao_pisClick(TObject *)
{
    PesquisaSituacao(DBEdit29,
                     QStringLiteral("SELECT codigo_situacao_pis_cofins AS \"Situação Tributária\", descricao AS \"Descrição\" "
                                    "FROM erp_fis.situacao_tributaria_pis_cofins WHERE operacao = 'S' "
                                    "ORDER BY codigo_situacao_pis_cofins"),
                     "SITUACAO_TRIBUTARIA_PIS", &TF_Nota_Avulsa_Detalhe_Item::DBEdit29Exit);
}

void TF_Nota_Avulsa_Detalhe_Item::b_situacao_cofinsClick(TObject *)
{
    PesquisaSituacao(DBEdit40,
                     QStringLiteral("SELECT codigo_situacao_pis_cofins AS \"Situação Tributária\", descricao AS \"Descrição\" "
                                    "FROM erp_fis.situacao_tributaria_pis_cofins WHERE operacao = 'S' "
                                    "ORDER BY codigo_situacao_pis_cofins"),
                     "SITUACAO_TRIBUTARIA_COFINS", &TF_Nota_Avulsa_Detalhe_Item::DBEdit40Exit);
}

// ---- page changes ------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::pcImpostosComplementoChange(TObject *)
{
    TTabSheet *p = pcImpostosComplemento->ActivePage();
    TDBEdit *primeiro = p == tsICMS      ? DBEdit47
                        : p == tsICMS_ST ? DBEdit22
                        : p == tsIPI     ? DBEdit48
                        : p == tsPIS     ? DBEdit29
                        : p == tsCOFINS  ? DBEdit40
                        : p == TabSheetDifal ? Db_BaseCalcUFTermino2
                                             : nullptr;
    if (primeiro && primeiro->CanFocus())
        primeiro->SetFocus();
}

void TF_Nota_Avulsa_Detalhe_Item::PageControl1Change(TObject *)
{
    if (PageControl1->ActivePage() != TabSheet2)
        return;
    // Base and amounts follow the line; only situation and rates are typed here.
    for (TDBEdit *e : {DBEdt_BaseCalculoPIS, DBEditValorPIS, DBEditBaseCOFINS, DBEditValorCOFINS})
        e->SetEnabled(false);
    if (v_nota_complementar != 1 && EmEdicao())
        Recalcula();
}
