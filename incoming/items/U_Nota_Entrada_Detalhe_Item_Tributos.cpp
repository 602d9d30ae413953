// The item editor's tax pages, second half: the release switches of the computed values and what
// withdraws them (one table, LiberacaoValoresItem), the ICMS relief by its motive, the ICMS shown
// on the supplier's NF-e and the injunction that takes it out of the PIS/COFINS bases, the
// PIS/COFINS defaults of a situation, the ICMS observation the fiscal books print, the remittance
// an item of a storage return points to, and the trip expenses distributed to the item.
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "ConsultaItemEntrada.h"
#include "DBCtrls.h"
#include "DateTime.h"
#include "DesoneracaoEntrada.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "CalculoImpostosEntrada.h"
#include "Forms.h"
#include "LiberacaoValoresItem.h"
#include "DBGrids.h"
#include "DistribuicaoItemEntrada.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_NotaEntradaRotinas.h"
#include "U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QScopedValueRollback>

#include <vector>

using namespace erp::incoming;

namespace {

using item_entrada::Valor;  // the first column of the first row, Null when none

// The taxation type of an ICMS situation as text, empty when the code has no row.
QString TipoTributacaoTexto(const QString &cst)
{
    // An empty code skips the query, and a code with no row gives the same empty text.
    // AjustaObservacaoLivros compares this text with "1", so both cases count there as a type
    // other than 1.
    if (cst.isEmpty())
        return {};
    const QVariant t = Valor(QStringLiteral("SELECT /*PRG #1757*/ codigo_tipo_tributacao::text FROM erp_fis.situacao_tributaria "
                                               "WHERE codigo_situacao_tributaria = :C"),
                                {{QStringLiteral("C"), cst}});
    return t.isNull() ? QString() : t.toString();
}

// Offered by the "..." button of the books' observation. The second column is the code that its
// handler stores in IMPRIME_OBS_CST_ICMS_NOTA; the first is the description, by which the list is
// sorted.
const QString kListaSituacoesIcms = QStringLiteral(
    "SELECT /*PRG #1757*/ descricao AS \"Descrição\", codigo_situacao_tributaria AS \"Código\" FROM erp_fis.situacao_tributaria "
    "ORDER BY 1");

}  // namespace

