#include "U_FiltroGlobal2.h"

#include "Buttons.h"
#include "C_Global_Form.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_SQLFiltro.h"

#include <QBoxLayout>

QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;

const QStringList TF_FiltroGlobal2::Operadores = {
    QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"), QStringLiteral("ENTRE"),
    QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"), QStringLiteral("INICIADO"), QStringLiteral("MAIOR"),
    QStringLiteral("MAIOR IGUAL"), QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};

void PreparaCriteriosFiltro(TQuery *query, TUpdateSQL *upd)
{
    query->Close();
    query->SQL.SetText(QStringLiteral(
        "SELECT CAST(NULL AS varchar(2)) AS conector, CAST(NULL AS varchar(30)) AS campo,"
        " CAST(NULL AS varchar(15)) AS operador, CAST(NULL AS varchar(40)) AS valor1,"
        " CAST(NULL AS varchar(40)) AS valor2 FROM DUAL WHERE 1 = 0"));
    upd->ModifySQL.SetText(QStringLiteral("/* inserido para permitir alterar */"));
    upd->InsertSQL.SetText(QStringLiteral("/* inserido para permitir inserir */"));
    upd->DeleteSQL.SetText(QStringLiteral("/* inserido para permitir excluir */"));
    query->SetCachedUpdates(true);
    query->SetUpdateObject(upd);
}

