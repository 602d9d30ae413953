#include "U_PesquisaGlobal.h"
#include "U_AjusteColunas.h"

#include "Buttons.h"
#include "C_Global_Form.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_PesquisaGlobal2.h"
#include "U_PesquisaGlobal5.h"
#include "U_PesquisaGlobal5Report.h"
#include "U_SQLOrdenacao.h"

#include <QBoxLayout>

QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

TF_PesquisaGlobal::TF_PesquisaGlobal(QObject *AOwner)
    : TForm(AOwner), m_query(std::make_unique<TQuery>(QStringLiteral("Query"))),
      m_dataSource(std::make_unique<TDataSource>(m_query.get()))
{
    SetName(QStringLiteral("F_PesquisaGlobal"));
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
    ToolButton1 = new TToolButton(ToolBar1, QStringLiteral("ToolButton1"));
    ToolButton1->SetStyle(tbsSeparator);
    B_Tabela = new TSpeedButton(ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    B_Tabela->SetVisible(false);

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->SetBevelOuter(bvNone);
    auto *linha = new QHBoxLayout(Panel1);
    Label1 = new TLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("Modo de Pesquisa:"));
    RadioButton1 = new TRadioButton(Panel1, QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"));
    RadioButton1->SetHint(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1->SetChecked(true);
    RadioButton2 = new TRadioButton(Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"));
    RadioButton2->SetHint(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new TRadioButton(Panel1, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"));
    RadioButton3->SetHint(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    Word_Search = new TEdit(Panel1, QStringLiteral("Word_Search"));
    Word_Search->SetText(QStringLiteral("%"));
    B_Pesquisa = new TSpeedButton(Panel1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"));
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(RadioButton1),
                       static_cast<QWidget *>(RadioButton2), static_cast<QWidget *>(RadioButton3),
                       static_cast<QWidget *>(Word_Search), static_cast<QWidget *>(B_Pesquisa)})
        linha->addWidget(w, w == Word_Search ? 1 : 0);
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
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
    DBGrid1->SetPopupMenu(PopupMenu1);
    SetPopupMenu(PopupMenu1);
    PopupMenu2 = new TPopupMenu(this, QStringLiteral("PopupMenu2"));
    Pesquisar2 = PopupMenu2->Add(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"), TextToShortCut(QStringLiteral("Enter")));
    Panel1->SetPopupMenu(PopupMenu2);

    OnShow = Handler(this, &TF_PesquisaGlobal::FormShow);
    B_Pesquisa->OnClick = Handler(this, &TF_PesquisaGlobal::B_PesquisaClick);
    Pesquisar1->OnClick = [this](TObject *) { B_Pesquisa->Click(); };
    Pesquisar2->OnClick = Handler(this, &TF_PesquisaGlobal::Pesquisar2Click);
    B_OK->OnClick = Handler(this, &TF_PesquisaGlobal::B_OKClick);
    B_Cancela->OnClick = Handler(this, &TF_PesquisaGlobal::B_CancelaClick);
    OK1->OnClick = [this](TObject *) { B_OK->Click(); };
    Cancela1->OnClick = [this](TObject *) { B_Cancela->Click(); };
    DBGrid1->OnDblClick = [this](TObject *) { B_OK->Click(); };
    DBGrid1->OnTitleClick = [this](TColumn *Column) { DBGrid1TitleClick(Column); };
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    DBGrid1->SetDataSource(nullptr);
}

QVariant TF_PesquisaGlobal::Open()
{
    QVariant resultado;
    if (ShowModal() == mrOk) {
        Results.clear();
        if (Query->Active() && !Query->IsEmpty())
            for (const TField *f : Query->Fields)
                Results << f->Value();
        resultado = GetResults(ResultField);
    }
    Query->Close();
    return resultado;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return index >= 1 && index <= Results.size() ? Results[index - 1] : QVariant();
}

void TF_PesquisaGlobal::AtribuiWordSearch()
{
    const QString texto = Word_Search->Text().toUpper().trimmed();
    QString valor = texto;
    if (RadioButton1->Checked())
        valor = QLatin1Char('%') + texto + QLatin1Char('%');
    else if (RadioButton2->Checked())
        valor = texto + QLatin1Char('%');
    else if (RadioButton3->Checked())
        valor = QLatin1Char('%') + texto;
    Query->ParamByName(QStringLiteral("WordSearch"))->SetAsString(valor);
}

void TF_PesquisaGlobal::FormShow(TObject *)
{
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->SetText(QString());
    Panel1->SetVisible(WordSearch);
    if (WordSearch) {
        if (Word_Search->CanFocus())
            SetActiveControl(Word_Search);
        AtribuiWordSearch();
    }
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(TObject *)
{
    AtribuiWordSearch();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar2Click(TObject *Sender)
{
    B_PesquisaClick(Sender);
    SetActiveControl(DBGrid1);
}

void TF_PesquisaGlobal::B_OKClick(TObject *) { SetModalResult(mrOk); }

void TF_PesquisaGlobal::B_CancelaClick(TObject *) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn *Column) { OrdenaGridTitulo(DBGrid1, Column); }

void OrdenaGridTitulo(TDBGrid *Grid, TColumn *Column)
{
    TDataSource *fonte = Grid ? Grid->DataSource() : nullptr;
    auto *query = dynamic_cast<TQuery *>(fonte ? fonte->DataSet() : nullptr);
    const TField *campo = query && Column ? query->FindField(Column->FieldName) : nullptr;
    if (!campo)
        return;
    TWaitCursor espera;
    TParams guardados;
    guardados.Assign(query->Params);
    const QString antigo = query->SQL.Text();
    query->Close();
    query->SQL.SetText(SQLOrdenaGridTitulo(antigo, IdentificadorCampo(campo)));
    query->Params.AssignValues(guardados);
    try {
        query->Open();
    } catch (const Exception &) {
        MessageDlg(QStringLiteral("Erro no filtro!"), mtError, {mbOK});
        query->SQL.SetText(antigo);
        query->Params.AssignValues(guardados);
        query->Close();
        query->Open();
        Abort();
    }
}

void CriaPesquisasGlobais()
{
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    if (!F_PesquisaGlobal5Report)
        F_PesquisaGlobal5Report = CreateForm<TF_PesquisaGlobal5Report>(Application);
}

namespace {
template <class F>
void Libera(QPointer<F> &instancia)
{
    F *form = instancia.data();
    instancia = nullptr;
    if (form)
        form->Free();
}
}  // namespace

void LiberaPesquisasGlobais()
{
    Libera(F_PesquisaGlobal);
    Libera(F_PesquisaGlobal2);
    Libera(F_PesquisaGlobal5);
}