// ---- The switches and fields these pages add ----------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::CriaCamposTributos()
{
    // The editors and switches built through the two helpers below share this data source, so
    // typing in them changes the item's current row, which the handlers then read back through F
    // and V.
    TDataSource *ds = &NotaDetalhe->DS_Item_Entrada;
    auto edit = [&](QWidget *pai, const char *nome, const char *campo, int largura) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMinimumWidth(largura);
        return e;
    };
    // The ticked and unticked values are fixed as "1" and "0". The rest of the code tests these
    // switches through their fields as integers (== 1), so other stored values would break those
    // tests.
    auto chave = [&](QWidget *pai, const char *nome, const char *campo, const char *caption) {
        auto *c = new TDBCheckBox(pai, QString::fromLatin1(nome), QString::fromUtf8(caption));
        c->SetDataSource(ds);
        c->SetDataField(QString::fromLatin1(campo));
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        return c;
    };
    auto rotulo = [](QWidget *pai, const char *texto) { return new TLabel(pai, QString(), QString::fromUtf8(texto)); };

    // ICMS page: the base released for typing, the NF-e's ICMS, the discount switch and the books'
    // observation.
    auto *g = static_cast<QGridLayout *>(tsICMS->layout());
    chkLiberadaBaseICMS = chave(tsICMS, "chkLiberadaBaseICMS", "TRIBUTACAO_ALTERADA_MANUAL", "Base liberada");
    chkLiberadaBaseICMS->setToolTip(QStringLiteral("Alterar o valor da base de cálculo"));
    Edt_ValorIcmsDestacadoNfe = edit(tsICMS, "Edt_ValorIcmsDestacadoNfe", "VALOR_ICMS_DESTACADO_NFE", 90);
    cbNaoConsideraDesconto = chave(tsICMS, "cbNaoConsideraDesconto", "NAO_CONSIDERA_DESCONTO",
                                   "Não Considerar Desconto nos Impostos");
    g->addWidget(rotulo(tsICMS, "ICMS Destacado Nota"), 4, 0);
    g->addWidget(Edt_ValorIcmsDestacadoNfe, 4, 1);
    g->addWidget(chkLiberadaBaseICMS, 4, 2, 1, 2);
    g->addWidget(cbNaoConsideraDesconto, 5, 0, 1, 4);
    for (TDBCheckBox *c : {chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS})
        c->setToolTip(QStringLiteral("Alterar o valor do imposto"));

    gbObsLivros = new TGroupBox(tsICMS, QStringLiteral("gbObsLivros"), QString());
    {
        auto *o = new QGridLayout(gbObsLivros);
        o->setContentsMargins(4, 2, 4, 2);
        o->setVerticalSpacing(1);
        dbCheckImprimeObsLivros = chave(gbObsLivros, "dbCheckImprimeObsLivros", "IMPRIME_OBS_LIVROS", "Imprime na OBS. dos Livros");
        DBEditCSTOBS = edit(gbObsLivros, "DBEditCSTOBS", "IMPRIME_OBS_CST_ICMS_NOTA", 40);
        b_cst_obsicms = new TSpeedButton(gbObsLivros, QStringLiteral("b_cst_obsicms"));
        b_cst_obsicms->SetCaption(QStringLiteral("..."));
        DBEditCSTOBS->SetLookupButton(b_cst_obsicms);
        DBText20ObsCst = new TDBText(gbObsLivros, QStringLiteral("DBText20ObsCst"));
        DBText20ObsCst->SetDataSource(ds);
        DBText20ObsCst->SetDataField(QStringLiteral("DESC_CST_OBS_ICMS"));
        DBText20ObsCst->setMinimumWidth(60);
        DBEditObsAliq = edit(gbObsLivros, "DBEditObsAliq", "IMPRIME_OBS_ALIQUOTA_ICMS", 50);
        DBEditObsAliqRed = edit(gbObsLivros, "DBEditObsAliqRed", "IMPRIME_OBS_ALIQUOTA_REDUCAO", 50);
        DBEditObsBase = edit(gbObsLivros, "DBEditObsBase", "IMPRIME_OBS_BASE_CALCULO_ICMS", 80);
        DBEditObsValor = edit(gbObsLivros, "DBEditObsValor", "IMPRIME_OBS_VALOR_ICMS", 80);
        o->addWidget(dbCheckImprimeObsLivros, 0, 0, 1, 4);
        o->addWidget(rotulo(gbObsLivros, "CST Nota"), 1, 0);
        auto *cst = new QHBoxLayout;
        cst->addWidget(DBEditCSTOBS);
        cst->addWidget(b_cst_obsicms);
        cst->addWidget(DBText20ObsCst, 1);
        o->addLayout(cst, 1, 1, 1, 3);
        // Placed two per row from row 2 on, with k/2 choosing the row and k%2 the pair of columns.
        // "Base Cálculo" has k = 2, so its label goes to row 3, column 0 and its editor to column
        // 1. "Valor" has k = 3 and takes columns 2 and 3 of the same row.
        const std::pair<const char *, TDBEdit *> valores[] = {{"Alíquota", DBEditObsAliq},
                                                              {"Alíquota Redução", DBEditObsAliqRed},
                                                              {"Base Cálculo", DBEditObsBase},
                                                              {"Valor", DBEditObsValor}};
        int k = 0;
        for (const auto &[titulo, e] : valores) {
            o->addWidget(rotulo(gbObsLivros, titulo), 2 + k / 2, (k % 2) * 2);
            o->addWidget(e, 2 + k / 2, (k % 2) * 2 + 1);
            ++k;
        }
    }
    g->addWidget(gbObsLivros, 3, 8, 3, 1);

    // Code panel: the remittance of a storage return.
    pnlNotaSaida = new TPanel(pnlCodigo, QStringLiteral("pnlNotaSaida"));
    {
        auto *h = new QHBoxLayout(pnlNotaSaida);
        h->setContentsMargins(0, 0, 0, 0);
        edtNotaRemessa = edit(pnlNotaSaida, "edtNotaRemessa", "NOTA_REMESSA", 90);
        btnNotaRemessa = new TSpeedButton(pnlNotaSaida, QStringLiteral("btnNotaRemessa"));
        btnNotaRemessa->SetCaption(QStringLiteral("..."));
        edtNotaRemessa->SetLookupButton(btnNotaRemessa);
        h->addWidget(rotulo(pnlNotaSaida, "Nota Remessa"));
        h->addWidget(edtNotaRemessa);
        h->addWidget(btnNotaRemessa);
        h->addStretch();
    }
    static_cast<QGridLayout *>(pnlCodigo->layout())->addWidget(pnlNotaSaida, 3, 0, 1, 4);
    // Hidden until PosicionaPaineisCodigo, called when the editor opens, finds that the invoice
    // needs a remittance reference.
    pnlNotaSaida->setVisible(false);

    // The trip expenses of the supplier, turned into distribution lines of the item: a button of
    // the distribution page's bar.
    btnDespesa = new TSpeedButton(TabSheet2, QStringLiteral("btnDespesa"));
    btnDespesa->SetCaption(QStringLiteral("Despesa"));
    btnDespesa->setToolTip(QStringLiteral("Incluir despesas de viagem"));
    // In the page's bar, after its own buttons.
    auto *pagina = qobject_cast<QBoxLayout *>(TabSheet2->layout());
    // The bar is taken to be the first item of the page's box layout. The pointer is null when the
    // page has no such layout, when it is empty, or when its first item is a widget and not a
    // layout.
    QBoxLayout *barra = pagina && pagina->count() > 0 ? qobject_cast<QBoxLayout *>(pagina->itemAt(0)->layout()) : nullptr;
    if (barra) {
        // Position 3 is capped by the number of items the bar holds: with two items the button
        // goes to index 2, that is, at the end.
        barra->insertWidget(std::min(3, barra->count()), btnDespesa);
    } else if (!TabSheet2->layout()) {
        auto *nova = new QVBoxLayout(TabSheet2);
        nova->addWidget(btnDespesa, 0, Qt::AlignLeft);
        nova->addStretch();
    }

    // The distribution grid's context menu has "Despesa" too.
    if (Distribuicao && Distribuicao->cxGridDistribuicao && !Distribuicao->cxGridDistribuicao->PopupMenu()) {
        // Built just when the grid has no menu yet, so one that is already set stays as it is. The
        // entry goes through the button's own click, and so through the checks of btnDespesaClick.
        auto *menu = new TPopupMenu(this, QStringLiteral("pmDistribuicao"));
        Despesa1 = menu->Add(QStringLiteral("Despesa1"), QStringLiteral("Despesa"));
        Despesa1->OnClick = [this](TObject *) { btnDespesa->Click(); };
        Distribuicao->cxGridDistribuicao->SetPopupMenu(menu);
    }

    // The rules an item of automatic entry taxes received.
    btnVisualizaRegrasImpostos = new TSpeedButton(pnlCodigo, QStringLiteral("btnVisualizaRegrasImpostos"));
    btnVisualizaRegrasImpostos->SetCaption(QStringLiteral("Regras"));
    btnVisualizaRegrasImpostos->setToolTip(QStringLiteral("Visualizar Regras de Impostos"));
    btnVisualizaRegrasImpostos->setFocusPolicy(Qt::NoFocus);
    btnVisualizaRegrasImpostos->setVisible(false);
    static_cast<QGridLayout *>(pnlCodigo->layout())->addWidget(btnVisualizaRegrasImpostos, 1, 8);
    btnVisualizaRegrasImpostos->OnClick = [this](TObject *) { btnVisualizaRegrasImpostosClick(); };

    // --- handlers ---
    // The release switches: one handler, the program's untick told apart from the user's click.
    for (TDBCheckBox *c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS,
                           chkLiberadaValorDesoneracao})
        c->OnClick = [this, c](TObject *) {
            // Writing a switch's field from code can fire this click too, and m_retirando marks
            // those writes so that they are ignored here. The switch having the focus is what
            // tells the handler that the user made the change, and with it that the taxes may need
            // computing again.
            if (isVisible() && EmEdicao() && !m_retirando)
                chkLiberadoICMSClick(c, ActiveControl() == c);
        };
    // The fields whose exit recomputes the taxes by the table; their value on entering.
    for (TDBEdit *e : {DBEdit2, DBEdit3, DBEdit12, DBEdit17, DBEdit14, DBEdit15, DBEditFrete, DBEditBaseIcms, DBEdit4, DBEditReducao,
                       DBEdit5, DBEditBaseIpi, DBEditBasePis, DBEditBaseCofins, DBEditAliquotaPis, DBEditAliquotaCofins,
                       DBEditBaseIss, DBEditAliquotaIss, DBEditValorIcms, DBEditValorIpiNfe, DBEditValorPis, DBEditValorCofins,
                       DBEditValorIss, Edt_ValorIcmsDestacadoNfe, Edt_AliquotaDesoneracao}) {
        // Keeps the value the field had when the user came in, under its upper-case field name, so
        // that the exit can tell a real change from merely passing through. SaidaCampoTributo
        // refreshes the same map with the same kind of key, so both must keep the upper case.
        e->OnEnter = [this, e](TObject *) {
            ReleMarcadores();
            m_valorEntrada[e->DataField().toUpper()] = V(e->DataField().toUpper().toLatin1().constData());
        };
        if (e != Edt_AliquotaDesoneracao)
            e->OnExit = [this](TObject *s) { ValorExit(s); };
    }
    Edt_AliquotaDesoneracao->OnExit = [this](TObject *) {
        if (!EmEdicao())
            return;
        // Entered at 7 and left at 12, the rate counts as changed. When no entering value was
        // recorded, the lookup falls back to the new rate itself, the comparison is equal, and the
        // exit counts as unchanged.
        aliq_Desoneracao_New = V("ALIQUOTA_DESONERACAO");
        const bool mudou = aliq_Desoneracao_New != m_valorEntrada.value(QStringLiteral("ALIQUOTA_DESONERACAO"), aliq_Desoneracao_New);
        SaidaCampoTributo(QStringLiteral("ALIQUOTA_DESONERACAO"), mudou);
        aliq_Desoneracao_Old = aliq_Desoneracao_New;
    };
    // A change of the ICMS value reaches the NF-e's ICMS and the PIS/COFINS once the change that
    // wrote it is over.
    DBEditValorIcms->OnChange = [this](TObject *) {
        // While one update is waiting in the event queue, further changes of the value are
        // dropped: the waiting update reads the fields when it runs, so it sees the last value.
        // Several writes during one recalculation thus cost a single update.
        if (!isVisible() || !EmEdicao() || m_icmsDestacadoPendente)
            return;
        m_icmsDestacadoPendente = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the work, so that a change arriving while it runs can queue
                // another update. Visibility and edit state are tested again because the editor
                // may have been closed or the row posted since the update was queued. With this
                // form as the context object, Qt drops the call if the form is destroyed first.
                m_icmsDestacadoPendente = false;
                if (isVisible() && EmEdicao())
                    AtualizaIcmsDestacadoPisCofins();
            },
            Qt::QueuedConnection);
    };
    cbNaoConsideraDesconto->OnClick = [this](TObject *) {
        // The focus test leaves out ticks that come from the data, such as moving to another item,
        // so the taxes are computed again just for the user's own click.
        if (isVisible() && ActiveControl() == cbNaoConsideraDesconto)
            cbNaoConsideraDescontoClick();
    };
    btnCalculoDifal->OnClick = [this](TObject *) { btnCalculoDifalClick(); };
    edtDifaValorCombatePobreza->OnExit = [this](TObject *) { edtDifaValorCombatePobrezaExit(); };
    dbCheckImprimeObsLivros->OnClick = [this](TObject *) { dbCheckImprimeObsLivrosClick(); };
    DBEditCSTOBS->OnExit = [this](TObject *) { DBEditCSTOBSExit(); };
    b_cst_obsicms->OnClick = [this](TObject *) {
        if (!EmEdicao())
            return;
        DBEditCSTOBS->SetFocus();
        if (!F_PesquisaGlobal2)
            F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
        const QVariant codigo = F_PesquisaGlobal2->Open(kListaSituacoesIcms, 2, 1, 1, pgWordSearch);
        if (codigo.isNull())
            return;
        // The code is written into the field by the program, so the control's exit does not come
        // by itself at this point. It is run by hand to bring the description in line with the new
        // code.
        F("IMPRIME_OBS_CST_ICMS_NOTA")->SetAsString(codigo.toString());
        DBEditCSTOBSExit();
    };
    btnNotaRemessa->OnClick = [this](TObject *) { btnNotaRemessaClick(); };
    edtNotaRemessa->OnExit = [this](TObject *) { edtNotaRemessaExit(); };
    btnDespesa->OnClick = [this](TObject *) { btnDespesaClick(); };
    // The ICMS situation takes digits only.
    DBEditSituacao->OnKeyPress = [](TObject *, QChar &Key) {
        // Character 8 is the backspace, which must pass for the user to be able to correct the
        // code. Replacing the key with a null character discards it.
        if (!(Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) && Key != QChar(8))
            Key = QChar();
    };
    // The deferred ICMS: the ICMS value again, unless typed.
    DBEditDiferido->OnEnter = [this](TObject *) { ReleMarcadores(); };
    DBEditDiferido->OnExit = [this](TObject *) {
        // Passed as unchanged, so SaidaCampoTributo withdraws no release: an ICMS value the user
        // released stays released after this exit.
        if (EmEdicao())
            SaidaCampoTributo(QStringLiteral("ICMS_DIFERIDO"), false);
    };
    // A new purchase unit: the stock quantity by its factor, and the taxes as the quantity exit has them.
    DBLookupComboBox1->OnExit = [this](TObject *) {
        // Handled as if the quantity field itself were being left. When the quantity is disabled
        // or read-only, nothing is recalculated.
        if (EmEdicao() && DBEdit2->Enabled() && !DBEdit2->ReadOnly())
            ValorExit(DBEdit2);
    };
    // Choosing a tax page puts the focus in its first field.
    PageControl4->OnChange = [this](TObject *) {
        // A page missing from this table simply leaves the focus where it is, and so does a page
        // whose first field cannot take it, for example because it is disabled.
        const std::pair<TTabSheet *, TDBEdit *> primeiros[] = {{tsICMS, DBEditSituacao},
                                                               {tsICMSST, DBEditAliquotaSt},
                                                               {tsIPI, DBEditSituacaoIPI},
                                                               {tsPISCOFINS, DBEditSituacaoPIS},
                                                               {tsISS, DBEditBaseIss},
                                                               {tbDifal, edtDifaBaseCalcUFTermino}};
        for (const auto &[pagina, campo] : primeiros)
            if (PageControl4->ActivePage() == pagina && campo->CanFocus())
                campo->SetFocus();
    };
}

