#include "C_Consult_Form5.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <QCoreApplication>

TF_Consult_Form5::TF_Consult_Form5(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ToolButton1 = new TToolButton(ToolBar1, QStringLiteral("ToolButton1"));
    ToolButton1->SetStyle(tbsDivider);
    b_detalhe = new TSpeedButton(ToolBar1, QStringLiteral("b_detalhe"));
    b_grafico = new TSpeedButton(ToolBar1, QStringLiteral("b_grafico"));
    b_grafico->SetVisible(false);
    b_imprime = new TSpeedButton(ToolBar1, QStringLiteral("b_imprime"));
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    B_Localiza = new TSpeedButton(ToolBar1, QStringLiteral("B_Localiza"));
    TraduzTextos();
    B_Localiza->OnClick = Handler(this, &TF_Consult_Form5::B_LocalizaClick);
}

void TF_Consult_Form5::TraduzTextos()
{
    TF_Single_Form5::TraduzTextos();
    B_Sair->SetHint(QCoreApplication::translate("TF_Consult_Form5", "Fechar a janela"));
    B_Localiza->SetCaption(QCoreApplication::translate("TF_Consult_Form5", "&Localizar"));
    B_Localiza->SetHint(QCoreApplication::translate("TF_Consult_Form5", "Localiza um registro"));
    b_detalhe->SetCaption(QCoreApplication::translate("TF_Consult_Form5", "&Detalhes"));
    b_detalhe->SetHint(QCoreApplication::translate("TF_Consult_Form5", "Exibir detalhes do item selecionado"));
    b_imprime->SetCaption(QCoreApplication::translate("TF_Consult_Form5", "&Imprime"));
    b_imprime->SetHint(QCoreApplication::translate("TF_Consult_Form5", "Imprimir os dados da consulta"));
    b_grafico->SetCaption(QCoreApplication::translate("TF_Consult_Form5", "&Gráfico"));
    b_grafico->SetHint(QCoreApplication::translate("TF_Consult_Form5", "Exibir o gráfico da consulta"));
}

void TF_Consult_Form5::B_LocalizaClick(TObject *) { SetActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(TColumn *Column)
{
    TDBGrid *grid = Column ? Column->Grid() : nullptr;
    TDataSource *source = grid ? grid->DataSource() : nullptr;
    auto *query = source ? dynamic_cast<TQuery *>(source->DataSet()) : nullptr;
    if (!query)
        throw Exception(QStringLiteral("CliqueTitulo: a coluna não pertence a uma grade sobre uma consulta"));
    const QString campo = Column->FieldName;  // the grid's columns are rebuilt when the query reopens
    OrdenaConsultaPorCampo(query, campo);
}

void OrdenaConsultaPorCampo(TQuery *query, const QString &campo)
{
    TWaitCursor ampulheta;
    static const QString marcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
    int indice = 0;
    for (int i = 0; i < query->SQL.Count(); ++i)
        if (query->SQL[i].contains(marcaOrderBy))
            indice = i;
    query->SQL.BeginUpdate();
    if (indice > 0) {
        while (query->SQL.Count() > indice)
            query->SQL.Delete(query->SQL.Count() - 1);
    } else {
        query->SQL.Add(QStringLiteral("/* Clausula WHERE */"));
    }
    // The field names of the data layer are upper-case, as Oracle folds unquoted names; the
    // server folds them to lower case, so the quoted name is the lower-case one.
    QString nome = campo.toLower();
    nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    query->SQL.Add(marcaOrderBy);
    query->SQL.Add(QStringLiteral("ORDER BY \"%1\"").arg(nome));
    query->SQL.EndUpdate();
    query->Close();
    query->Open();
}
