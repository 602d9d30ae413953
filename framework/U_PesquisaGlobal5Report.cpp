/*
 * Runs a lookup described by parametrosPesquisa and returns the chosen keys as strings, one or
 * several. Open wraps the caller's SQL, binds its columns to a fixed set of grid positions and
 * shows the dialog; FormShow makes the first search, and Resultado collects the keys after OK.
 * Searches pass through PesquisaAtivos, which adds the condition on the active flag. Selection
 * marks are edits of the SEL column kept in the query's cache. The parameters are reset at the end
 * of Open, so a caller fills them anew before each call.
 */
#include "U_PesquisaGlobal5Report.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_SQLOrdenacao.h"

#include <QBoxLayout>
#include <QHeaderView>

QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

namespace {

constexpr int kPosicoes = 11;  // selection, nine data columns, active flag
// Positions run from 0 to 10: 0 is the selection, 1 to 9 are data and 10 is the flag.
constexpr int kPosicaoAtivo = kPosicoes - 1;
const QString kSel = QStringLiteral("SEL");

TPanel *NovoPainel(QWidget *pai, const QString &nome, QBoxLayout::Direction direcao)
{
    auto *p = new TPanel(pai, nome);
    p->SetBevelOuter(bvNone);
    auto *layout = new QBoxLayout(direcao, p);
    layout->setContentsMargins(2, 2, 2, 2);
    return p;
}

// Moves a widget into another panel. Qt hides a widget when its parent changes, hence the show()
// at the end. The panel must already have a QBoxLayout, as the cast is not checked.
void Poe(QWidget *painel, QWidget *w, int esticar = 0)
{
    w->setParent(painel);
    static_cast<QBoxLayout *>(painel->layout())->addWidget(w, esticar);
    w->show();
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QObject *AOwner)
    : TPesquisaGlobalComum(AOwner,
                           {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                            QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                            QStringLiteral(">="), QStringLiteral("<>")},
                           QStringLiteral("F_PesquisaGlobal5Report"))
{
    B_Localiza = new TSpeedButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));
    B_Localiza->SetHint(QStringLiteral("Localiza um registro"));
    B_Localiza->SetEnabled(false);
    Pesquisar1->SetCaption(QStringLiteral("&Localizar"));
    Localizar1->SetCaption(QStringLiteral("Localizar"));
    Word_Search->SetPopupMenu(PopupMenu2);

    // The search panel: the case modes (Panel3), then field, operator and text (Panel5) and the
    // active filter (pnlAtivo) inside Panel4.
    Panel3 = NovoPainel(Panel1, QStringLiteral("Panel3"), QBoxLayout::TopToBottom);
    Panel4 = NovoPainel(Panel1, QStringLiteral("Panel4"), QBoxLayout::LeftToRight);
    Panel5 = NovoPainel(Panel4, QStringLiteral("Panel5"), QBoxLayout::LeftToRight);
    pnlAtivo = NovoPainel(Panel4, QStringLiteral("pnlAtivo"), QBoxLayout::TopToBottom);
    // These controls and the combo boxes come from the base class; they are moved into the new
    // panels, not created again.
    for (QWidget *w : {static_cast<QWidget *>(RadioMaiuscula), static_cast<QWidget *>(RadioMinuscula),
                       static_cast<QWidget *>(RadioIdentico)})
        Poe(Panel3, w);
    Poe(Panel5, ComboBox1);
    Poe(Panel5, ComboBox2);
    Poe(Panel5, Word_Search, 1);
    chkAtivos = new TCheckBox(pnlAtivo, QStringLiteral("chkAtivos"), QStringLiteral("Ativos"));
    chkInativos = new TCheckBox(pnlAtivo, QStringLiteral("chkInativos"), QStringLiteral("Inativos"));
    Poe(pnlAtivo, chkAtivos);
    Poe(pnlAtivo, chkInativos);
    // Checked before its OnClick is assigned further down, so no search starts here.
    chkAtivos->SetChecked(true);
    Poe(Panel4, Panel5, 1);
    Poe(Panel4, pnlAtivo);
    Poe(Panel1, Panel3);
    Poe(Panel1, Panel4, 1);

    pnlMultiplasSelecao = NovoPainel(this, QStringLiteral("pnlMultiplasSelecao"), QBoxLayout::LeftToRight);
    b_SelecionarTodos = new TSpeedButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Todos"));
    b_SelecionarTodos->SetHint(QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = new TSpeedButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Nenhum"));
    b_DesmarcarTodos->SetHint(QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = new TSpeedButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter"));
    b_InverterSelecao->SetHint(QStringLiteral("Inverter Seleção"));
    for (QWidget *w : {static_cast<QWidget *>(b_SelecionarTodos), static_cast<QWidget *>(b_DesmarcarTodos),
                       static_cast<QWidget *>(b_InverterSelecao)})
        static_cast<QBoxLayout *>(pnlMultiplasSelecao->layout())->addWidget(w);
    static_cast<QBoxLayout *>(pnlMultiplasSelecao->layout())->addStretch(1);
    // Inserting at the grid's own index puts the selection bar directly above the grid.
    static_cast<QVBoxLayout *>(layout())->insertWidget(layout()->indexOf(DBGrid1), pnlMultiplasSelecao);

    // A second name for the same grid: what is done through cxGrid1 also holds for the base
    // class's DBGrid1.
    cxGrid1 = DBGrid1;
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The grid as a whole must accept edits for the check boxes to work; LigaColunas then makes
    // the other columns read-only.
    cxGrid1->SetReadOnly(false);
    cxGrid1->OnTitleClick = nullptr;

    // The three statements are bare SQL comments that change no data. Together with cached updates
    // they let the rows be edited, so that marks can be set in SEL while the database stays
    // untouched.
    UPD_Query = new TUpdateSQL;
    UPD_Query->ModifySQL.SetText(QStringLiteral("/* inserido para permitir alterar */"));
    UPD_Query->InsertSQL.SetText(QStringLiteral("/* inserido para permitir inserir */"));
    UPD_Query->DeleteSQL.SetText(QStringLiteral("/* inserido para permitir excluir */"));
    Query->SetCachedUpdates(true);
    Query->SetUpdateObject(UPD_Query);

    B_Localiza->OnClick = Handler(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    Pesquisar1->OnClick = Handler(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    Word_Search->OnChange = Handler(this, &TF_PesquisaGlobal5Report::Word_SearchChange);
    chkAtivos->OnClick = Handler(this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    chkInativos->OnClick = Handler(this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    b_SelecionarTodos->OnClick = Handler(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = Handler(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = Handler(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    OnShow = Handler(this, &TF_PesquisaGlobal5Report::FormShow);
    cxGrid1->OnGetCellColors = [this](TObject *, int Row, TColumn *, TColor &Background, TColor &FontColor) {
        // The current row is tested first, so its colours win over the red of an inactive row. Any
        // flag text other than "1", an empty one included, counts as inactive.
        if (Row == cxGrid1->Row()) {
            Background = CorSelecionado;
            FontColor = clWhite;
        } else if (m_campoAtivo && pnlAtivo->Visible() &&
                   cxGrid1->DisplayTextAt(Row, m_campoAtivo->FieldName()) != QLatin1String("1")) {
            FontColor = clRed;
        } else {
            FontColor = clBlack;
        }
    };
    ReiniciaParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    Query->Close();
    // Query belongs to the base part and outlives this body, so it is detached before the update
    // object is deleted; otherwise it would keep a dangling pointer.
    Query->SetUpdateObject(nullptr);
    delete UPD_Query;
}

void TF_PesquisaGlobal5Report::ReiniciaParametros() { parametrosPesquisa = TParametrosPesquisa(); }

// An empty optional means cancelled or failed, whereas an engaged one holding an empty list means
// OK with nothing marked.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> resultado;
    try {
        const TParametrosPesquisa &p = parametrosPesquisa;
        pnlMultiplasSelecao->SetVisible(p.utilizaMultiplasSelecao);
        QString nomeAtivo = p.nomeCampoAtivo;
        // Only a first guess by text: "SELECT inativo ..." matches too, but FindField then finds
        // no column ATIVO and the filter panel stays hidden.
        if (nomeAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            nomeAtivo = QStringLiteral("ATIVO");

        // The caller's statement becomes the derived table T, so conditions and ordering can be
        // placed outside it, at the two markers, whatever clauses it has itself.
        TStringList linhas;
        linhas.Add(QStringLiteral("SELECT T.*  FROM ("));
        linhas.Add(p.Sql);
        linhas.Add(QStringLiteral(") T "));
        linhas.Add(MarcadorWhere);
        linhas.Add(MarcadorOrderBy);
        PreparaConsulta(linhas, p.Parametros);
        Query->Open();
        // The active flag only as a column of the list: a name that is none filters nothing.
        m_campoAtivo = nomeAtivo.isEmpty() ? nullptr : Query->FindField(nomeAtivo);
        pnlAtivo->SetVisible(m_campoAtivo != nullptr);
        // Needs the open query for the field names and m_campoAtivo for the flag's position, so it
        // comes after both.
        LigaColunas();
        QStringList excluidos = {kSel};
        if (m_campoAtivo)
            excluidos << m_campoAtivo->FieldName();
        PreparaCampos(p.DefaultField.toInt(), p.DefaultOperator.toInt(), excluidos);
        if (ShowModal() == mrOk)
            resultado = Resultado();
    } catch (...) {
        // Errors of the query, the binding or the dialog are reported here and do not reach the
        // caller, who gets the same empty optional as on a cancel.
        resultado.reset();
        Application->HandleException(this);
    }
    Query->Close();
    // Comes last because LigaColunas, DBGrid1DblClick and Resultado read the parameters while the
    // dialog is in use.
    ReiniciaParametros();
    return resultado;
}

void TF_PesquisaGlobal5Report::LigaColunas()
{
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    // With multiple selection the first column of the statement takes position 0 and gets the
    // check box, so it must be SEL. Otherwise position 0 stays unbound: four columns then fill
    // positions 1 to 4.
    const int inicio = multi ? 0 : 1;
    const int campos = Query->FieldCount();
    // Without selection ten columns still fit (1 + 10 = 11), while eleven give 12 and are refused;
    // with selection eleven fit. The check also keeps the writes to nomes inside the array.
    if (inicio + campos > kPosicoes)
        throw Exception(QStringLiteral("A pesquisa tem %1 colunas; a grade mostra no máximo %2.")
                            .arg(campos)
                            .arg(kPosicoes - inicio));
    QString nomes[kPosicoes];
    for (int i = 0; i < campos; ++i)
        nomes[inicio + i] = Query->Fields[i]->FieldName();
    // The flag is bound to the last position as well when that is free. As the fourth of four
    // plain columns it is shown at position 4 and held, hidden, at position 10.
    if (m_campoAtivo && nomes[kPosicaoAtivo].isEmpty())
        nomes[kPosicaoAtivo] = m_campoAtivo->FieldName();

    cxGrid1->ClearColumns();
    TColumn *colunas[kPosicoes];
    for (int i = 0; i < kPosicoes; ++i) {
        colunas[i] = cxGrid1->AddColumn(nomes[i]);
        // Only the check box column accepts input.
        colunas[i]->ReadOnly = i != 0;
        colunas[i]->SetVisible(!nomes[i].isEmpty() && i != kPosicaoAtivo);
    }
    grdColunSelecionado = colunas[0];
    grdColunSelecionado->CheckBox = true;
    grdColunSelecionado->ValueChecked = QStringLiteral("1");
    grdColunSelecionado->ValueUnchecked = QStringLiteral("0");
    grdColunSelecionado->SetTitle(QString());
    grdColunSelecionado->SetVisible(multi);
    // Addresses of the members, in grid order, so the loop can assign them: Column2 receives
    // position 1 and Column10 position 9.
    TColumn **dados[] = {&cxGrid1DBTableView1Column2, &cxGrid1DBTableView1Column3, &cxGrid1DBTableView1Column4,
                         &cxGrid1DBTableView1Column5, &cxGrid1DBTableView1Column6, &cxGrid1DBTableView1Column7,
                         &cxGrid1DBTableView1Column8, &cxGrid1DBTableView1Column9, &cxGrid1DBTableView1Column10};
    for (int i = 0; i < 9; ++i)
        *dados[i] = colunas[i + 1];
    grdAtivo = colunas[kPosicaoAtivo];

    // Up to three columns share the grid's width; from four on each is sized to its contents and
    // the user may resize it. SEL and the flag count here too.
    if (campos > 3) {
        cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1->resizeColumnsToContents();
    } else {
        cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
}

void TF_PesquisaGlobal5Report::FormShow(TObject *)
{
    // While this is set chkAtivosClick does nothing, so resetting the two boxes cannot start
    // searches of its own; the one search follows below.
    m_mostrando = true;
    Foca(Word_Search);
    Word_Search->SelectAll();
    chkAtivos->SetChecked(true);
    chkInativos->SetChecked(false);
    m_mostrando = false;
    if (!PesquisaAtivos())
        return;
    // A single row is chosen at once, but through EscolheDepois and not B_OK->Click, because this
    // handler runs while the dialog is still being shown.
    if (Query->RecordCount() == 1)
        EscolheDepois();
    else
        Query->First();
}

// Returns false when no search was made or it did not succeed, and callers then leave the cursor
// alone. Without a flag column the search runs with no extra condition.
bool TF_PesquisaGlobal5Report::PesquisaAtivos()
{
    QString extra;
    if (m_campoAtivo && pnlAtivo->Visible()) {
        const bool ativos = chkAtivos->Checked(), inativos = chkInativos->Checked();
        if (!ativos && !inativos) {
            MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), mtInformation, {mbOK});
            return false;
        }
        const QString coluna = IdentificadorCampo(m_campoAtivo);
        // With only "Ativos" checked the condition ends in "= 1", with only "Inativos" in "= 0".
        // With both checked extra stays empty, which is the one case that also lists rows whose
        // flag is Null or another number.
        if (ativos && !inativos)
            extra = QLatin1String(" AND ") + coluna + QLatin1String(" = 1 ");
        else if (inativos && !ativos)
            extra = QLatin1String(" AND ") + coluna + QLatin1String(" = 0 ");
    }
    return Pesquisa(extra);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(TObject *)
{
    if (!PesquisaAtivos())
        return;
    if (Query->RecordCount() == 1)
        B_OK->Click();
    else if (!Query->IsEmpty())
        Query->First();
}

void TF_PesquisaGlobal5Report::Localizar1Click(TObject *)
{
    B_LocalizaClick(this);
    if (ModalResult() == mrNone)
        Foca(cxGrid1);
}

void TF_PesquisaGlobal5Report::Word_SearchChange(TObject *)
{
    B_Localiza->SetEnabled(!Word_Search->Text().isEmpty());
}

void TF_PesquisaGlobal5Report::chkAtivosClick(TObject *)
{
    // Ignores clicks made by FormShow itself and those that come while no list is open. Otherwise
    // a changed box searches at once, and a single hit then closes the dialog.
    if (!m_mostrando && Query->Active())
        B_LocalizaClick(this);
}

// Sets SEL in each row of the current list to what novo returns for its old value. Rows left out
// by the last search are not touched, and without a SEL column or rows nothing happens.
void TF_PesquisaGlobal5Report::Marca(int (*novo)(int atual))
{
    TField *sel = Query->FindField(kSel);
    if (!sel || Query->IsEmpty())
        return;
    // Keeps the grid from following the cursor through every row; the bookmark then brings the
    // user back to the row he was on.
    Query->DisableControls();
    const TBookmark atual = Query->GetBookmark();
    try {
        for (Query->First(); !Query->Eof(); Query->Next()) {
            Query->Edit();
            sel->SetAsInteger(novo(sel->AsInteger()));
            Query->Post();
        }
        Query->GotoBookmark(atual);
    } catch (...) {
        // Controls are enabled again before the error goes on, or the grid would stay frozen.
        Query->EnableControls();
        throw;
    }
    Query->EnableControls();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(TObject *)
{
    Marca([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(TObject *)
{
    Marca([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(TObject *)
{
    Marca([](int atual) { return atual != 0 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick(TObject *)
{
    // The row is marked before OK so that Resultado finds it. Earlier marks stay: a double click
    // on a fourth row with three already marked returns four keys.
    if (parametrosPesquisa.utilizaMultiplasSelecao && !Query->IsEmpty()) {
        if (TField *sel = Query->FindField(kSel)) {
            Query->Edit();
            sel->SetAsInteger(1);
            Query->Post();
        }
    }
    B_OK->Click();
}

QStringList TF_PesquisaGlobal5Report::Resultado() const
{
    const int chave = parametrosPesquisa.ResultField.toInt();
    // Here ResultField counts from 1 over all columns, hence chave - 1. A Null value still gives a
    // list of one entry, an empty string.
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        const QVariant v = ValorColuna(chave);
        return {v.isNull() ? QString() : Query->Fields[chave - 1]->AsString()};
    }
    // The key follows the selection column.
    if (chave < 1 || chave >= Query->FieldCount())
        return {};
    // No - 1 here, since Fields[0] is the selection: ResultField 1 means Fields[1]. That is why 0
    // and values from FieldCount up were turned away above.
    const TField *campoChave = Query->Fields[chave];
    // A lone row is returned whether it is marked or not, so a search with one hit can close the
    // dialog without a check.
    if (Query->RecordCount() == 1)
        return {campoChave->AsString()};
    QStringList chaves;
    const TField *sel = Query->FindField(kSel);
    if (!sel)
        return chaves;
    Query->DisableControls();
    // Collecting the keys walks the whole list, so the current row is remembered and restored. The
    // keys come in list order, not in the order of marking.
    const TBookmark atual = Query->GetBookmark();
    for (Query->First(); !Query->Eof(); Query->Next())
        if (sel->AsInteger() == 1)
            chaves << campoChave->AsString();
    Query->GotoBookmark(atual);
    Query->EnableControls();
    return chaves;
}