// What the opening of the editor sets on these pages.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreCamposTributos()
{
    // Values recorded for the item edited before would otherwise be compared with this item's and
    // make an untouched field look changed.
    m_valorEntrada.clear();
    vHabilitaCheck = false;
    // The value editors are set straight from the stored switches here, because the switches'
    // click handler does nothing while the form is not visible. Each editor must be paired with
    // its own release field.
    nota_entrada::AplicaValorLiberado(*DBEditBaseIcms, F("TRIBUTACAO_ALTERADA_MANUAL")->AsInteger() == 1);
    nota_entrada::AplicaValorLiberado(*DBEditValorIcms, F("LIBERADO_VALOR_ICMS_NFE")->AsInteger() == 1);
    nota_entrada::AplicaValorLiberado(*DBEditValorIpiNfe, F("LIBERADO_VALOR_IPI_NFE")->AsInteger() == 1);
    nota_entrada::AplicaValorLiberado(*DBEditValorPis, F("LIBERADO_VALOR_PIS_NFE")->AsInteger() == 1);
    nota_entrada::AplicaValorLiberado(*DBEditValorCofins, F("LIBERADO_VALOR_COFINS_NFE")->AsInteger() == 1);
    nota_entrada::AplicaValorLiberado(*DBEditValorIss, F("LIBERADO_VALOR_ISS")->AsInteger() == 1);
    HabilitaIcmsDestacadoNfe(V_CodigoTipoTributacao);
    // Besides disabling the observation fields, a switch that is off makes this call empty them
    // when the item is being edited.
    HabilitaObservacaoLivros(F("IMPRIME_OBS_LIVROS")->AsInteger() == 1);
    // In situation "F" the switch stays locked. AjustaObservacaoLivros repeats this test, so a
    // later change of the ICMS situation does not unlock it.
    dbCheckImprimeObsLivros->SetEnabled(H("SITUACAO")->AsString() != QLatin1String("F"));
    PosicionaPaineisCodigo();
    // Open while the supplier has trip expenses no distribution line took yet.
    btnDespesa->SetEnabled(Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_fis.cte_viagem_despesa WHERE codigo_fornecedor = "
                                                   ":F AND id_objeto_custo_item_entrada IS NULL LIMIT 1"),
                                    {{QStringLiteral("F"), H("CODIGO_FORNECEDOR")->AsLargeInt()}})
                               .isValid());
}

// ---- Release switches ---------------------------------------------------------------------------

namespace {
// Ties one bit of a release mask to the item field that stores the switch, so that code can work
// on a set of releases without naming the fields.
struct ChaveLiberacao {
    Liberacao liberacao;
    const char *campo;
};
// RetiraLiberacoes walks this table and its own array of check boxes with the same index, so the
// two orders must match, including COFINS before PIS. A new switch has to be added to both, and
// the loop's limit of 7 raised.
constexpr ChaveLiberacao kChaves[] = {
    {LibBaseIcms, "TRIBUTACAO_ALTERADA_MANUAL"}, {LibIcms, "LIBERADO_VALOR_ICMS_NFE"},
    {LibIpi, "LIBERADO_VALOR_IPI_NFE"},          {LibCofins, "LIBERADO_VALOR_COFINS_NFE"},
    {LibPis, "LIBERADO_VALOR_PIS_NFE"},          {LibIss, "LIBERADO_VALOR_ISS"},
    {LibDesoneracao, "LIBERA_VALOR_DESONERACAO1"},
};
}  // namespace

// Builds the mask of releases now in force from the item's fields, not from the check boxes. With
// the ICMS and IPI values released, for example, the result is LibIcms | LibIpi; with no switch on
// it is 0.
unsigned TF_Nota_Entrada_Detalhe_Item_Novo::Liberados() const
{
    unsigned r = 0;
    for (const ChaveLiberacao &c : kChaves)
        if (F(c.campo)->AsInteger() == 1)
            r |= c.liberacao;
    return r;
}

// Withdraws the releases named in the mask and puts their editors back in the state of an
// unreleased value. LibIcms | LibPis runs the steps for k = 1 and k = 4 and leaves the other five
// switches alone; a mask of 0 does nothing.
void TF_Nota_Entrada_Detalhe_Item_Novo::RetiraLiberacoes(unsigned liberacoes)
{
    TDBCheckBox *const chaves[] = {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS,
                                   chkLiberadoPIS, chkLiberadoISS, chkLiberadaValorDesoneracao};
    for (int k = 0; k < 7; ++k) {
        if (!(liberacoes & kChaves[k].liberacao))
            continue;
        // Unticked (its click then is the program's), or its click run as it is.
        {
            // The guard covers the field write alone. The click this write may cause is ignored,
            // and the handler is then called once below, on purpose, after the guard is gone.
            QScopedValueRollback<bool> retirando(m_retirando, true);
            if (F(kChaves[k].campo)->AsInteger() != 0)
                F(kChaves[k].campo)->SetAsInteger(0);
        }
        // Called even when the switch was already off, so the editor's state is set again in that
        // case too. Passing false keeps the handler from recalculating: the caller,
        // SaidaCampoTributo, does that once, after all the withdrawals.
        chkLiberadoICMSClick(chaves[k], false);
    }
}

