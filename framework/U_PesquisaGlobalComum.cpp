/*
 * Builds the search form and runs its query: a caller's SQL is loaded, its fields fill the field
 * list, and each search rewrites the query's text and opens it again. PreparaConsulta has to run
 * before the first search, because it picks the parameter name that Predicado writes into the
 * condition and Pesquisa binds. PreparaCampos reads the query's fields, so they must exist by
 * then. Sorting and searching both edit the same SQL lines in place. The OK and Cancela handlers
 * only set the modal result; the chosen row is read afterwards through ValorColuna.
 */
#include "U_PesquisaGlobalComum.h"
#include "U_AjusteColunas.h"

#include "Buttons.h"
#include "C_Global_Form.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_SQLOrdenacao.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTimer>

// The data source is built from the query, which works because the class declares m_query before
// m_dataSource; members are initialised in that order.
TPesquisaGlobalComum::TPesquisaGlobalComum(QObject *AOwner, const QStringList &operadores, const QString &nomeForm)
    : TForm(AOwner), m_query(std::make_unique<TQuery>(QStringLiteral("Query"))),
      m_dataSource(std::make_unique<TDataSource>(m_query.get()))
{
    SetName(nomeForm);
    SetCaption(QStringLiteral("Pesquisa "));
    resize(640, 420);
    Query = m_query.get();
    DataSource1 = m_dataSource.get();

    const TPainelFerramentas p = CriaPainelFerramentas(this, false);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    B_OK = new TSpeedButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = new TSpeedButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Tabela = new TSpeedButton(ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    B_Tabela->SetVisible(false);

    // The rest of the form is added below the tool bar, so CriaPainelFerramentas must have given
    // the form a QVBoxLayout: with another kind the cast yields null.
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->SetBevelOuter(bvNone);
    auto *linha = new QHBoxLayout(Panel1);
    ComboBox1 = new TComboBox(Panel1, QStringLiteral("ComboBox1"));
    ComboBox1->SetStyle(csDropDownList);
    ComboBox2 = new TComboBox(Panel1, QStringLiteral("ComboBox2"));
    ComboBox2->SetStyle(csDropDownList);
    ComboBox2->Items->Assign(operadores);
    Word_Search = new TEdit(Panel1, QStringLiteral("Word_Search"));
    RadioMaiuscula = new TRadioButton(Panel1, QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"));
    RadioMinuscula = new TRadioButton(Panel1, QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"));
    RadioIdentico = new TRadioButton(Panel1, QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"));
    RadioMaiuscula->SetChecked(true);
    // Only the text box gets a stretch of 1, so it takes the spare width of the row.
    for (QWidget *w : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(ComboBox2),
                       static_cast<QWidget *>(Word_Search), static_cast<QWidget *>(RadioMaiuscula),
                       static_cast<QWidget *>(RadioMinuscula), static_cast<QWidget *>(RadioIdentico)})
        linha->addWidget(w, w == Word_Search ? 1 : 0);
    layout->addWidget(Panel1);

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource1);
    // Names are read whole (a bank's, a client's): the columns take their contents' width.
    AjustaColunasAoConteudo(DBGrid1, 520);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->Add(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), TextToShortCut(QStringLiteral("F3")));
    N1 = PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    OK1 = PopupMenu1->Add(QStringLiteral("OK1"), QStringLiteral("OK"), TextToShortCut(QStringLiteral("Enter")));
    Cancela1 = PopupMenu1->Add(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), TextToShortCut(QStringLiteral("Esc")));
    SetPopupMenu(PopupMenu1);
    PopupMenu2 = new TPopupMenu(this, QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->Add(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"), TextToShortCut(QStringLiteral("Enter")));

    B_OK->OnClick = Handler(this, &TPesquisaGlobalComum::B_OKClick);
    B_Cancela->OnClick = Handler(this, &TPesquisaGlobalComum::B_CancelaClick);
    // The menu items click the buttons instead of setting the result, so a handler put on a button
    // later also serves Enter and Esc.
    OK1->OnClick = [this](TObject *) { B_OK->Click(); };
    Cancela1->OnClick = [this](TObject *) { B_Cancela->Click(); };
    // A pointer to a virtual method dispatches to the override, so a derived dialog need not bind
    // its own Localizar1Click or DBGrid1DblClick.
    Localizar1->OnClick = Handler(this, &TPesquisaGlobalComum::Localizar1Click);
    DBGrid1->OnDblClick = Handler(this, &TPesquisaGlobalComum::DBGrid1DblClick);
    DBGrid1->OnTitleClick = [this](TColumn *Column) { DBGrid1TitleClick(Column); };
}

TPesquisaGlobalComum::~TPesquisaGlobalComum()
{
    // The grid is a child widget and is destroyed by the QWidget base, after m_dataSource and
    // m_query are gone. Detaching it here keeps it from reaching a dead data source.
    DBGrid1->SetDataSource(nullptr);
}

void TPesquisaGlobalComum::B_OKClick(TObject *) { SetModalResult(mrOk); }

void TPesquisaGlobalComum::B_CancelaClick(TObject *) { SetModalResult(mrCancel); }

void TPesquisaGlobalComum::B_SairClick(TObject *) { Close(); }

void TPesquisaGlobalComum::B_SairClick2(TObject *) { Close(); }

void TPesquisaGlobalComum::DBGrid1DblClick(TObject *) { B_OK->Click(); }

void TPesquisaGlobalComum::Localizar1Click(TObject *) {}

void TPesquisaGlobalComum::DBGrid1TitleClick(TColumn *Column)
{
    // A column bound to no field cannot be sorted; the query is left open as it was.
    const TField *campo = Column ? Column->Field() : nullptr;
    if (!campo)
        return;
    TWaitCursor espera;
    Query->Close();
    SQLOrdenaLinhas(Query->SQL, IdentificadorCampo(campo), TRegraMarcadorWhere::SemMarcadorWhere);
    Query->Open();
}

// The leading :: picks the free function, which the method of the same name would otherwise hide.
// The call has a side effect: it stores the value in m_valorPesquisa, which the next Pesquisa
// binds, and returns only the text.
QString TPesquisaGlobalComum::Predicado(const QString &operador, const QString &valor)
{
    const TPredicadoPesquisa p = ::Predicado(operador, valor, m_parametroPesquisa);
    m_valorPesquisa = p.valor;
    return p.texto;
}

void TPesquisaGlobalComum::PreparaConsulta(const TStringList &linhas, const TValoresParametros &parametros)
{
    Query->Close();
    Query->SQL = linhas;
    for (const auto &[nome, valor] : parametros)
        Query->ParamByName(nome)->SetAsVariant(valor);
    // The name is chosen after the SQL is in place, since the list of parameters to avoid comes
    // from the query itself.
    m_parametroPesquisa = NomeParametroLivre(QStringLiteral("VALOR_PESQUISA"), Query->Params);
}

// The default field goes from a position to a name and back to an index, because the two countings
// differ. With fields SEL, codigo, nome and SEL excluded, defaultField 2 means codigo when
// contaExcluidos is true, and nome when it is false.
void TPesquisaGlobalComum::PreparaCampos(int defaultField, int defaultOperator, const QStringList &excluidos,
                                         bool contaExcluidos)
{
    QStringList todos, nomes;
    for (const TField *f : Query->Fields) {
        todos << f->FieldName();
        if (!excluidos.contains(f->FieldName(), Qt::CaseInsensitive))
            nomes << f->FieldName();
    }
    const QStringList &contados = contaExcluidos ? todos : nomes;
    const QString escolhido = defaultField >= 1 && defaultField <= contados.size() ? contados[defaultField - 1] : QString();
    ComboBox1->Items->Assign(nomes);
    ComboBox1->SetItemIndex(escolhido.isEmpty() ? -1 : int(nomes.indexOf(escolhido)));
    ComboBox2->SetItemIndex(defaultOperator >= 1 && defaultOperator <= ComboBox2->Items->Count() ? defaultOperator - 1
                                                                                                : -1);
}

TModoCaixa TPesquisaGlobalComum::ModoCaixa() const
{
    if (RadioMinuscula->Checked())
        return TModoCaixa::Minusculas;
    if (RadioIdentico->Checked())
        return TModoCaixa::Identico;
    return TModoCaixa::Maiusculas;
}

bool TPesquisaGlobalComum::Pesquisa(const QString &linhaExtra)
{
    // The list holds field names, so its text finds the field; an empty choice finds none.
    const TField *campo = Query->FindField(ComboBox1->Text());
    if (!campo || ComboBox2->ItemIndex() < 0)
        return false;
    TWaitCursor espera;
    const TModoCaixa modo = ModoCaixa();
    const QString operador = ComboBox2->Text();
    // The same case mode goes to the column and to the typed value, so both sides compare alike.
    // Predicado must run before the binding below, as it sets m_valorPesquisa.
    const QString condicao = ExpressaoColunaPesquisa(campo, modo, OperadorLike(operador)) + QLatin1Char(' ') +
                             Predicado(operador, ValorPorCaixa(Word_Search->Text().trimmed(), modo));
    Query->Close();
    SQLTrocaPesquisa(Query->SQL, condicao, linhaExtra);
    // The parameter exists only once the new condition is in the SQL, hence the binding after
    // SQLTrocaPesquisa and before Open. The value is bound as text whatever the field's type.
    Query->ParamByName(m_parametroPesquisa)->SetAsString(m_valorPesquisa);
    Query->Open();
    return true;
}

QVariant TPesquisaGlobalComum::ValorColuna(int indice) const
{
    // Position 1 reads Fields[0]; a closed or empty query, 0, or a position past the last field
    // gives a null QVariant.
    if (!Query->Active() || Query->IsEmpty() || indice < 1 || indice > Query->FieldCount())
        return {};
    return Query->Fields[indice - 1]->Value();
}

void TPesquisaGlobalComum::EscolheDepois()
{
    // A zero timer fires when an event loop next runs. The test then drops the click if the dialog
    // is no longer modal or already has an answer.
    QTimer::singleShot(0, this, guarded([this] {
        if (Modal() && ModalResult() == mrNone)
            B_OK->Click();
    }, this));
}

void TPesquisaGlobalComum::Foca(QWidget *w)
{
    TControlBase *c = AsControl(w);
    if (c && c->CanFocus())
        SetActiveControl(w);
}

void AjustaColunasAoConteudo(TDBGrid *grid, int maximo)
{
    // The widths come from the rows the user meets first (the visible ones and those around them,
    // about two screens of the tallest dialog): a lookup lists up to every row of its table, and
    // laying out the text of a thousand rows a column at every search cost more than the search.
    grid->horizontalHeader()->setResizeContentsPrecision(kLinhasMedidasAjusteColunas);
    // Columns are fitted again at every model reset. The connection belongs to the model the grid
    // has now, so that model must be set before this call. With maximo 520, a column needing 700
    // pixels gets 520 and one needing 300 keeps 300.
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, [grid, maximo] {
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            grid->resizeColumnToContents(c);
            if (grid->columnWidth(c) > maximo)
                grid->setColumnWidth(c, maximo);
        }
    });
}
