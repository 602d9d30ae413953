/*
 * Builds a list screen with its tool bar and popup menu, adjusts them to the user's rights, and
 * filters, sorts, prints and refreshes the query behind it. FormShow has to run before a filter or
 * a row refresh, because it captures SQL_INICIAL_Filtro, the text both start from. Filtering and
 * title sorting rewrite the query's SQL and keep what was chosen in the ULTIMO_ and ULTIMA_
 * fields, from which the next filter dialog is filled.
 */
#include "C_EntryGrid2.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Exceptions.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_DataSet.h"
#include "U_FiltroGlobal.h"
#include "U_Listagem.h"
#include "U_Listagem5.h"
#include "U_SQLOrdenacao.h"

// COALESCE turns a NULL answer into 0, and only 1 counts as a refusal: a row of 1, NULL, 0 gives
// NO_Insert true, NO_Update false and NO_Delete false. If Open throws, the three arguments keep
// their former values.
void LeDireitosTela(bool &NO_Insert, bool &NO_Update, bool &NO_Delete)
{
    TQuery q(QStringLiteral("Q_Direitos"));
    q.SQL.SetText(QStringLiteral(
        "SELECT COALESCE(erp.pkg_erp__get_no_insert(), 0) AS no_insert,"
        " COALESCE(erp.pkg_erp__get_no_update(), 0) AS no_update,"
        " COALESCE(erp.pkg_erp__get_no_delete(), 0) AS no_delete"));
    q.Open();
    NO_Insert = q.FieldByName(QStringLiteral("NO_INSERT"))->AsInteger() == 1;
    NO_Update = q.FieldByName(QStringLiteral("NO_UPDATE"))->AsInteger() == 1;
    NO_Delete = q.FieldByName(QStringLiteral("NO_DELETE"))->AsInteger() == 1;
}

namespace {

// The filter dialog of one use: created in its global variable, freed (and the variable
// cleared) when the scope ends, also on error.
class DialogoFiltro {
public:
    DialogoFiltro() { F_FiltroGlobal = CreateForm<TF_FiltroGlobal>(Application); }
    ~DialogoFiltro()
    {
        // The pointer is copied out and the global cleared before Free, so code that runs during
        // the destruction no longer finds the dialog there.
        TF_FiltroGlobal *d = F_FiltroGlobal.data();
        F_FiltroGlobal = nullptr;
        if (d)
            d->Free();
    }
    TF_FiltroGlobal &operator*() const { return *F_FiltroGlobal; }
};

// Orders `query` by `campo` on the classic rewrite and opens it; the quoted column.
QString OrdenaClassico(TQuery *query, const TField *campo, bool alterna)
{
    TWaitCursor espera;
    // The field is read only here, before Close, so nothing below depends on it surviving the
    // reopening of the query.
    const QString coluna = IdentificadorCampo(campo);
    const QString texto = query->SQL.Text();
    query->Close();
    query->SQL.SetText(SQLOrdenaTituloClassico(texto, coluna, alterna));
    query->Open();
    return coluna;
}

}  // namespace