// Shared by the seven release switches. It opens or closes the editor of the value concerned and,
// when the user takes a release back, has verifica_situacao compute that value again. With usuario
// false no recalculation is asked for, which is how RetiraLiberacoes uses it.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick(TObject *Sender, bool usuario)
{
    if (!EmEdicao())
        return;
    auto *chave = static_cast<TDBCheckBox *>(Sender);
    // The state is read from the bound field, not from the check box, so it is right also when the
    // field was changed by code. A switch without a field counts as unticked.
    const bool marcado = chave->Field() && chave->Field()->AsInteger() == 1;
    // Turns a switch off without its click running this handler again from inside itself. The
    // value is written only when it is not already 0, which avoids a needless change to the row.
    auto desmarca = [&](TDBCheckBox *c) {
        QScopedValueRollback<bool> retirando(m_retirando, true);
        if (c->Field() && c->Field()->AsInteger() != 0)
            c->Field()->SetAsInteger(0);
    };
    auto fecha = [](TDBEdit *e) {
        e->SetReadOnly(true);
        e->SetColor(clBtnFace);
    };
    auto verifica = [&](const FlagsVerificacao &f) {
        verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                          F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, f.atualiza_base, f.atualiza_valor_imposto,
                          f.atualiza_base_ipi, f.atualiza_valor_ipi, f.atualiza_base_pis_cofins, f.atualiza_base_iss,
                          f.atualiza_valor_pis, f.atualiza_valor_cofins, f.atualiza_valor_iss, f.atualiza_valor_desoneracao);
    };
    // Gives 0 when the category query is closed or empty, so an item without a category is handled
    // as one without the special regime.
    const auto categoria = [&](const char *c) {
        return Q_Categoria.Active() && !Q_Categoria.IsEmpty() ? Q_Categoria.FieldByName(QString::fromLatin1(c))->AsInteger() : 0;
    };
    FlagsVerificacao f;
    if (chave == chkLiberadaBaseICMS) {
        nota_entrada::AplicaValorLiberado(*DBEditBaseIcms, marcado);
        if (marcado && DBEditBaseIcms->CanFocus())
            DBEditBaseIcms->SetFocus();
        // A typed base and a typed ICMS value do not stay released together on this path: the
        // user's click on the base switch first withdraws the release of the value, since that
        // value is about to be computed from the base.
        if (usuario) {
            if (F("LIBERADO_VALOR_ICMS_NFE")->AsInteger() == 1) {
                desmarca(chkLiberadoICMS);
                chkLiberadoICMSClick(chkLiberadoICMS, false);
            }
            f.atualiza_valor_imposto = true;
            // Ticked, just the ICMS value is computed again, from the base the user keeps.
            // Unticked, the base itself goes back to the computed one, and the PIS/COFINS base and
            // values are computed again with it.
            f.atualiza_base = f.atualiza_base_pis_cofins = f.atualiza_valor_pis = f.atualiza_valor_cofins = !marcado;
            verifica(f);
        }
    } else if (chave == chkLiberadoICMS) {
        // Without an ICMS situation there is nothing to release: the tick is undone and the value
        // stays closed. The same rule appears below for IPI, PIS/COFINS and the relief, tested
        // against the situation each depends on.
        if (F("CODIGO_SITUACAO_TRIBUTARIA")->AsString().trimmed().isEmpty()) {
            desmarca(chave);
            fecha(DBEditValorIcms);
            return;
        }
        // Opened before the validation, which is given this editor and the switch. In the reverse
        // order this line would undo a lock the validation had just set.
        DBEditValorIcms->SetReadOnly(false);
        ValidaSituacaoTributariaICMS(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), false, *DBEdit4, NotaDetalhe->NFE_transferenciaICMS,
                                     *DBEditValorIcms, chkLiberadoICMS, H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsString(),
                                     categoria("POSSUI_REGIME_ESPECIAL"));
        // Three outcomes: a ticked switch takes the user to the value; a switch the user unticked
        // has the value computed again; an untick by the program does neither. A ticked switch
        // whose editor cannot take the focus also ends here with no further step.
        if (marcado && DBEditValorIcms->CanFocus()) {
            DBEditValorIcms->SetFocus();
        } else if (!marcado && usuario) {
            f.atualiza_valor_imposto = true;
            verifica(f);
        }
    } else if (chave == chkLiberadoIPI) {
        if (F("SITUACAO_TRIBUTARIA_IPI")->AsString().trimmed().isEmpty()) {
            desmarca(chave);
            fecha(DBEdit5);
            return;
        }
        DBEdit5->SetReadOnly(false);
        ValidaSituacaoTributariaIPI(F("SITUACAO_TRIBUTARIA_IPI")->AsString(), false, *DBEdit5, *DBEditValorIpiNfe, chkLiberadoIPI);
        if (marcado && DBEditValorIpiNfe->CanFocus()) {
            DBEditValorIpiNfe->SetFocus();
        } else if (!marcado && usuario) {
            f.atualiza_valor_ipi = true;
            verifica(f);
        }
    } else if (chave == chkLiberadoISS) {
        // ISS has no situation code to test here, so the release depends on there being something
        // to compute from: with a base of 0 or a rate of 0, the tick is undone and the value
        // closed.
        if (V("BASE_CALCULO_ISS") <= 0 || V("ALIQUOTA_ISS") <= 0) {
            desmarca(chave);
            fecha(DBEditValorIss);
            return;
        }
        DBEditValorIss->SetReadOnly(false);
        HabilitaEdicaoValorISS(*DBEditBaseIss, *DBEditAliquotaIss, *DBEditValorIss, chkLiberadoISS);
        if (marcado && DBEditValorIss->CanFocus()) {
            DBEditValorIss->SetFocus();
        } else if (!marcado && usuario) {
            f.atualiza_valor_iss = true;
            verifica(f);
        }
    } else if (chave == chkLiberadoPIS || chave == chkLiberadoCOFINS) {
        // PIS and COFINS hang on one situation field, so when it is empty both switches are turned
        // off and both values closed, whichever of the two was clicked.
        if (F("SITUACAO_TRIBUTARIA_PIS")->AsString().trimmed().isEmpty()) {
            desmarca(chkLiberadoPIS);
            desmarca(chkLiberadoCOFINS);
            fecha(DBEditValorPis);
            fecha(DBEditValorCofins);
            return;
        }
        DBEditValorPis->SetReadOnly(false);
        DBEditValorCofins->SetReadOnly(false);
        ValidaSituacaoTributariaPISCOFINS(F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, *DBEditAliquotaPis, *DBEditValorPis,
                                          *DBEditAliquotaCofins, *DBEditValorCofins, chkLiberadoPIS, chkLiberadoCOFINS);
        if (marcado) {
            if (chave == chkLiberadoPIS && DBEditValorPis->CanFocus())
                DBEditValorPis->SetFocus();
            else if (chave == chkLiberadoCOFINS && DBEditValorCofins->CanFocus())
                DBEditValorCofins->SetFocus();
        } else if (usuario) {
            // Just the contribution whose switch was unticked is computed again. If PIS is
            // unticked while COFINS is still released, the COFINS value typed by the user is kept.
            f.atualiza_valor_pis = chave == chkLiberadoPIS;
            f.atualiza_valor_cofins = chave == chkLiberadoCOFINS;
            verifica(f);
        }
    } else if (chave == chkLiberadaValorDesoneracao) {
        nota_entrada::AplicaValorLiberado(*Edt_ValorDesoneracao, marcado);
        if (F("CODIGO_SITUACAO_TRIBUTARIA")->AsString().trimmed().isEmpty()) {
            desmarca(chave);
            fecha(Edt_ValorDesoneracao);
            return;
        }
        // Unlike the other values, the relief's editor is also disabled as a whole, not just made
        // read-only, so it has to be enabled before it can take the focus below.
        Edt_ValorDesoneracao->SetEnabled(marcado);
        if (marcado && Edt_ValorDesoneracao->CanFocus()) {
            Edt_ValorDesoneracao->SetFocus();
        } else if (!marcado && usuario) {
            f.atualiza_valor_desoneracao = true;
            verifica(f);
        }
    }
    // The switches may have changed what counts as automatic entry taxation, so the cached answer
    // is refreshed at the end. SaidaCampoTributo reads it to decide whether the ICMS rate may be
    // opened.
    vImpostoEntradaAutomatico = VerificaImpostoEntradaAutomatico();
}

