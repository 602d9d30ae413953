// TF_Nota_Avulsa_Detalhe_Item: the tax situations and the fields they open or clear, the ICMS
// substitution and foreign VAT pages, the taxes copied from a complemented NF-e, the line typed by
// its total, and the asset write-off and location lookups.
#include "U_Nota_Avulsa_Detalhe_Item.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Handlers.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_Nota_Avulsa_Impostos.h"
#include "U_Nota_Avulsa_Situacao.h"
#include "U_PesquisaGlobal.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The four situation rows the rules read; a code without a row reads as zeros.
struct LinhaSituacao {
    // Columns of the row in the order of the SELECT list; stays empty when the query finds no row.
    QList<int> v;
    // An index past the end gives 0 instead of failing, so callers can read any column without
    // checking whether the row was found.
    int operator[](int i) const { return i < v.size() ? v[i] : 0; }
};
// Runs a lookup whose only parameter must be named S and keeps the first row by position. The
// callers index the result by number, so reordering a SELECT list changes the meaning of every
// index that reads it.
LinhaSituacao LeSituacao(const QString &sql, const QString &codigo)
{
    LinhaSituacao r;
    TQuery q;
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("S"))->SetAsString(codigo);
    q.Open();
    if (!q.IsEmpty())
        for (int i = 0; i < q.FieldCount(); ++i)
            r.v << q.Fields[i]->AsInteger();
    return r;
}

// Accepts a null field and does nothing with it, so the rules can list the fields of a page that
// has not been built.
void Editavel(TDBEdit *e, bool editavel)
{
    if (e)
        e->SetEnabled(editavel);
}

}  // namespace