void CopiaCriteriosFiltro(TDataSet *origem, TDataSet *destino)
{
    destino->Close();
    destino->Open();
    if (!origem->Active())
        return;
    const TBookmark marca = origem->GetBookmark();
    origem->DisableControls();
    for (origem->First(); !origem->Eof(); origem->Next()) {
        destino->Append();
        for (int i = 0; i < origem->FieldCount() && i < destino->FieldCount(); ++i)
            destino->Fields[i]->SetValue(origem->Fields[i]->Value());
        destino->Post();
    }
    if (!marca.IsEmpty())
        origem->GotoBookmark(marca);
    origem->EnableControls();
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QObject *AOwner)
    : TForm(AOwner), m_criterio(std::make_unique<TQuery>(QStringLiteral("Q_Criterio"))),
      m_teste(std::make_unique<TQuery>(QStringLiteral("QryTeste"))), m_upd(std::make_unique<TUpdateSQL>()),
      m_ds(std::make_unique<TDataSource>(m_criterio.get()))
{
    SetName(QStringLiteral("F_FiltroGlobal2"));
    SetCaption(QStringLiteral("Filtro"));
    resize(640, 360);
    Q_Criterio = m_criterio.get();
    QryTeste = m_teste.get();
    Upd_Criterio = m_upd.get();
    DS_Criterio = m_ds.get();
    PreparaCriteriosFiltro(Q_Criterio, Upd_Criterio);

    const TPainelFerramentas p = CriaPainelFerramentas(this, false);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    B_OK = new TSpeedButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = new TSpeedButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    Panel2->SetBevelOuter(bvNone);
    auto *cabecalho = new QHBoxLayout(Panel2);
    Label5 = new TLabel(Panel2, QStringLiteral("Label5"), QStringLiteral("Critério de Seleção"));
    Label1 = new TLabel(Panel2, QStringLiteral("Label1"), QStringLiteral("Campo"));
    Label2 = new TLabel(Panel2, QStringLiteral("Label2"), QStringLiteral("Operador"));
    Label3 = new TLabel(Panel2, QStringLiteral("Label3"), QStringLiteral("Valor"));
    for (QWidget *w : {static_cast<QWidget *>(Label5), static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2),
                       static_cast<QWidget *>(Label3)})
        cabecalho->addWidget(w);
    layout->addWidget(Panel2);

    DBCtrlGrid1 = new TPanel(this, QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->SetBevelOuter(bvNone);
    auto *coluna = new QVBoxLayout(DBCtrlGrid1);
    DBGrid_Criterios = new TDBGrid(DBCtrlGrid1, QStringLiteral("DBGrid_Criterios"));
    DBGrid_Criterios->SetReadOnly(true);
    DBGrid_Criterios->SetDataSource(DS_Criterio);
    for (const auto &[campo, titulo] : {std::pair{"CONECTOR", "Conector"}, std::pair{"CAMPO", "Campo"},
                                        std::pair{"OPERADOR", "Operador"}, std::pair{"VALOR1", "Valor"},
                                        std::pair{"VALOR2", "Valor Final"}})
        DBGrid_Criterios->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    coluna->addWidget(DBGrid_Criterios, 1);
    auto *linha = new QHBoxLayout;
    DBComboBox3 = new TDBComboBox(DBCtrlGrid1, QStringLiteral("DBComboBox3"));
    DBComboBox3->SetStyle(csDropDownList);
    DBComboBox3->Items->Assign({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = new TDBComboBox(DBCtrlGrid1, QStringLiteral("DBComboBox1"));
    DBComboBox1->SetStyle(csDropDownList);
    DBComboBox2 = new TDBComboBox(DBCtrlGrid1, QStringLiteral("DBComboBox2"));
    DBComboBox2->SetStyle(csDropDownList);
    DBComboBox2->Items->Assign(Operadores);
    DBEdit1 = new TDBEdit(DBCtrlGrid1, QStringLiteral("DBEdit1"));
    DBEdit2 = new TDBEdit(DBCtrlGrid1, QStringLiteral("DBEdit2"));
    struct Ligacao {
        TDBFieldControl *controle;
        QWidget *widget;
        const char *campo;
    };
    for (const Ligacao &l : {Ligacao{DBComboBox3, DBComboBox3, "CONECTOR"}, Ligacao{DBComboBox1, DBComboBox1, "CAMPO"},
                             Ligacao{DBComboBox2, DBComboBox2, "OPERADOR"}, Ligacao{DBEdit1, DBEdit1, "VALOR1"},
                             Ligacao{DBEdit2, DBEdit2, "VALOR2"}}) {
        l.controle->SetDataSource(DS_Criterio);
        l.controle->SetDataField(QString::fromLatin1(l.campo));
        linha->addWidget(l.widget, l.widget == DBEdit1 || l.widget == DBEdit2 ? 1 : 0);
    }
    coluna->addLayout(linha);
    layout->addWidget(DBCtrlGrid1, 1);

    DBNavigator1 = new TPanel(this, QStringLiteral("DBNavigator1"));
    DBNavigator1->SetBevelOuter(bvNone);
    auto *navegador = new QHBoxLayout(DBNavigator1);
    nbInsert = new TSpeedButton(DBNavigator1, QStringLiteral("nbInsert"), QStringLiteral("+"));
    nbInsert->SetHint(QStringLiteral("Insere"));
    nbDelete = new TSpeedButton(DBNavigator1, QStringLiteral("nbDelete"), QStringLiteral("-"));
    nbDelete->SetHint(QStringLiteral("Exclui"));
    navegador->addWidget(nbInsert);
    navegador->addWidget(nbDelete);
    navegador->addStretch(1);
    layout->addWidget(DBNavigator1);

    B_OK->OnClick = Handler(this, &TF_FiltroGlobal2::B_OKClick);
    B_Cancela->OnClick = Handler(this, &TF_FiltroGlobal2::B_CancelaClick);
    nbInsert->OnClick = [this](TObject *) { Q_Criterio->Append(); };
    nbDelete->OnClick = [this](TObject *) {
        if (!Q_Criterio->IsEmpty() || Q_Criterio->State() == dsInsert)
            Q_Criterio->Delete();
    };
    Q_Criterio->OnNewRecord = [this](TDataSet *DataSet) { Q_CriterioNewRecord(DataSet); };
    DBComboBox2->OnChange = Handler(this, &TF_FiltroGlobal2::DBComboBox2Change);
    DBEdit1->OnClick = Handler(this, &TF_FiltroGlobal2::DBEdit1Click);
    DBEdit2->OnClick = Handler(this, &TF_FiltroGlobal2::DBEdit2Enter);
    DBEdit2->OnEnter = Handler(this, &TF_FiltroGlobal2::DBEdit2Enter);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    DBGrid_Criterios->SetDataSource(nullptr);
    for (TDBFieldControl *c : {static_cast<TDBFieldControl *>(DBComboBox3), static_cast<TDBFieldControl *>(DBComboBox1),
                               static_cast<TDBFieldControl *>(DBComboBox2), static_cast<TDBFieldControl *>(DBEdit1),
                               static_cast<TDBFieldControl *>(DBEdit2)})
        c->SetDataSource(nullptr);
    Q_Criterio->Close();
    Q_Criterio->SetUpdateObject(nullptr);
}

void TF_FiltroGlobal2::Q_CriterioNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
    DataSet->FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
    TField *campo = DataSet->FieldByName(QStringLiteral("CAMPO"));
    if (campo->AsString().isEmpty())
        campo->SetAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change(TObject *)
{
    if (!Q_Criterio->Active() || (Q_Criterio->State() != dsEdit && Q_Criterio->State() != dsInsert))
        return;
    const QString operador = Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString();
    if (operador == QLatin1String("NULO"))
        Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->Clear();
    if (operador != QLatin1String("ENTRE"))
        Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->Clear();
}

void TF_FiltroGlobal2::DBEdit1Click(TObject *)
{
    DBEdit1->SetReadOnly(Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString() == QLatin1String("NULO"));
}

void TF_FiltroGlobal2::DBEdit2Enter(TObject *)
{
    const bool bloqueia = Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString() != QLatin1String("ENTRE");
    DBEdit2->SetReadOnly(bloqueia);
    DBEdit2->setCursor(bloqueia ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::B_OKClick(TObject *) { SetModalResult(mrOk); }

void TF_FiltroGlobal2::B_CancelaClick(TObject *) { SetModalResult(mrCancel); }

void TF_FiltroGlobal2::Filtro(TQuery *MTable)
{
    QStringList campos;
    for (const TField *f : MTable->Fields)
        if (!f->Calculated())
            campos << f->FieldName();
    DBComboBox1->Items->Assign(campos);
    CampoDefault = campos.value(0);
    TParams ParametersValues;
    ParametersValues.Assign(MTable->Params);
    if (!Q_Criterio->Active())
        Q_Criterio->Open();
    Q_Criterio->First();
    OK = false;
    if (ShowModal() != mrOk)
        return;

    Q_Criterio->CheckBrowseMode();
    QList<TCriterioFiltro> criterios;
    Q_Criterio->DisableControls();
    for (Q_Criterio->First(); !Q_Criterio->Eof(); Q_Criterio->Next())
        criterios << TCriterioFiltro{Q_Criterio->FieldByName(QStringLiteral("CONECTOR"))->AsString(),
                                     Q_Criterio->FieldByName(QStringLiteral("CAMPO"))->AsString(),
                                     Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString(),
                                     Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->AsString(),
                                     Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->AsString()};
    Q_Criterio->First();
    Q_Criterio->EnableControls();

    TStringList sql, ordem;
    TParams valores;
    switch (MontaFiltroCriterios(MTable->SQL, criterios, *MTable, MTable->Params, sql, ordem, valores)) {
    case TFalhaCriterio::DataInvalida:
        MessageDlg(QStringLiteral("Data Inválida!\rFormato válido : DD/MM/AAAA"), mtError, {mbOK});
        return;
    case TFalhaCriterio::CriterioInvalido:
        MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), mtError, {mbOK});
        return;
    case TFalhaCriterio::Nenhuma:
        break;
    }

    auto atribui = [&](TQuery *q) {
        for (int i = 0; i < ParametersValues.Count(); ++i)
            if (TParam *p = q->Params.FindParam(ParametersValues[i]->Name()))
                p->Assign(*ParametersValues[i]);
        for (int i = 0; i < valores.Count(); ++i)
            q->ParamByName(valores[i]->Name())->Assign(*valores[i]);
    };
    QryTeste->Close();
    TStringList teste = sql;
    teste.Add(criterios.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    QryTeste->SQL = teste;
    atribui(QryTeste);
    bool abriu = false;
    try {
        QryTeste->Open();
        abriu = QryTeste->Active();
    } catch (const Exception &) {
    }
    QryTeste->Close();
    if (!abriu) {
        MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), mtError, {mbOK});
        return;
    }
    MTable->Close();
    TStringList completo = sql;
    completo.AddStrings(ordem);
    MTable->SQL = completo;
    atribui(MTable);
    MTable->Open();
    OK = true;
}