// ---- The table of the fields' exits ---------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::SaidaCampoTributo(const QString &campo, bool mudou)
{
    // Looks up what leaving this field must cause: the releases to withdraw, whether to
    // recalculate, and one follow-up step. The order below is fixed, each step working on what the
    // one before left in the item. A field with no entry in the table causes nothing.
    const GatilhoCampo *g = GatilhoDoCampo(campo);
    if (!g || !EmEdicao())
        return;
    // Some entries act just on a real change, so tabbing through those fields leaves the taxes as
    // they are.
    if (g->soQuandoMudou && !mudou)
        return;
    if (mudou)
        RetiraLiberacoes(g->retira);
    if (g->verifica) {
        // Liberados is read after the withdrawals above, so a release that has just been taken
        // back no longer counts as in force when the flags are decided. Read earlier, it would
        // still be reported.
        const FlagsVerificacao f = FlagsDoGatilho(*g, mudou, Liberados());
        verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                          F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, f.atualiza_base, f.atualiza_valor_imposto,
                          f.atualiza_base_ipi, f.atualiza_valor_ipi, f.atualiza_base_pis_cofins, f.atualiza_base_iss,
                          f.atualiza_valor_pis, f.atualiza_valor_cofins, f.atualiza_valor_iss, f.atualiza_valor_desoneracao);
    }
    const auto categoria = [&](const char *c) {
        return Q_Categoria.Active() && !Q_Categoria.IsEmpty() ? Q_Categoria.FieldByName(QString::fromLatin1(c))->AsInteger() : 0;
    };
    switch (g->seguimento) {
    case Seguimento::Nenhum: break;
    case Seguimento::ValorUnitario: Valor_Unitario(); break;
    case Seguimento::AliquotaIcms:
        // For situation 090 in a transfer category or one with a special regime, the ICMS base and
        // its value switch are opened after the recalculation. The rate is opened too, unless the
        // taxes come from the automatic rules, which keep it locked.
        if ((categoria("NOTA_TRANSFERENCIA_ICMS") == 1 || categoria("POSSUI_REGIME_ESPECIAL") == 1) &&
            F("CODIGO_SITUACAO_TRIBUTARIA")->AsString() == QLatin1String("090")) {
            if (!vImpostoEntradaAutomatico) {
                DBEdit4->SetEnabled(true);
                DBEdit4->SetColor(clWhite);
            }
            DBEditBaseIcms->SetEnabled(true);
            DBEditBaseIcms->SetColor(clWhite);
            chkLiberadoICMS->SetEnabled(true);
        }
        HabilitaCamposDesoneracao(categoria("POSSUI_REGIME_ESPECIAL"));
        break;
    // Runs after the recalculation, because the relief takes the goods value and the ICMS base and
    // reduction from the item's fields as they stand at that moment.
    case Seguimento::Desoneracao:
        if (mudou)
            AplicaDesoneracaoICMS();
        break;
    case Seguimento::DiferencialItem: CalculaDiferencialItem(); break;
    case Seguimento::IcmsDestacadoPisCofins:
        if (mudou)
            AtualizaIcmsDestacadoPisCofins();
        break;
    case Seguimento::Diferencial:
        // The rate is brought up to date first, as the differential of the item is computed right
        // after it.
        AtualizaAliquotaDiferencial();
        RecalculaDiferencialItem();
        break;
    }
    // The value just handled becomes the new entering value, so a second exit without typing in
    // between is seen as unchanged and does not withdraw the releases again.
    m_valorEntrada[campo.toUpper()] = V(campo.toUpper().toLatin1().constData());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbNaoConsideraDescontoClick()
{
    // A click on a switch is by itself a change, so there is no entering value to compare with.
    if (EmEdicao())
        SaidaCampoTributo(QStringLiteral("NAO_CONSIDERA_DESCONTO"), true);
}

// ---- ICMS relief by its motive ------------------------------------------------------------------

int TF_Nota_Entrada_Detalhe_Item_Novo::EmpresaExigeBeneficioFiscalICMS(int empresa)
{
    // The answer is 0 both when the company has no row and when its column is null, so callers
    // treat a company that is not configured as one without the requirement.
    return Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(exige_beneficio_fiscal_icms, 0) FROM erp_fis.empresa "
                                   "WHERE codigo_empresa = :E"),
                    {{QStringLiteral("E"), empresa}})
        .toInt();
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::EmpresaPossuiBeneficioICMS(const QString &situacao, int empresa)
{
    // Only the existence of a row matters, which is why a constant is selected and the result
    // tested for validity instead of being read.
    return Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_fis.empresa_beneficio_icms WHERE codigo_situacao_tributaria = :S "
                                   "AND codigo_empresa = :E LIMIT 1"),
                    {{QStringLiteral("S"), situacao}, {QStringLiteral("E"), empresa}})
        .isValid();
}