// Builds the calculated tax fields and the ICMS ST, IVA, write-off and location pages in code,
// then sets the SQL for the complemented note. It expects tsImpostos and tsPatrimonio to have a
// grid layout already, since their layouts are cast and used directly. All controls bind to the
// same item record, so a column shown on two pages is one value.
void TF_Nota_Avulsa_Detalhe_Item::MontaPaginasImpostos()
{
    TDataSource *ds = &NotaDetalhe->DS_Item_Servico;
    // Puts the label in the given column and the field in the next one. A call with column 0
    // therefore fills 0 and 1, and a lookup button goes in column 2.
    auto edit = [&](QWidget *pai, QGridLayout *g, int linha, int coluna, const char *nome, const char *campo,
                    const char *rotulo, int largura = 100) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(largura);
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, coluna);
        g->addWidget(e, linha, coluna + 1);
        return e;
    };
    auto texto = [&](QWidget *pai, QGridLayout *g, int linha, int coluna, const char *nome, const char *campo) {
        auto *t = new TDBText(pai, QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(campo));
        g->addWidget(t, linha, coluna);
        return t;
    };
    // Links the button to its field as the lookup button; the click handler is assigned
    // separately, once the pages are built.
    auto botao = [&](QWidget *pai, QGridLayout *g, int linha, int coluna, TDBEdit *campo, const char *nome) {
        auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
        b->SetCaption(QStringLiteral("..."));
        g->addWidget(b, linha, coluna);
        campo->SetLookupButton(b);
        return b;
    };

    // Computed ICMS base and amount and IPI amount beside the rates.
    auto *t = qobject_cast<QGridLayout *>(tsImpostos->layout());
    // These three go in columns 3 and 4 of the existing grid, on rows 1, 2 and 8.
    DBEdit51 = edit(tsImpostos, t, 1, 3, "DBEdit51", "BASE_CALCULO_ICMS", "Base Cálculo ICMS");
    DBEdit50 = edit(tsImpostos, t, 2, 3, "DBEdit50", "VALOR_ICMS_NFE", "Valor ICMS");
    DBEdit13 = edit(tsImpostos, t, 8, 3, "DBEdit13", "IPI_VALOR", "Valor IPI");
    // Closed at the start because they hold results; verifica_situacao opens them again for an
    // ICMS transfer, for a complementary note or for a taxed IPI situation, as the rules decide.
    for (TDBEdit *e : {DBEdit51, DBEdit50, DBEdit13})
        e->SetEnabled(false);

    tbICMSST = new TTabSheet(PageControl1, QStringLiteral("tbICMSST"));
    tbICMSST->SetCaption(QStringLiteral("ICMS ST"));
    {
        auto *g = new QGridLayout(tbICMSST);
        g->addWidget(new QLabel(QStringLiteral("Aproveitamento de Crédito"), tbICMSST), 0, 0, 1, 2);
        edtBaseC = edit(tbICMSST, g, 1, 0, "edtBaseC", "BASE_CALCULO_ICMS_ST", "Base Cálculo");
        edtAliquotaP = edit(tbICMSST, g, 2, 0, "edtAliquotaP", "ALIQUOTA_ICMS_ST", "Alíquota");
        edtAliquotaR = edit(tbICMSST, g, 3, 0, "edtAliquotaR", "REDUCAO_BASE_ICMS_ST", "Redução Base");
        edtValor = edit(tbICMSST, g, 4, 0, "edtValor", "VALOR_ICMS_ST", "Valor");
        g->addWidget(new QLabel(QStringLiteral("Sem Aproveitamento de Crédito"), tbICMSST), 0, 2, 1, 2);
        cxFormato = edit(tbICMSST, g, 1, 2, "cxFormato", "FORMATO_ICMS_ST_RETIDO", "Formato");
        edtBaseCS = edit(tbICMSST, g, 2, 2, "edtBaseCS", "BASE_CALCULO_ICMS_ST_RETIDO", "Base Cálculo");
        edtAliquotaS = edit(tbICMSST, g, 3, 2, "edtAliquotaS", "ALIQUOTA_ICMS_ST_RETIDO", "Alíquota");
        edtAliquotaRS = edit(tbICMSST, g, 4, 2, "edtAliquotaRS", "ALIQUOTA_RED_ICMS_ST_RETIDO", "Redução Base");
        edtValorS = edit(tbICMSST, g, 5, 2, "edtValorS", "VALOR_ICMS_ST_RETIDO", "Valor");
        g->setRowStretch(6, 1);
        g->setColumnStretch(4, 1);
    }
    // Leaving the rate or the base reduction recalculates the line. On a complementary note the
    // typed values must stand, so nothing is recalculated there.
    for (TDBEdit *e : {edtAliquotaP, edtAliquotaR})
        e->OnExit = [this](TObject *) {
            if (v_nota_complementar != 1)
                Recalcula();
        };

    tsIVA = new TTabSheet(PageControl1, QStringLiteral("tsIVA"));
    tsIVA->SetCaption(QStringLiteral("IVA"));
    {
        auto *g = new QGridLayout(tsIVA);
        edtInciso = edit(tsIVA, g, 0, 0, "edtInciso", "IVA_INCISO", "Inciso");
        // Base, rate, amount and rubro use the same columns as the ICMS fields (BASE_CALCULO_ICMS,
        // ICMS, VALOR_ICMS_NFE, CODIGO_SITUACAO_TRIBUTARIA). Clearing one of them for ICMS also
        // clears what this page shows.
        edtBaseCalculo = edit(tsIVA, g, 1, 0, "edtBaseCalculo", "BASE_CALCULO_ICMS", "Base Cálculo");
        edtAliquota = edit(tsIVA, g, 2, 0, "edtAliquota", "ICMS", "Alíquota");
        edtValorImposto = edit(tsIVA, g, 3, 0, "edtValorImposto", "VALOR_ICMS_NFE", "Valor Imposto");
        edtRubro = edit(tsIVA, g, 4, 0, "edtRubro", "CODIGO_SITUACAO_TRIBUTARIA", "Rubro", 60);
        btnRubro = botao(tsIVA, g, 4, 2, edtRubro, "btnRubro");
        DBTextRubro = texto(tsIVA, g, 4, 3, "DBTextRubro", "DESCRICAO_SITUACAO_TRIBUTARIA");
        g->setRowStretch(5, 1);
        g->setColumnStretch(3, 1);
    }
    // Initial state only: the situation rules later open the base and the amount through
    // baseIvaComplemento and valorIva.
    edtBaseCalculo->SetEnabled(false);
    edtValorImposto->SetEnabled(false);
    edtAliquota->OnExit = [this](TObject *) {
        if (v_nota_complementar != 1)
            Recalcula();
    };
    edtRubro->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::edtRubroExit);
    btnRubro->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::btnRubroClick);
    // Stays hidden until ConfiguraAbasIVA is called with true.
    tsIVA->SetTabVisible(false);

    auto *pb = qobject_cast<QGridLayout *>(tsPatrimonio->layout());
    pcPatrimonio = new TPageControl(tsPatrimonio, QStringLiteral("pcPatrimonio"));
    tsBaixa = new TTabSheet(pcPatrimonio, QStringLiteral("tsBaixa"));
    tsBaixa->SetCaption(QStringLiteral("Baixa"));
    {
        auto *g = new QGridLayout(tsBaixa);
        DBEdit26 = edit(tsBaixa, g, 0, 0, "DBEdit26", "ID_TIPO_BAIXA_BEM", "Tipo Baixa", 80);
        SpeedButton1 = botao(tsBaixa, g, 0, 2, DBEdit26, "SpeedButton1");
        DBTextTipoBaixa = texto(tsBaixa, g, 0, 3, "DBTextTipoBaixa", "DESC_TIPO_BAIXA");
        DBEditObservacaoBaixa = edit(tsBaixa, g, 1, 0, "DBEditObservacaoBaixa", "OBSERVACAO_BAIXA_BEM", "Observação", 400);
        // Adding the field again moves it from the single cell chosen by the helper to a span over
        // columns 1 to 3, under the code, button and description of the row above.
        g->addWidget(DBEditObservacaoBaixa, 1, 1, 1, 3);
        g->setColumnStretch(3, 1);
    }
    tsLocalizacao = new TTabSheet(pcPatrimonio, QStringLiteral("tsLocalizacao"));
    tsLocalizacao->SetCaption(QStringLiteral("Localização"));
    {
        auto *g = new QGridLayout(tsLocalizacao);
        DBEdit27 = edit(tsLocalizacao, g, 0, 0, "DBEdit27", "CODIGO_OBJETO_CUSTO_BEM", "Objeto Custo", 80);
        SpeedButton5 = botao(tsLocalizacao, g, 0, 2, DBEdit27, "SpeedButton5");
        DBTextObjetoCusto = texto(tsLocalizacao, g, 0, 3, "DBTextObjetoCusto", "DESC_OBJETO_CUSTO");
        DBEdit28 = edit(tsLocalizacao, g, 1, 0, "DBEdit28", "ID_LOCAL_BEM", "Local", 80);
        SpeedButton3 = botao(tsLocalizacao, g, 1, 2, DBEdit28, "SpeedButton3");
        DBTextLocal = texto(tsLocalizacao, g, 1, 3, "DBTextLocal", "DESC_LOCAL");
        DBEdit8 = edit(tsLocalizacao, g, 2, 0, "DBEdit8", "RESPONSAVEL_BEM", "Responsável", 300);
        SpeedButton6 = botao(tsLocalizacao, g, 2, 2, DBEdit8, "SpeedButton6");
        DBEditObservacaoLocal = edit(tsLocalizacao, g, 3, 0, "DBEditObservacaoLocal", "OBSERVACAO_LOCAL_BEM", "Observação", 400);
        // The same move to a three-column span as for the write-off note.
        g->addWidget(DBEditObservacaoLocal, 3, 1, 1, 3);
        g->setColumnStretch(3, 1);
    }
    pb->addWidget(pcPatrimonio, 2, 0, 1, 3);
    SpeedButton1->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton1Click);
    DBEdit26->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit26Exit);
    SpeedButton5->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton5Click);
    DBEdit27->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit27Exit);
    SpeedButton3->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton3Click);
    DBEdit28->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::DBEdit28Exit);
    SpeedButton6->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton6Click);

    // The items of the complemented NF-e, in the codes this system's situation tables hold.
    Q_ImpostosNotaComplemento.SQL.SetText(QStringLiteral(
        "SELECT I.CODIGO_PRODUTO, I.CFOP, lpad(I.CST_ICMS, 3, '0') AS CST_ICMS, I.ALIQUOTA_ICMS, I.MOD_BC AS MODALIDADE_ICMS, "
        "I.REDUCAO_BASE AS ALIQUOTA_REDUCAO, I.MOD_BC_ST AS MODALIDADE_ICMS_ST, I.ALIQUOTA_ICMS_ST, "
        "I.REDUCAO_BASE_ST AS ALIQUOTA_REDUCAO_ST, lpad(I.CST_IPI, 2, '0') AS CST_IPI, I.ALIQUOTA_IPI, "
        "lpad(I.CST_PIS, 2, '0') AS CST_PIS, lpad(I.CST_COFINS, 2, '0') AS CST_COFINS, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, "
        "I.IVA_INCISO, I.ALIQUOTA_INTERNA_UF_DEST AS ALIQ_ICMS_INTERNA_UF_DESTINO, I.PERC_PARTILHA AS PERCENTUAL_ICMS_INTER_PART, "
        "I.ALIQ_INT_REDUCAO_DEST_DIFAL, I.ALIQUOTA_INTERESTADUAL AS ALIQUOTA_ICMS_INTER, "
        "I.PERC_FCP_UF_DEST AS PERCENTUAL_COMBATE_POBREZA, I.PERCENTUAL_DIFERIMENTO AS ICMS_DIFERIDO "
        "FROM ERP_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY I.NUMERO_ITEM"));
}