TF_EntryGrid2::TF_EntryGrid2(QObject *AOwner) : TF_Global_Form(AOwner)
{
    SetKeyPreview(true);
    B_Novo = new TSpeedButton(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"));
    B_Novo->SetHint(QStringLiteral("Cria um novo registro"));
    B_Altera = new TSpeedButton(ToolBar1, QStringLiteral("B_Altera"), QStringLiteral("&Altera"));
    B_Altera->SetHint(QStringLiteral("Altera o registro corrente"));
    B_Exclui = new TSpeedButton(ToolBar1, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"));
    B_Exclui->SetHint(QStringLiteral("Exclui o registro corrente"));
    ToolButton5 = new TToolButton(ToolBar1, QStringLiteral("ToolButton5"));
    ToolButton5->SetStyle(tbsDivider);
    B_Filtro = new TSpeedButton(ToolBar1, QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"));
    B_Filtro->SetHint(QStringLiteral("Filtra os dados"));
    B_Print = new TSpeedButton(ToolBar1, QStringLiteral("B_Print"), QStringLiteral("&Imprime"));
    B_Print->SetHint(QStringLiteral("Imprime relatório de conferência"));
    // Starts disabled, and FormShow does not change that: a screen that offers the listing has to
    // enable the button.
    B_Print->SetEnabled(false);
    ToolButton6 = new TToolButton(ToolBar1, QStringLiteral("ToolButton6"));
    ToolButton6->SetStyle(tbsDivider);
    B_Sair = new TSpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    B_Sair->SetHint(QStringLiteral("Fechar a tela"));

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), TextToShortCut(QStringLiteral("Ins")));
    Altera1 = PopupMenu1->Add(QStringLiteral("Altera1"), QStringLiteral("&Altera"), TextToShortCut(QStringLiteral("Alt+Enter")));
    Exclui1 = PopupMenu1->Add(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), TextToShortCut(QStringLiteral("Ctrl+Del")));
    N1 = PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Filtro1 = PopupMenu1->Add(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), TextToShortCut(QStringLiteral("Ctrl+F")));
    Imprime1 = PopupMenu1->Add(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), TextToShortCut(QStringLiteral("Ctrl+P")));
    N2 = PopupMenu1->Add(QStringLiteral("N2"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), TextToShortCut(QStringLiteral("Alt+F4")));
    N3 = PopupMenu1->Add(QStringLiteral("N3"), QStringLiteral("-"));
    Permisses1 = PopupMenu1->Add(QStringLiteral("Permisses1"), QStringLiteral("Permissões"));
    SetPopupMenu(PopupMenu1);

    // B_Novo and Permisses1 get no OnClick here; a screen that wants them to act binds its own
    // handler. Novo1 needs none, as it clicks B_Novo.
    OnCreate = Handler(this, &TF_EntryGrid2::FormCreate);
    OnShow = Handler(this, &TF_EntryGrid2::FormShow);
    OnDestroy = Handler(this, &TF_EntryGrid2::FormDestroy);
    OnKeyPress = Handler(this, &TF_EntryGrid2::FormKeyPress);
    B_Altera->OnClick = Handler(this, &TF_EntryGrid2::B_AlteraClick);
    B_Exclui->OnClick = Handler(this, &TF_EntryGrid2::B_ExcluiClick);
    B_Filtro->OnClick = Handler(this, &TF_EntryGrid2::B_FiltroClick);
    B_Print->OnClick = Handler(this, &TF_EntryGrid2::B_PrintClick);
    B_Sair->OnClick = Handler(this, &TF_EntryGrid2::B_SairClick);
    Novo1->OnClick = Handler(this, &TF_EntryGrid2::Novo1Click);
    Altera1->OnClick = Handler(this, &TF_EntryGrid2::Altera1Click);
    Exclui1->OnClick = Handler(this, &TF_EntryGrid2::Exclui1Click);
    Filtro1->OnClick = Handler(this, &TF_EntryGrid2::Filtro1Click);
    Imprime1->OnClick = Handler(this, &TF_EntryGrid2::Imprime1Click);
    Sair1->OnClick = Handler(this, &TF_EntryGrid2::Sair1Click);
}

void TF_EntryGrid2::FormCreate(TObject *) { LogAuditoriaAtivo = true; }