QString TF_Nota_Entrada_Detalhe_Item_Novo::BuscaCodigoAjusteDesonerado(const QString &uf, int categoria)
{
    // When the state and category have several codes for this purpose, the one with the lowest id
    // is taken, so the choice is the same each time. With none, the result is an empty text.
    return Valor(QStringLiteral("SELECT /*PRG #1757*/ codigo_ajuste FROM erp_mat.categoria_ajustes_efd WHERE uf = :UF AND "
                                   "finalidade = 'ID' AND sequencial_categoria_entrada = :C ORDER BY id_categoria_ajustes_efd LIMIT 1"),
                    {{QStringLiteral("UF"), uf}, {QStringLiteral("C"), categoria}})
        .toString();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AplicaDesoneracaoICMS()
{
    if (!EmEdicao())
        return;
    // A relieved value typed by hand is the user's.
    if (F("LIBERA_VALOR_DESONERACAO1")->AsInteger() == 1)
        return;
    // The method gathers the item's, the invoice's and the company's data into one structure, lets
    // the calculation change it in place, and then copies back the relieved value, the motive and
    // the adjustment code. No other item field is written here.
    DesoneracaoEntrada d;
    d.metodo = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    d.aliquota = V("ALIQUOTA_DESONERACAO");
    d.valorMercadoria = V("VALOR_MERCADORIA");
    d.baseIcms = V("BASE_CALCULO_ICMS");
    d.reducaoIcms = V("REDUCAO_ICMS");
    d.tipoTributacao = V_CodigoTipoTributacao;
    d.possuiResolucao = V("POSSUI_RESOLUCAO_ICMS_SEFAZ");
    d.diferimento = V_Diferimento;
    d.tipoReducao = V_CodigoTipoReducao;
    const int empresa = H("CODIGO_EMPRESA")->AsInteger();
    // The requirement and the benefit are passed separately: the first is a setting of the
    // company, the second asks whether the company has a benefit registered for the ICMS situation
    // in use.
    d.exigeBeneficio = EmpresaExigeBeneficioFiscalICMS(empresa) == 1;
    d.possuiBeneficio = EmpresaPossuiBeneficioICMS(V_CodigoSituacaoTributaria, empresa);
    // These three header fields are looked up with FindField and used only when present, so the
    // calculation also works with a header query that does not select them; the structure then
    // keeps its initial values.
    auto cabecalho = [&](const char *c) { return NotaDetalhe->Lista->Q_Nota_Entrada.FindField(QString::fromLatin1(c)); };
    if (TField *s = cabecalho("SUFRAMA"))
        d.suframa = s->AsString();
    if (TField *v = cabecalho("DATA_VALIDADE_SUFRAMA"); v && !v->IsNull())
        d.validadeSuframa = DateTimeToQDate(v->AsDateTime());
    if (TField *o = cabecalho("ORGAO_PUBLICO"))
        d.orgaoPublico = o->AsInteger() == 1;
    d.dataEntrada = DateTimeToQDate(H("DATA_ENTRADA")->AsDateTime());
    d.codigoAjuste = F("COD_AJUSTE_ICMS_DESONERADO")->AsString();
    // The table is searched just when the item has no adjustment code. A code already on the item
    // is passed as it is, and the one found goes in a separate field for the calculation to
    // choose.
    if (d.codigoAjuste.isEmpty())
        d.codigoAjusteBuscado = BuscaCodigoAjusteDesonerado(H("UF_EMPRESA")->AsString(), H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
    d.valorDesoneracao = V("VALOR_DESONERACAO");
    d.motivo = F("MOTIVO_DESONERACAO_ICMS")->AsInteger();
    // The full qualification is needed: this method has the same name, and without it the compiler
    // would find the method and not the calculation.
    erp::incoming::AplicaDesoneracaoICMS(d);
    // Written only when it differs, so an unchanged relief does not mark the field as modified.
    if (d.valorDesoneracao != V("VALOR_DESONERACAO"))
        F("VALOR_DESONERACAO")->SetAsFloat(d.valorDesoneracao);
    // A motive of 0 means none and is stored as null. HabilitaCamposDesoneracao tests for null or
    // empty text, so a stored 0 would look like a motive there.
    if (d.motivo == 0)
        F("MOTIVO_DESONERACAO_ICMS")->Clear();
    else
        F("MOTIVO_DESONERACAO_ICMS")->SetAsInteger(d.motivo);
    if (d.codigoAjuste.isEmpty())
        F("COD_AJUSTE_ICMS_DESONERADO")->Clear();
    else
        F("COD_AJUSTE_ICMS_DESONERADO")->SetAsString(d.codigoAjuste);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaCamposDesoneracao(int regimeEspecial)
{
    const bool devolucao = NotaDetalhe->solicita_boletim_ocorrencia == 1;
    const bool motivo = !F("MOTIVO_DESONERACAO_ICMS")->IsNull() && !F("MOTIVO_DESONERACAO_ICMS")->AsString().isEmpty();
    // The company query sits behind the test of devolucao and is skipped when that is false. The
    // function then decides from plain values which of the three controls are open and whether the
    // amounts must be zeroed.
    const HabilitacaoDesoneracao h = erp::incoming::HabilitaCamposDesoneracao(
        devolucao, motivo, devolucao && EmpresaExigeBeneficioFiscalICMS(H("CODIGO_EMPRESA")->AsInteger()) == 1, regimeEspecial,
        F("LIBERA_VALOR_DESONERACAO1")->AsInteger() == 1);
    Edt_AliquotaDesoneracao->SetEnabled(h.aliquota);
    Edt_AliquotaDesoneracao->SetColor(h.aliquota ? clWindow : clMenu);
    Edt_ValorDesoneracao->SetEnabled(h.valor);
    Edt_ValorDesoneracao->SetColor(h.valor ? clWindow : clMenu);
    chkLiberadaValorDesoneracao->SetEnabled(h.liberacao);
    if (h.zera && EmEdicao()) {
        // The release switch's field is among those zeroed, and its click must not run the handler
        // in the middle of this loop. Fields already at 0 are left untouched.
        QScopedValueRollback<bool> retirando(m_retirando, true);
        for (const char *c : {"ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "LIBERA_VALOR_DESONERACAO1"})
            if (V(c) != 0)
                F(c)->SetAsFloat(0);
    }
}

// ---- The ICMS shown on the NF-e and the injunction ------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaIcmsDestacadoNfe(int tipoTributacao)
{
    const bool aberto = IcmsDestacadoNfeAberto(H("SITUACAO")->AsString(), tipoTributacao);
    Edt_ValorIcmsDestacadoNfe->SetEnabled(aberto);
    Edt_ValorIcmsDestacadoNfe->SetReadOnly(!aberto);
    Edt_ValorIcmsDestacadoNfe->SetColor(aberto ? clWindow : clMenu);
}

int TF_Nota_Entrada_Detalhe_Item_Novo::FornecedorLiminarExcluiIcmsPisCofins(double fornecedor)
{
    // An unknown supplier or a null column gives 0, which callers read as no injunction. The code
    // arrives as a double and is turned into a 64-bit integer for the query.
    return Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(liminar_excluir_icms_base_pis, 0) AS liminar_excluir_icms_base_pis "
                                   "FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"),
                    {{QStringLiteral("F"), qint64(fornecedor)}})
        .toInt();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaIcmsDestacadoPisCofins()
{
    if (!EmEdicao())
        return;
    // With taxation type 1 the NF-e's ICMS follows the item's: if the item has 180.00 and the NF-e
    // field 150.00, the field becomes 180.00. With other types the amount already there is kept.
    if (V_CodigoTipoTributacao == 1 && V("VALOR_ICMS_DESTACADO_NFE") != V("VALOR_ICMS_NFE"))
        F("VALOR_ICMS_DESTACADO_NFE")->SetAsFloat(V("VALOR_ICMS_NFE"));
    // No ICMS flag is set, so this call does not ask for the ICMS value to be computed again, the
    // very change that may have led here. The PIS/COFINS base is redone just for an injunction
    // supplier, and each of the two values only while it is not released.
    verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, false, false, false,
                      FornecedorLiminarExcluiIcmsPisCofins(H("CODIGO_FORNECEDOR")->AsFloat()) == 1, false,
                      F("LIBERADO_VALOR_PIS_NFE")->AsInteger() != 1, F("LIBERADO_VALOR_COFINS_NFE")->AsInteger() != 1, false,
                      false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnCalculoDifalClick()
{
    CalculaDifalPartilha();
    // The calculation fills the poverty-fund amount without the user leaving its field, so the
    // exit is run by hand to carry the new amount into PIS and COFINS.
    edtDifaValorCombatePobrezaExit();
}

// A new (or typed) poverty-fund amount reaches the PIS and COFINS bases of an injunction supplier.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtDifaValorCombatePobrezaExit()
{
    // Nothing happens for a supplier without the injunction or when the NF-e shows no ICMS. The
    // supplier query comes after the edit test, so it is not run when the item is not being
    // edited.
    if (!EmEdicao() || FornecedorLiminarExcluiIcmsPisCofins(H("CODIGO_FORNECEDOR")->AsFloat()) != 1 ||
        V("VALOR_ICMS_DESTACADO_NFE") <= 0)
        return;
    verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      F("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, false, false, false, true, false,
                      F("LIBERADO_VALOR_PIS_NFE")->AsInteger() != 1, F("LIBERADO_VALOR_COFINS_NFE")->AsInteger() != 1, false,
                      false);
}

// ---- PIS/COFINS defaults of a situation -----------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DefaultsSituacaoPisCofins(bool mudou)
{
    TQuery q;
    // The situation and the company are joined without a condition between them, each fixed by its
    // own code, so a row comes back only when both exist. If either is missing, the item keeps the
    // settings it has. A company with no incidence set counts as 1.
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ coalesce(s.codigo_tipo_tributacao, 0) AS codigo_tipo_tributacao, coalesce(s.incide_custo_medio, 0) "
        "AS incide_custo_medio, coalesce(s.possui_excecao_base_pis_cofins, 0) AS possui_excecao_base_pis_cofins, "
        "coalesce(s.deduz_icms_base_pis, 0) AS deduz_icms_base_pis, coalesce(s.deduz_icms_base_cofins, 0) AS deduz_icms_base_cofins, "
        "coalesce(s.deduz_fecp_base_pis, 0) AS deduz_fecp_base_pis, coalesce(s.deduz_fecp_base_cofins, 0) AS deduz_fecp_base_cofins, "
        "coalesce(e.incidencia_trib_pis_cofins, 1) AS incidencia, coalesce(s.aliq_pis_nao_cumulativo, 0) AS pis_nc, "
        "coalesce(s.aliq_cofins_nao_cumulativo, 0) AS cofins_nc, coalesce(s.aliq_pis_cumulativo, 0) AS pis_c, "
        "coalesce(s.aliq_cofins_cumulativo, 0) AS cofins_c FROM erp_fis.situacao_tributaria_pis_cofins s, erp_fis.empresa e "
        "WHERE s.codigo_situacao_pis_cofins = :CODIGO AND e.codigo_empresa = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(F("SITUACAO_TRIBUTARIA_PIS")->AsString());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(H("CODIGO_EMPRESA")->AsInteger());
    q.Open();
    if (q.IsEmpty())
        return;
    auto c = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
    const int credita = CreditaPisCofinsDaSituacao(c("CODIGO_TIPO_TRIBUTACAO")->AsInteger(), c("INCIDE_CUSTO_MEDIO")->AsInteger()) ? 1 : 0;
    for (auto [chave, campo] : {std::pair{cbPis, "CREDITA_PIS"}, std::pair{cbCofins, "CREDITA_COFINS"}}) {
        // A null field may read as 0 and so look equal to a credit of 0. The null test makes sure
        // that a definite 0 is stored in that case.
        if (F(campo)->AsInteger() != credita || F(campo)->IsNull())
            F(campo)->SetAsInteger(credita);
        // The credit is dictated by the situation, so the user cannot change it here.
        chave->SetEnabled(false);
    }
    Valor_Unitario();
    // These flags are copied on each run, whether or not the situation changed, so the item
    // follows the situation's current settings.
    for (const char *n : {"POSSUI_EXCECAO_BASE_PIS_COFINS", "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS", "DEDUZ_FECP_BASE_PIS",
                          "DEDUZ_FECP_BASE_COFINS"})
        F(n)->SetAsInteger(c(n)->AsInteger());
    // The rates are replaced only when the situation really changed. Running this again for the
    // same situation keeps a rate the user typed.
    if (mudou) {
        const AliquotasPisCofins a = AliquotasPisCofinsPadrao(c("INCIDENCIA")->AsInteger(), c("PIS_NC")->AsFloat(),
                                                              c("COFINS_NC")->AsFloat(), c("PIS_C")->AsFloat(), c("COFINS_C")->AsFloat());
        F("ALIQUOTA_PERCENTUAL_PIS")->SetAsFloat(a.pis);
        F("ALIQUOTA_PERCENTUAL_COFINS")->SetAsFloat(a.cofins);
    }
}

// ---- The ICMS the fiscal books print as an observation ---------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaObservacaoLivros(bool Enable)
{
    // Opens the observation fields, or closes and empties them. Emptying needs the item in edit
    // state; otherwise, as when a stored item is merely viewed, just the appearance changes.
    for (TDBEdit *e : {DBEditCSTOBS, DBEditObsAliq, DBEditObsAliqRed, DBEditObsBase, DBEditObsValor}) {
        e->SetEnabled(Enable);
        e->SetColor(Enable ? clWindow : clMenu);
    }
    b_cst_obsicms->SetEnabled(Enable);
    if (Enable || !EmEdicao())
        return;
    QScopedValueRollback<bool> retirando(m_retirando, true);
    // The switch is zeroed last. If its click leads back into this method, the amounts are already
    // 0 and the tests below find nothing more to write among them.
    for (const char *c : {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_BASE_CALCULO_ICMS",
                          "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_LIVROS"})
        if (!F(c)->IsNull() && F(c)->AsFloat() != 0)  // an empty one stays empty: nothing to undo
            F(c)->SetAsFloat(0);
    if (!F("IMPRIME_OBS_CST_ICMS_NOTA")->IsNull())
        F("IMPRIME_OBS_CST_ICMS_NOTA")->Clear();
    if (!F("DESC_CST_OBS_ICMS")->IsNull())
        F("DESC_CST_OBS_ICMS")->Clear();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::dbCheckImprimeObsLivrosClick()
{
    // While the form is not visible the click is ignored; AbreCamposTributos sets the initial
    // state itself.
    if (isVisible())
        HabilitaObservacaoLivros(F("IMPRIME_OBS_LIVROS")->AsInteger() == 1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaObservacaoLivros(const QString &antes, const QString &depois, bool livre)
{
    // This test comes first, so in situation "F" neither the switch nor the stored observation is
    // touched, whatever the change of ICMS situation.
    if (H("SITUACAO")->AsString() == QLatin1String("F")) {
        dbCheckImprimeObsLivros->SetEnabled(false);
        return;
    }
    dbCheckImprimeObsLivros->SetEnabled(livre);
    if (antes == depois)
        return;
    // There was no earlier situation to compare with, so the switch keeps its stored value and the
    // fields are merely set to match it.
    if (antes.isEmpty()) {
        dbCheckImprimeObsLivrosClick();
        return;
    }
    const QString tipoAntes = TipoTributacaoTexto(antes), tipoDepois = TipoTributacaoTexto(depois);
    const QString um = QStringLiteral("1");
    // What counts is the move into or out of type 1. From type 3 to 1 with livre true, the switch
    // goes to 1 and the fields open; with livre false it goes to 0 and they close and empty. From
    // 1 to 3 the stored switch is left as it is and the fields are set by it. Between two other
    // types nothing happens.
    if (tipoAntes != um && tipoDepois == um) {
        if (EmEdicao())
            F("IMPRIME_OBS_LIVROS")->SetAsInteger(livre ? 1 : 0);
        // Called directly, so the fields follow the switch also when the write above did not
        // change its value and so caused no click.
        dbCheckImprimeObsLivrosClick();
    } else if (tipoAntes == um && tipoDepois != um) {
        dbCheckImprimeObsLivrosClick();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSExit()
{
    if (!EmEdicao())
        return;
    const QString cst = F("IMPRIME_OBS_CST_ICMS_NOTA")->AsString();
    // An emptied code takes its description with it; otherwise the text of the old situation would
    // remain beside an empty field.
    if (cst.isEmpty()) {
        F("DESC_CST_OBS_ICMS")->Clear();
        return;
    }
    F("DESC_CST_OBS_ICMS")->SetAsString(RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria"), QStringLiteral("descricao"),
                                                     QStringLiteral("codigo_situacao_tributaria"), cst)
                                            .toString());
}

// ---- The remittance of a storage return ------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::PosicionaPaineisCodigo()
{
    pnlNotaSaida->setVisible(NotaDetalhe->vRealizaApontamentoRetornoNotaRemessa == 1);
}

// The company's storage remittances to the invoice's supplier (as a customer) that carried the
// item's material, by number when asked.
QString TF_Nota_Entrada_Detalhe_Item_Novo::SqlNotaRemessa(bool porNumero) const
{
    // The list and the check of a typed number share these conditions, so a number picked from the
    // list is also accepted on exit. The supplier is matched to the customer through the entity
    // both records point to. If a number occurs more than once, the remittance with the latest
    // date is taken.
    return QStringLiteral(
               "SELECT %1 FROM erp_mat.nota_saida n JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = "
               "n.sequencial_categoria_pedido JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente WHERE n.situacao = 'I' "
               "AND c.remessa_armazenagem = 1 AND cl.id_entidade = (SELECT f.id_entidade FROM erp_mat.fornecedor f WHERE "
               "f.codigo_fornecedor = :FORNECEDOR) AND EXISTS (SELECT 1 FROM erp_ven.item_pedido ip JOIN erp_ven.produto p ON "
               "p.sequencial_produto = ip.sequencial_produto WHERE ip.sequencial_pedido = n.sequencial_pedido AND p.codigo_material = "
               ":MATERIAL)%2")
        .arg(porNumero ? QStringLiteral("/*PRG #1757*/ n.sequencial_nota_saida")
                       : QStringLiteral("DISTINCT /*PRG #1757*/ n.nota_saida AS \"Nota Saída\", n.data_saida AS \"Data Saída\""),
             porNumero ? QStringLiteral(" AND n.nota_saida = :NOTA ORDER BY n.data_saida DESC LIMIT 1") : QStringLiteral(" ORDER BY 2"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnNotaRemessaClick()
{
    if (!btnNotaRemessa->isEnabled() || !EmEdicao())
        return;
    edtNotaRemessa->SetFocus();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant nota = F_PesquisaGlobal2->Open(SqlNotaRemessa(false), 1, 1, 1, pgWordSearch,
                                                  {{QStringLiteral("FORNECEDOR"), NotaDetalhe->MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsLargeInt()},
                                                   {QStringLiteral("MATERIAL"), F("CODIGO_MATERIAL")->AsLargeInt()}});
    if (nota.isNull())
        return;
    // The list gives only the visible number. The exit handler then finds the key of that
    // remittance, so a picked number and a typed one take the same path.
    F("NOTA_REMESSA")->SetAsVariant(nota);
    edtNotaRemessaExit();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit()
{
    if (!EmEdicao())
        return;
    const QString texto = F("NOTA_REMESSA")->AsString().trimmed();
    // Leaving the number empty is allowed and removes the link to the remittance, without a
    // message.
    if (texto.isEmpty()) {
        F("SEQUENCIAL_NOTA_SAIDA")->Clear();
        return;
    }
    bool numero = false;
    const qint64 nota = texto.toLongLong(&numero);
    // Text that is not a whole number, such as "12A", skips the query and ends in the same message
    // as a number that is not found.
    const QVariant sequencial =
        numero ? Valor(SqlNotaRemessa(true),
                          {{QStringLiteral("FORNECEDOR"), NotaDetalhe->MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsLargeInt()},
                           {QStringLiteral("MATERIAL"), F("CODIGO_MATERIAL")->AsLargeInt()},
                           {QStringLiteral("NOTA"), nota}})
               : QVariant();
    if (sequencial.isNull()) {
        MessageDlg(QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique."), mtInformation, {mbOK});
        // The old key is cleared before Abort, since nothing after Abort runs. Otherwise the item
        // would show the rejected number while still pointing to the previous remittance.
        F("SEQUENCIAL_NOTA_SAIDA")->Clear();
        Abort();
    }
    F("SEQUENCIAL_NOTA_SAIDA")->SetAsVariant(sequencial);
}

// ---- Trip expenses -------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::btnDespesaClick()
{
    if (!btnDespesa->isEnabled() || !EmEdicao())
        return;
    // The item is stored first, so that its lines can refer to it.
    GravaItemAntesDaDistribuicao();
    auto *despesas = CreateForm<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>(this, &NotaDetalhe->Q_Item_Entrada);
    F_Nota_Entrada_Detalhe_Item_Despesa_Novo = despesas;
    // Shared by the normal end and the failure path: the form is released, the global pointer to
    // it is reset so that it does not dangle, and the distribution is loaded again to show lines
    // the expense form may have added.
    auto fim = [&] {
        despesas->Free();
        F_Nota_Entrada_Detalhe_Item_Despesa_Novo = nullptr;
        if (Distribuicao)
            AbreDistribuicao();
    };
    try {
        TQuery &q = despesas->Q_ViagemDespesa;
        // The expense query is limited to this invoice's company and supplier. Its parameters must
        // be set before it is opened, and it is opened before the form is shown.
        q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(H("CODIGO_EMPRESA")->AsInteger());
        q.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsLargeInt(H("CODIGO_FORNECEDOR")->AsLargeInt());
        q.Open();
        despesas->ShowModal();
    } catch (...) {
        // The clean-up also runs when the query or the form raises an exception, which then goes
        // on to the caller.
        fim();
        throw;
    }
    fim();
}

// ---- Automatic entry taxes ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::CorCamposImposto(TColor cor)
{
    // Colours just the edit fields the rules fill; the search buttons and credit switches in
    // ControlesDasRegras are only enabled or disabled. A field added there should be added here
    // too, or its colour will not show the lock.
    for (TDBEdit *e : {DBEditCfop, DBEditSituacao, DBEdit4, DBEditReducao, DBEditDiferido, DBEditDifAliquota, DBEditAliquotaInterna,
                       DBEditReducaoSt, DBEditAliquotaSt, DBEditAliquotaOrigem, DBEditSituacaoIPI, DBEdit5, DBEditBaseCredito,
                       DBEditTipoCredito, DBEditSituacaoPIS, DBEditAliquotaPis, DBEditAliquotaCofins})
        e->SetColor(cor);
}

namespace {
// One list serves both locking and unlocking, so whatever the lock disables is enabled again
// afterwards.
template <class Editor>
std::vector<QWidget *> ControlesDasRegras(Editor &e)
{
    return {e.DBEditCfop, e.b_cfop, e.DBEditSituacao, e.b_situacao, e.DBEdit4, e.DBEditReducao, e.DBEditDiferido,
            e.DBEditDifAliquota, e.DBEditAliquotaInterna, e.DBEditReducaoSt, e.DBEditAliquotaSt, e.DBEditAliquotaOrigem,
            e.DBEditSituacaoIPI, e.DBEdit5, e.DBEditBaseCredito, e.DBEditTipoCredito, e.DBEditSituacaoPIS, e.DBEditAliquotaPis,
            e.DBEditAliquotaCofins, e.cbIcms, e.cbIpi, e.cbPis, e.cbCofins, e.CBICMSST, e.cbDif};
}
}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::DesbloqueiaCamposImpostoAutomatico()
{
    // Without a lock in force there is nothing to undo. Going on would enable fields that were
    // closed for other reasons.
    if (!m_bloqueioAutomatico)
        return;
    m_bloqueioAutomatico = false;
    for (QWidget *w : ControlesDasRegras(*this))
        w->setEnabled(true);
    CorCamposImposto(clWindow);
    // Enabling the whole list also opens credit switches that the item's purpose had locked. The
    // two marks are reset because those locks are gone, and AjustaCreditosPelaFinalidade then
    // decides them afresh.
    m_icmsTravadoPelaFinalidade = m_ipiTravadoPelaFinalidade = false;
    AjustaCreditosPelaFinalidade();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::BloqueiaCamposImpostoAutomatico()
{
    // The mark is what later allows DesbloqueiaCamposImpostoAutomatico to work. Locking twice is
    // harmless, as the second call sets the same state again.
    m_bloqueioAutomatico = true;
    for (QWidget *w : ControlesDasRegras(*this))
        w->setEnabled(false);
    CorCamposImposto(clBtnFace);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnVisualizaRegrasImpostosClick()
{
    auto *regras = CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(this);
    try {
        // Passes the ids of the ICMS, IPI and PIS/COFINS rules stored on the item. The form is
        // released on both paths, and an exception is passed on after that.
        regras->ChamaTela(F("ID_PARAMETRO_IMP_ENT_ICMS")->AsFloat(), F("ID_PARAMETRO_IMP_ENT_IPI")->AsFloat(),
                          F("ID_PARAMETRO_IMP_ENT_PISCOFINS")->AsFloat());
    } catch (...) {
        regras->Free();
        throw;
    }
    regras->Free();
}

// ---- Leaving ---------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::B_SairClick(TObject *Sender)
{
    // With saving enabled, leaving is left to the base class. Otherwise the changes are dropped
    // here without a question.
    if (B_Grava->Enabled()) {
        TF_DetailGrid2::B_SairClick(Sender);
        return;
    }
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    // The row being edited or inserted is cancelled first, and then the changes already held in
    // the cache, so the editor closes with nothing pending on the item query.
    if (item.State() == dsEdit || item.State() == dsInsert)
        item.Cancel();
    item.CancelUpdates();
    Close();
}