// ---- situation rules ---------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::VerificaSituacaoLinha()
{
    // The argument order is ICMS, IPI, COFINS, PIS. All four are strings, so swapping the last two
    // would compile and apply each tax's rule to the other.
    verifica_situacao(Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Campo("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      Campo("SITUACAO_TRIBUTARIA_COFINS")->AsString(), Campo("SITUACAO_TRIBUTARIA_PIS")->AsString());
}

// Turns the four situation codes into types, adds the state of the note and the line, and lets
// RegrasSituacao decide. The result is applied in two stages: fields are enabled or disabled in
// any state, while values are zeroed only on a line being edited. Browsing a saved line thus
// updates the screen without changing the record.
void TF_Nota_Avulsa_Detalhe_Item::verifica_situacao(const QString &situacao_icms, const QString &situacao_ipi,
                                                    const QString &situacao_cofins, const QString &situacao_pis)
{
    using namespace nota_avulsa;
    // Index 0 is the taxation type, 1 the reduction type and 2 the substitution flag. The coalesce
    // calls turn null columns into 0, the same value an unknown code gives.
    const LinhaSituacao icms = LeSituacao(
        QStringLiteral("SELECT coalesce(codigo_tipo_tributacao, 0), coalesce(codigo_tipo_reducao, 0), coalesce(substituicao_tributaria, 0) "
                       "FROM erp_fis.situacao_tributaria WHERE codigo_situacao_tributaria = :S"),
        situacao_icms);
    const LinhaSituacao ipi = LeSituacao(
        QStringLiteral("SELECT coalesce(codigo_tipo_tributacao, 0), coalesce(tributado_aliquota_zero, 0) "
                       "FROM erp_fis.situacao_tributaria_ipi WHERE codigo_situacao_ipi = :S"),
        situacao_ipi);
    // PIS and COFINS codes come from one table, so the same statement runs once for each code.
    const QString sqlPisCofins = QStringLiteral(
        "SELECT coalesce(codigo_tipo_tributacao, 0), coalesce(tributado_aliquota_zero, 0) "
        "FROM erp_fis.situacao_tributaria_pis_cofins WHERE codigo_situacao_pis_cofins = :S");
    const LinhaSituacao pis = LeSituacao(sqlPisCofins, situacao_pis), cofins = LeSituacao(sqlPisCofins, situacao_cofins);
    // Kept in members for use outside this call. They are overwritten on each run, and an unknown
    // code leaves both types at 0.
    V_CodigoTipoTributacao = icms[0];
    V_CodigoTipoReducao = icms[1];
    V_CodigoSituacaoTributaria = situacao_icms;

    TTiposSituacao t;
    t.icmsTributacao = icms[0];
    t.icmsReducao = icms[1];
    t.icmsSubstituicao = icms[2];
    t.ipiTributacao = ipi[0];
    t.ipiAliquotaZero = ipi[1];
    t.pisTributacao = pis[0];
    t.pisAliquotaZero = pis[1];
    t.cofinsTributacao = cofins[0];
    t.cofinsAliquotaZero = cofins[1];
    TContextoSituacao c;
    c.metodoA = metodo_pis_cofins == QLatin1String("METODO_A");
    c.complementar = v_nota_complementar == 1;
    c.transferenciaIcms = NotaDetalhe->NFE_transferencia_icms == 1;
    // Compares the code on the record, not the situacao_icms argument. The two agree when the call
    // comes through VerificaSituacaoLinha; another caller must have stored the code first.
    c.situacaoIcms090 = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString() == QLatin1String("090");
    // Both rates are read before any clearing below, so the rules judge the line as it stood on
    // entry.
    c.icms = Campo("ICMS")->AsFloat();
    c.aliquotaIcmsSt = Campo("ALIQUOTA_ICMS_ST")->AsFloat();
    const TCamposSituacao r = RegrasSituacao(t, c);

    // Fields.
    Editavel(DBEditReducao, r.reducao);
    // An ICMS transfer opens the rate even where the situation itself would keep it closed.
    Editavel(DBEditICMS, r.aliquotaIcms || r.camposIcmsTransferencia);
    // The complement flags count here only on a complementary note, because on a normal note this
    // page shows calculated results. A transfer opens the base and the amount regardless.
    Editavel(DBEdit51, r.camposIcmsTransferencia || (c.complementar && r.baseIcmsComplemento));
    Editavel(DBEdit50, r.camposIcmsTransferencia || (c.complementar && r.valorIcmsComplemento));
    // The whole ICMS ST page follows one flag, both the part with credit and the part without it.
    for (TDBEdit *e : {edtBaseC, edtAliquotaP, edtAliquotaR, edtValor, cxFormato, edtBaseCS, edtAliquotaS, edtAliquotaRS, edtValorS})
        Editavel(e, r.substituicao);
    Editavel(DBEditIPI, r.ipi);
    Editavel(DBEdit13, r.ipi);
    Editavel(DBEditSituacaoPIS, r.situacaoPisCofins);
    Editavel(DBEditAliquotaPIS, r.aliquotaPis);
    Editavel(DBEditAliquotaCOFINS, r.aliquotaCofins);
    // The complement page's twins.
    Editavel(DBEdit30, r.reducao);
    // Unlike the rate on the main page, this one does not open for an ICMS transfer.
    Editavel(DBEdit21, r.aliquotaIcms);
    Editavel(DBEdit19, r.baseIcmsComplemento);
    Editavel(DBEdit20, r.valorIcmsComplemento);
    cxDBRadioGroup1->SetEnabled(r.substituicao);
    for (TDBEdit *e : {DBEdit22, DBEdit23, DBEdit41})
        Editavel(e, r.substituicaoComplemento);
    Editavel(DBEdit42, r.reducaoStComplemento);
    Editavel(DBEdit38, r.ipi);
    Editavel(DBEdit37, r.baseIpiComplemento);
    Editavel(DBEdit39, r.valorIpiComplemento);
    for (TDBEdit *e : {DBEdit29, DBEdit40})
        Editavel(e, r.situacaoPisCofins);
    // The lookup buttons follow their fields; otherwise a code could still be chosen for a closed
    // field.
    b_situacao_pis->SetEnabled(r.situacaoPisCofins);
    b_situacao_cofins->SetEnabled(r.situacaoPisCofins);
    Editavel(DBEdit31, r.basePisComplemento);
    Editavel(DBEdit32, r.aliquotaPis);
    Editavel(DBEdit33, r.valorPisComplemento);
    Editavel(DBEdit34, r.baseCofinsComplemento);
    Editavel(DBEdit35, r.aliquotaCofins);
    Editavel(DBEdit36, r.valorCofinsComplemento);
    Editavel(edtAliquota, r.aliquotaIva);
    Editavel(edtBaseCalculo, r.baseIvaComplemento);
    Editavel(edtValorImposto, r.valorIva);

    // Values (only on a line being edited).
    if (!EmEdicao())
        return;
    // Writes 0 rather than null into each listed column of the current record. It relies on the
    // edit check above, since every call sets fields.
    auto zera = [this](std::initializer_list<const char *> colunas) {
        for (const char *n : colunas)
            Campo(n)->SetAsFloat(0);
    };
    if (r.zeraReducao) {
        zera({"REDUCAO_BASE_ICMS"});
        // The remembered reduction is reset together with the column so that the two keep
        // agreeing.
        m_reducaoAnterior = 0;
    }
    // Covers the reduction as well, so a situation that clears ICMS does not depend on zeraReducao
    // also being set.
    if (r.zeraIcms) {
        zera({"ICMS", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS", "ALIQUOTA_ICMS_NFE"});
        m_reducaoAnterior = 0;
    }
    // Clears the substitution rate, reduction and amount and the retained values, but leaves
    // BASE_CALCULO_ICMS_ST alone.
    if (r.zeraSubstituicaoERetido)
        zera({"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO",
              "ALIQUOTA_RED_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"});
    // Fills the ST mode from the ICMS mode only when it is null, so a mode already chosen, 0
    // included, is kept.
    if (r.modalidadeStDaIcms && Campo("MODALIDADE_ICMS_ST")->IsNull())
        Campo("MODALIDADE_ICMS_ST")->SetAsVariant(Campo("MODALIDADE_ICMS")->AsVariant());
    if (c.complementar && r.zeraReducaoSt)
        zera({"REDUCAO_BASE_ICMS_ST"});
    // On a complementary note the ST base is left as typed; only the rate, the reduction and the
    // amount are cleared.
    if (c.complementar && r.zeraSubstituicaoSemBase)
        zera({"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
    // The widest substitution case, and the only one here that also clears BASE_CALCULO_ICMS_ST.
    if (r.zeraSubstituicao)
        zera({"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
    // With IPI back at 0 the line's figures have to be worked out again. A complementary note
    // skips that step and keeps its typed values.
    if (r.zeraIpi) {
        zera({"IPI", "IPI_VALOR", "VALOR_IPI_NFE", "ALIQUOTA_IPI_NFE"});
        if (v_nota_complementar != 1)
            Recalcula();
    }
    // Rate and amount have a flag separate from the base, so a situation can drop the tax and
    // still keep its base.
    if (r.zeraPis)
        zera({"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE"});
    if (r.zeraBasePis)
        zera({"BASE_CALCULO_PIS"});
    if (r.zeraCofins)
        zera({"ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"});
    if (r.zeraBaseCofins)
        zera({"BASE_CALCULO_COFINS"});
}

// Remembers the code on entry so that DBEditSituacaoExit can tell a real change from merely
// passing through the field.
void TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoEnter(TObject *)
{
    situacaoTributariaICMSAnterior = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
}

// The order matters. The situation is loaded first, then the deferral and transfer values are set,
// then the rules run on those values, and last come the benefit steps, which need the enabled
// state the rules have just left.
void TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoExit(TObject *)
{
    CarregaSituacaoICMS();
    if (EmEdicao()) {
        if (tsImpostos->TabVisible()) {
            // Without deferral the percentage is cleared and its field closed. With it, the
            // group's default goes in only when the field is 0: with a default of 30, a 0 becomes
            // 30, while a typed 50 stays 50.
            if (V_Diferimento != 1) {
                Campo("ICMS_DIFERIDO")->SetAsFloat(0);
                DBEditDiferido->SetEnabled(false);
            } else {
                DBEditDiferido->SetEnabled(true);
                if (Campo("ICMS_DIFERIDO")->AsFloat() == 0)
                    Campo("ICMS_DIFERIDO")->SetAsFloat(vicmsDiferidoGrupoICMS);
                // A deferred line needs a rate to work from, so the default fills an empty one and
                // a rate already present is kept.
                if (Campo("ICMS")->AsFloat() == 0)
                    Campo("ICMS")->SetAsFloat(V_aliquota_ICMS);
            }
        }
        // Must follow the deferral block, which may just have filled in the rate; a transfer ends
        // with both rate and amount at 0.
        if (NotaDetalhe->NFE_transferencia_icms == 1) {
            Campo("ICMS")->SetAsFloat(0);
            Campo("VALOR_ICMS_NFE")->SetAsFloat(0);
        }
    }
    VerificaSituacaoLinha();
    const QString situacao = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    // Runs only when the code differs from the remembered one, so leaving the field unchanged does
    // not bring back a reduction the user has set to 0.
    if (situacao != situacaoTributariaICMSAnterior) {
        // The benefit reduction is offered only where none is present and the rules allow one.
        // Both enabled checks read what VerificaSituacaoLinha has just set; made earlier, they
        // would reflect the previous situation.
        if (EmEdicao() && V_PossuiResolucaoSefaz_33 == 1 && Campo("REDUCAO_BASE_ICMS")->AsFloat() == 0
            && V_ReducaoBeneficioFiscal > 0 && DBEditReducao->isEnabled() && DBEdit30->isEnabled())
            Campo("REDUCAO_BASE_ICMS")->SetAsFloat(V_ReducaoBeneficioFiscal);
        CalculaDesoneracaoBeneficioFiscal();
        // Stores the new code because this handler is also called directly, without a preceding
        // enter event; a second call with the same code then skips the block.
        situacaoTributariaICMSAnterior = situacao;
    }
}

// Reads the description only among the rows with operacao 'S'. A code not found there is not
// refused, and the rules still run for it.
void TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoIPIExit(TObject *)
{
    if (EmEdicao())
        Campo("DESCRICAO_SITUACAO_IPI")->SetAsVariant(
            RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria_ipi"), QStringLiteral("descricao"),
                         QStringLiteral("codigo_situacao_ipi"), Campo("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                         QStringLiteral("operacao = :OPERACAO"), {{QStringLiteral("OPERACAO"), QStringLiteral("S")}}));
    VerificaSituacaoLinha();
}

// On this page one situation serves both taxes.
void TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoPISExit(TObject *)
{
    // A blank code skips the lookup and the copy to COFINS, but the rules still run, with the
    // types read as zeros.
    const QString codigo = Campo("SITUACAO_TRIBUTARIA_PIS")->AsString().trimmed();
    if (!codigo.isEmpty()) {
        const QVariant descricao = RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria_pis_cofins"),
                                                QStringLiteral("descricao"), QStringLiteral("codigo_situacao_pis_cofins"), codigo);
        if (descricao.isNull()) {
            MessageDlg(QStringLiteral("Situação Tributária não cadastrada!"), mtError, {mbOK});
            MostraCampo(DBEditSituacaoPIS);
            // Abort raises a silent exception that leaves the handler at once, so an unknown code
            // is neither copied to COFINS nor passed to the rules.
            Abort();
        }
        if (EmEdicao()) {
            Campo("DESCRICAO_SITUACAO_PIS")->SetAsVariant(descricao);
            // The rules read the COFINS code from the record, so the copy has to come before
            // VerificaSituacaoLinha.
            Campo("SITUACAO_TRIBUTARIA_COFINS")->SetAsString(Campo("SITUACAO_TRIBUTARIA_PIS")->AsString());
        }
    }
    VerificaSituacaoLinha();
    // Moves on to the rate only if the rules have just left it open.
    if (DBEditAliquotaPIS->isEnabled())
        MostraCampo(DBEditAliquotaPIS);
}

// ---- line typed by its total -------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::Recalcula()
{
    // A line typed by its total has its unit price worked out; any other line goes through
    // Valor_Total. Callers use this method so that they need not know which way the line was
    // entered.
    if (v_lancar_item_valor_total == 1)
        Valor_Unitario();
    else
        Valor_Total();
}

// Works out the unit price from the typed total. The record's values are copied into a plain
// structure, CalculaValorUnitario works on that, and the results are written back. A transfer
// note, or a line not being edited, is left untouched.
void TF_Nota_Avulsa_Detalhe_Item::Valor_Unitario()
{
    if (NotaDetalhe->NFE_transferencia_icms == 1 || !EmEdicao())
        return;
    TQuery &nota = NotaDetalhe->Lista->Q_Nota_Saida;
    nota_avulsa::TLinhaPorTotal l;
    l.ramoAtividade = nota.FieldByName(QStringLiteral("RAMO_ATIVIDADE"))->AsString();
    l.unidade = Campo("CODIGO_UNIDADE_MEDIDA")->AsString();
    l.quantidade = Campo("QUANTIDADE")->AsFloat();
    l.peso = Campo("PESO")->AsFloat();
    l.valorTotal = Campo("VALOR_TOTAL")->AsFloat();
    l.campoDesconto = campoDesconto;
    l.descontoPercentual = Campo("DESCONTO_PERCENTUAL")->AsFloat();
    l.descontoValor = Campo("DESCONTO_VALOR")->AsFloat();
    // The note's product total and its accessory expenses go in so that the line's own expenses
    // can be worked out along with the price.
    l.totalProdutosNota = valorTotalProdutosNota;
    l.despesasNota = nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->AsFloat();
    l.ipi = Campo("IPI")->AsFloat();
    // Unit price and IPI amount are both input and result. They start with their present values,
    // so whatever the calculation does not change is written back as it was.
    l.valorUnitario = Campo("VALOR_UNITARIO")->AsFloat();
    l.ipiValor = Campo("IPI_VALOR")->AsFloat();
    nota_avulsa::CalculaValorUnitario(l);
    Campo("DESCONTO_PERCENTUAL")->SetAsFloat(l.descontoPercentual);
    Campo("DESCONTO_VALOR")->SetAsFloat(l.descontoValor);
    Campo("VALOR_UNITARIO")->SetAsFloat(l.valorUnitario);
    Campo("IPI_VALOR")->SetAsFloat(l.ipiValor);
    // A pure result: the line's earlier expenses are not handed to the calculation and are
    // replaced here.
    Campo("DESPESAS_ACESSORIAS")->SetAsFloat(l.despesasAcessorias);
    // Called after the write-back, when the record already holds the new price and discount.
    CalculaISS();
    // The destination base follows a changed quantity, weight or price, and the DIFAL with it.
    const bool mudou = new_quantidade != old_quantidade || new_peso != old_peso || new_unitario != old_unitario;
    // Only a line that already has a destination base is updated. A line with base 0 stays without
    // one, whatever changed.
    if (Campo("BASE_CALCULO_ICMS_UF_DESTINO")->AsFloat() > 0 && mudou) {
        Campo("BASE_CALCULO_ICMS_UF_DESTINO")->SetAsFloat(v_base_cheia);
        // DIFAL is recalculated only where it already applied, with both the internal rate and the
        // amount above 0; a new base alone does not introduce it.
        if (Campo("ALIQ_ICMS_INTERNA_UF_DESTINO")->AsFloat() > 0 && Campo("VALOR_ICMS_INTER_UF_DESTINO")->AsFloat() > 0)
            CalculaDifal();
    }
}

// ---- taxes of the complemented NF-e ------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::CarregaImpostosNotaComplementada(const QString &produto)
{
    TQuery &q = Q_ImpostosNotaComplemento;
    // The query is opened once and reused for the following items. While it stays open, a change
    // of ID_NOTA_FISCAL_REFERENCIA has no effect here.
    if (!q.Active()) {
        q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsVariant(CampoNota("ID_NOTA_FISCAL_REFERENCIA")->AsVariant());
        q.Open();
    }
    if (q.IsEmpty())
        return;
    // A product absent from the complemented note takes the taxes of its first item, the one with
    // the lowest NUMERO_ITEM.
    if (!q.Locate(QStringLiteral("CODIGO_PRODUTO"), produto))
        q.First();
    // Only a line being inserted receives the taxes; on an existing line they would overwrite what
    // was saved.
    if (NotaDetalhe->Q_Item_Servico.State() != dsInsert)
        return;
    // Copies the value as a variant, so a null in the complemented note stays null instead of
    // becoming 0 or an empty text.
    auto copia = [&](const char *de, const char *para) {
        Campo(para)->SetAsVariant(q.FieldByName(QString::fromLatin1(de))->AsVariant());
    };
    copia("CFOP", "CODIGO_NATUREZA_OPERACAO");
    // The CFOP handler runs before the other copies so that the complemented note's taxes are
    // written last and win over anything it sets.
    DBEdit15Exit(DBEdit46);
    copia("CST_ICMS", "CODIGO_SITUACAO_TRIBUTARIA");
    copia("ALIQUOTA_ICMS", "ICMS");
    copia("ALIQUOTA_REDUCAO", "REDUCAO_BASE_ICMS");
    // These columns have the same name in the query and on the line, so one name serves for both.
    for (const char *c : {"MODALIDADE_ICMS", "ICMS_DIFERIDO", "MODALIDADE_ICMS_ST", "ALIQUOTA_ICMS_ST"})
        copia(c, c);
    copia("ALIQUOTA_REDUCAO_ST", "REDUCAO_BASE_ICMS_ST");
    copia("CST_IPI", "SITUACAO_TRIBUTARIA_IPI");
    copia("ALIQUOTA_IPI", "IPI");
    copia("CST_PIS", "SITUACAO_TRIBUTARIA_PIS");
    copia("CST_COFINS", "SITUACAO_TRIBUTARIA_COFINS");
    copia("ALIQUOTA_PIS", "ALIQUOTA_PERCENTUAL_PIS");
    copia("ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_COFINS");
    for (const char *c : {"IVA_INCISO", "ALIQ_ICMS_INTERNA_UF_DESTINO", "PERCENTUAL_ICMS_INTER_PART", "ALIQ_INT_REDUCAO_DEST_DIFAL",
                          "ALIQUOTA_ICMS_INTER", "PERCENTUAL_COMBATE_POBREZA"})
        copia(c, c);
    // Descriptions and the values that follow the copied codes.
    if (tsImpostos->TabVisible()) {
        // Only the handlers of the first visible page run, tested in this order. They are called
        // directly because setting a field in code does not trigger an exit event.
        DBEditSituacaoExit(DBEditSituacao);
        DBEditSituacaoIPIExit(DBEditSituacaoIPI);
        // With a PIS code present this also sets the COFINS code to it, replacing the CST_COFINS
        // copied above.
        DBEditSituacaoPISExit(DBEditSituacaoPIS);
    } else if (TabSheetComplemento->TabVisible()) {
        DBEditSituacaoExit(DBEdit47);
        DBEditSituacaoIPIExit(DBEdit48);
        // The complement page has separate handlers for PIS and COFINS, so the two copied codes
        // may differ there.
        DBEdit29Exit(DBEdit29);
        DBEdit40Exit(DBEdit40);
        edtRubroExit(edtRubro);
    } else if (tsIVA->TabVisible()) {
        edtRubroExit(edtRubro);
    }
}

// ---- foreign VAT layout ------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::ConfiguraAbasIVA(bool estrangeiro)
{
    // The national tax pages and the IVA page exclude each other: true hides the first and shows
    // the second, false does the reverse.
    MostraPaginasImpostos(!estrangeiro, false);
    if (estrangeiro) {
        // Assets and DIFAL are hidden for the foreign layout only. This branch has no counterpart,
        // so a call with false does not itself show them again.
        tsPatrimonio->SetTabVisible(false);
        TabDIFAL->SetTabVisible(false);
    }
    tsIVA->SetTabVisible(estrangeiro);
    if (estrangeiro)
        PageControl1->SetActivePage(tsIVA);
}

void TF_Nota_Avulsa_Detalhe_Item::edtRubroExit(TObject *)
{
    // An empty rubro is accepted: its description is cleared and the handler returns before the
    // rules run, so the fields keep their present enabled state.
    if (edtRubro->Text().trimmed().isEmpty()) {
        if (EmEdicao())
            Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->Clear();
        return;
    }
    // The lookup uses the stored code, so btnRubroClick has to set the column before calling this
    // handler.
    const QVariant descricao = RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria"), QStringLiteral("descricao"),
                                            QStringLiteral("codigo_situacao_tributaria"),
                                            Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    if (descricao.isNull()) {
        MessageDlg(QStringLiteral("Rubro inválido ou não cadastrado!"), mtWarning, {mbOK});
        // The old description is removed before the abort, so it does not remain beside a code it
        // does not belong to.
        if (EmEdicao())
            Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->Clear();
        MostraCampo(edtRubro);
        Abort();
    }
    if (EmEdicao())
        Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->SetAsVariant(descricao);
    VerificaSituacaoLinha();
}

void TF_Nota_Avulsa_Detalhe_Item::btnRubroClick(TObject *)
{
    MostraCampo(edtRubro);
    // The search form is created on first use and then shared by the lookups here, so each one
    // must set its own SQL, result column and search mode before opening it.
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "/*PRG# 4489*/ SELECT codigo_situacao_tributaria AS \"Situação Tributária\", descricao AS \"Descrição\" "
        "FROM erp_fis.situacao_tributaria ORDER BY codigo_situacao_tributaria"));
    // Result columns count from 1; the code comes first in this SELECT, unlike the asset lookups,
    // which take column 2.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull())
        return;
    // Edit mode starts only after a choice, so a cancelled search leaves the record as it was.
    if (!EmEdicao())
        NotaDetalhe->Q_Item_Servico.Edit();
    Campo("CODIGO_SITUACAO_TRIBUTARIA")->SetAsVariant(v);
    // Calling the exit handler fills in the description and applies the rules, just as if the code
    // had been typed.
    edtRubroExit(edtRubro);
}

// ---- asset write-off and location --------------------------------------------------------------

namespace {
// The classic lookup over `sql` (bound `parametros`), result column 2; Null when cancelled.
QVariant PesquisaBem(const QString &sql, const QList<std::pair<QString, QVariant>> &parametros = {})
{
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    // Parameters are bound after the SQL is set, because their names come from that text.
    for (const auto &[nome, valor] : parametros)
        F_PesquisaGlobal->Query->ParamByName(nome)->SetAsVariant(valor);
    // Fixed at 2, so every statement passed in must return the value to store as its second
    // column.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    return F_PesquisaGlobal->Open();
}
}  // namespace

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton1Click(TObject *)
{
    // With operation 'T' only the types of classification 'T' are listed; otherwise %1 becomes
    // empty and all of them appear.
    const QVariant v = PesquisaBem(
        QStringLiteral("SELECT descricao AS \"Descrição\", id_tipo_baixa_bem AS \"Código\" FROM erp_fis.tipo_baixa_bem %1 "
                       "ORDER BY descricao")
            .arg(operacao_controle_patrimonial == QLatin1String("T") ? QStringLiteral("WHERE classificacao = 'T'") : QString()));
    if (v.isNull())
        return;
    if (!EmEdicao())
        NotaDetalhe->Q_Item_Servico.Edit();
    Campo("ID_TIPO_BAIXA_BEM")->SetAsVariant(v);
    DBEdit26Exit(DBEdit26);
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit26Exit(TObject *)
{
    if (!EmEdicao())
        return;
    // Applies the same restriction as the search, so under operation 'T' a typed code of another
    // classification gets no description. The code itself is not refused.
    Campo("DESC_TIPO_BAIXA")->SetAsVariant(RetornaCampo(
        QStringLiteral("erp_fis.tipo_baixa_bem"), QStringLiteral("descricao"), QStringLiteral("id_tipo_baixa_bem"),
        Campo("ID_TIPO_BAIXA_BEM")->AsString(),
        operacao_controle_patrimonial == QLatin1String("T") ? QStringLiteral("classificacao = :CLASSIFICACAO") : QString(),
        {{QStringLiteral("CLASSIFICACAO"), QStringLiteral("T")}}));
}

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton5Click(TObject *)
{
    // Only active cost objects are offered, and DBEdit27Exit applies the same condition to a typed
    // code.
    const QVariant v = PesquisaBem(QStringLiteral("SELECT descricao AS \"Objeto Custo\", codigo_objeto_custo AS \"Código\" "
                                                  "FROM erp_ger.objeto_custo WHERE ativo = 1 ORDER BY descricao"));
    if (v.isNull())
        return;
    if (!EmEdicao())
        NotaDetalhe->Q_Item_Servico.Edit();
    Campo("CODIGO_OBJETO_CUSTO_BEM")->SetAsVariant(v);
    DBEdit27Exit(DBEdit27);
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit27Exit(TObject *)
{
    if (!EmEdicao())
        return;
    // An inactive or unknown code ends up without a description but stays on the line, as no
    // message or abort follows.
    Campo("DESC_OBJETO_CUSTO")->SetAsVariant(RetornaCampo(QStringLiteral("erp_ger.objeto_custo"), QStringLiteral("descricao"),
                                                          QStringLiteral("codigo_objeto_custo"),
                                                          Campo("CODIGO_OBJETO_CUSTO_BEM")->AsString(), QStringLiteral("ativo = :ATIVO"),
                                                          {{QStringLiteral("ATIVO"), 1}}));
}

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton3Click(TObject *)
{
    // Lists the places tied to no cost object plus those of the line's own. With cost object 10, a
    // place of 10 and an unassigned one appear, while a place of 20 does not. If the line has
    // none, the equality matches nothing in SQL and only unassigned places remain.
    const QVariant v = PesquisaBem(
        QStringLiteral("SELECT descricao AS \"Local\", id_local AS \"Código\" FROM erp_fis.local "
                       "WHERE codigo_objeto_custo IS NULL OR codigo_objeto_custo = :OBJETO ORDER BY descricao"),
        {{QStringLiteral("OBJETO"), Campo("CODIGO_OBJETO_CUSTO_BEM")->AsVariant()}});
    if (v.isNull())
        return;
    if (!EmEdicao())
        NotaDetalhe->Q_Item_Servico.Edit();
    Campo("ID_LOCAL_BEM")->SetAsVariant(v);
    DBEdit28Exit(DBEdit28);
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit28Exit(TObject *)
{
    if (!EmEdicao())
        return;
    // Looks up by place code alone, so a typed place gets its description even when it belongs to
    // another cost object.
    Campo("DESC_LOCAL")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fis.local"), QStringLiteral("descricao"),
                                                   QStringLiteral("id_local"), Campo("ID_LOCAL_BEM")->AsString()));
}

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton6Click(TObject *)
{
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral("SELECT codigo_funcionario AS \"Código\", nome AS \"Nome\" "
                                                        "FROM erp_rh.funcionario ORDER BY nome"));
    // Column 2 is the name here, so the line stores the employee's name as text and not the code.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull())
        return;
    if (!EmEdicao())
        NotaDetalhe->Q_Item_Servico.Edit();
    // No exit handler follows, because the field already holds the text to show and no description
    // is derived from it.
    Campo("RESPONSAVEL_BEM")->SetAsVariant(v);
}