void TF_EntryGrid2::FormShow(TObject *)
{
    // A filter query chosen earlier through SetMaintableFiltro is kept; MainTable is only the
    // default.
    if (!MainTableFiltro)
        SetMaintableFiltro(MainTable);
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->SQL.Text();
    // Lets pending events, painting among them, be handled before the rights query and the opening
    // of MainTable hold up the thread.
    Application->ProcessMessages();
    LeDireitosTela(NO_Insert, NO_Update, NO_Delete);
    B_Novo->SetEnabled(!NO_Insert);
    // Without the update right the button stays usable and only its caption changes, since the row
    // may still be viewed; inserting and deleting are switched off instead.
    B_Altera->SetCaption(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->SetEnabled(!NO_Delete);
    // The menu items copy the state of the buttons, so they must be set after them; otherwise a
    // menu item could stay enabled for a refused operation.
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    if (MainTable)
        MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(TObject *)
{
    if (MainTable)
        MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(TObject *, QChar &Key)
{
    // Enter moves to the next control in grids and memos as well, so here it neither walks through
    // the columns nor breaks a line.
    EnterAsTab(Key, EnterInGrid::NextControl, EnterInMemo::NextControl);
}

void TF_EntryGrid2::B_SairClick(TObject *) { Close(); }

void TF_EntryGrid2::Novo1Click(TObject *) { B_Novo->Click(); }
void TF_EntryGrid2::Altera1Click(TObject *) { B_Altera->Click(); }
void TF_EntryGrid2::Exclui1Click(TObject *) { B_Exclui->Click(); }
void TF_EntryGrid2::Filtro1Click(TObject *) { B_Filtro->Click(); }
void TF_EntryGrid2::Imprime1Click(TObject *) { B_Print->Click(); }
void TF_EntryGrid2::Sair1Click(TObject *) { B_Sair->Click(); }

void TF_EntryGrid2::SetMaintableFiltro(TQuery *Query) { MainTableFiltro = Query; }

void TF_EntryGrid2::Filtra(TF_FiltroGlobal &dialogo, bool oculto)
{
    // Kept to tell afterwards whether the dialog changed anything. The dialog itself is given the
    // initial SQL, not this possibly filtered text, together with the last criterion and order, so
    // a new filter replaces the old one instead of piling onto it.
    const QString atual = MainTableFiltro->SQL.Text();
    dialogo.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialogo.MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    TStringList ordem;
    ordem.SetCommaText(ULTIMO_ORDER_BY_Filtro);
    dialogo.ListFieldOrderSelect->Items->Assign(ordem.Lines());

    const QString novo = dialogo.Filtro(MainTableFiltro, oculto);
    if (novo.compare(atual, Qt::CaseInsensitive) == 0)
        return;
    // Reached only when the text changed, and done before the reopening: if Open fails, the next
    // dialog still shows the criterion that was just entered.
    ULTIMO_CRITERIO_Filtro = dialogo.MemoWhere->Text();
    ordem.Assign(dialogo.ListFieldOrderSelect->Items->ToStringList());
    ULTIMO_ORDER_BY_Filtro = ordem.CommaText();
    // Only a condition applied by the program is remembered. B_FiltroClick passes it back to the
    // dialog, so the user's own filtering keeps it in force.
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = dialogo.CONDICAO_EXTRA;

    TWaitCursor espera;
    MainTableFiltro->Close();
    MainTableFiltro->SQL.SetText(novo);
    // Values are matched by name and only after the new text is in place; a dialog value whose
    // parameter is not in the query is skipped.
    for (const TParam &p : dialogo.ParametersValues)
        if (TParam *destino = MainTableFiltro->Params.FindParam(p.Name()))
            destino->Assign(p);
    // The user's criterion is SQL text: the query runs it read-only, whoever opens it.
    const bool criterioLivre = !ULTIMO_CRITERIO_Filtro.trimmed().isEmpty();
    // Both settings are written each time and before Open, so removing the criterion also lifts
    // them: a blank one gives false and 0, while one such as "VALOR > 5" gives true and
    // PrazoFiltroLivre.
    MainTableFiltro->ReadOnlyStatement = criterioLivre;
    MainTableFiltro->StatementTimeout = criterioLivre ? PrazoFiltroLivre : 0;
    MainTableFiltro->Open();
}

void TF_EntryGrid2::B_FiltroClick(TObject *)
{
    DialogoFiltro dialogo;
    (*dialogo).CONDICAO_EXTRA = ULTIMA_CONDICAO_EXTRA;
    Filtra(*dialogo, false);
}

// Applies a condition from code through the same path as the user's filter, with oculto true. The
// last criterion and order are handed over too, so they are not lost when the condition changes.
void TF_EntryGrid2::AplicaFiltro(const QString &Condicao)
{
    if (!MainTableFiltro)
        SetMaintableFiltro(MainTable);
    DialogoFiltro dialogo;
    (*dialogo).CONDICAO_EXTRA = Condicao;
    Filtra(*dialogo, true);
}

void TF_EntryGrid2::B_PrintClick(TObject *)
{
    const QString titulo = QStringLiteral("Listagem ") + Caption();
    // The first view that is set wins, in this order; with none of the three set, nothing is
    // printed.
    if (Grid)
        ImprimeListagem(Grid, titulo);
    else if (cxGridTV)
        ImprimeListagem5(cxGridTV, TVisaoListagem::TabelaDevExpress, titulo);
    else if (cxGridBandTV)
        ImprimeListagem5(cxGridBandTV, TVisaoListagem::TabelaBandasDevExpress, titulo);
}

// A column without a field, or one whose data set is not a TQuery, is ignored without a message.
// The order is remembered only when the sorted query is the filtered one, so sorting a secondary
// grid does not disturb the next filter.
void TF_EntryGrid2::OnCliqueTitulo(TColumn *Column)
{
    const TField *campo = Column ? Column->Field() : nullptr;
    auto *query = campo ? dynamic_cast<TQuery *>(campo->DataSet()) : nullptr;
    if (!query)
        return;
    const QString coluna = OrdenaClassico(query, campo, true);
    if (query == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = coluna;
}

void OrdenaGridTituloAscendente(TDBGrid *Grid, TColumn *Column)
{
    const TField *campo = Column ? Column->Field() : nullptr;
    auto *query = campo ? dynamic_cast<TQuery *>(campo->DataSet()) : nullptr;
    if (!query)
        return;
    // False asks for no alternation, unlike OnCliqueTitulo, so repeated clicks on a title do not
    // switch the direction. Grid serves only to find the owning screen, whose remembered order is
    // updated if the query is its filtered one.
    const QString coluna = OrdenaClassico(query, campo, false);
    if (auto *tela = dynamic_cast<TF_EntryGrid2 *>(ParentFormOf(Grid)); tela && tela->MainTableFiltro == query)
        tela->ULTIMO_ORDER_BY_Filtro = coluna;
}

// Rereads the current row by its key, pChaveUnica being the name of the key field. The initial SQL
// becomes a subquery, as in SELECT * FROM ( ... ) X WHERE key = :pChaveUnica, so the row is found
// even if it no longer meets the user's filter.
void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    TField *chave = MainTable->FieldByName(pChaveUnica);
    TQuery releitura(QStringLiteral("Q_AtualizaValueFields"));
    releitura.SQL.SetText(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" ) X"));
    releitura.SQL.Add(QStringLiteral(" WHERE ") + IdentificadorCampo(chave) + QStringLiteral(" = :pChaveUnica"));
    // The key parameter takes the current row's value; the others belong to the initial SQL and
    // take the values of MainTable's parameters of the same name.
    for (int i = 0; i < releitura.ParamCount(); ++i) {
        TParam *p = releitura.Params[i];
        if (p->Name().compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0)
            p->AssignField(chave);
        else if (TParam *origem = MainTable->Params.FindParam(p->Name()))
            p->Assign(*origem);
    }
    if (!MainTable->CachedUpdates()) {
        // Its rows cannot take values without a write: read them all again instead.
        AtualizaMantendoPosicao(MainTable, pChaveUnica);
        return;
    }
    releitura.Open();
    // A row that the initial SQL no longer returns is left on screen as it was.
    if (releitura.IsEmpty())
        return;
    // Must be read before Edit and Post, because with cached updates the Post below itself leaves
    // a pending change. If others were already waiting, CommitUpdates is skipped, as it would
    // discard them from the cache unwritten.
    const bool haviaPendentes = MainTable->UpdatesPending();
    MainTable->Edit();
    // Fields are paired by position, not by name, so the initial SQL must return its columns in
    // the order of MainTable's fields; the shorter list ends the loop.
    for (int i = 0; i < releitura.FieldCount() && i < MainTable->FieldCount(); ++i) {
        TField *destino = MainTable->Fields[i];
        if (destino->Calculated())
            continue;
        // The flag is lifted just for the assignment, so that read-only columns are refreshed too,
        // and then put back as it was.
        const bool somenteLeitura = destino->ReadOnly();
        destino->SetReadOnly(false);
        const TField *origem = releitura.Fields[i];
        if (origem->IsNull())
            destino->Clear();
        else if (IsFloatType(origem->DataType()))
            destino->SetAsString(origem->AsString());  // the exact decimal text
        else
            destino->SetValue(origem->Value());
        destino->SetReadOnly(somenteLeitura);
    }
    MainTable->Post();
    // Nothing else was waiting to be written: the row now simply shows what the database holds.
    if (!haviaPendentes)
        MainTable->CommitUpdates();
}
