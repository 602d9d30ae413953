#include "U_Titulo_Receber_Inconsistencias.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Titulo_Receber_Novo.h"

#include <QBoxLayout>

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(QObject *AOwner) : TCF_DetailGrid7(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Receber_Inconsistencias"));
    SetCaption(QStringLiteral("Detalhes Inconsistência"));
    Q_Inconsistencias = new TQuery(QStringLiteral("Q_Inconsistencias"));
    Q_Inconsistencias->SQL.SetText(QStringLiteral(
        "SELECT id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem"
        "  FROM erp_fin.titulo_receb_inconsistencia WHERE sequencial_titulo_receber = :sequencial_titulo_receber"
        " ORDER BY id_titulo_receb_inconsistencia"));
    DS_Inconsistencias = new TDataSource(Q_Inconsistencias);
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Inconsistencias);
    DBGrid1->AddColumn(QStringLiteral("MENSAGEM"), QStringLiteral("Inconsistência"));
    DBGrid1->SetReadOnly(true);
    ClientLayout()->addWidget(DBGrid1, 1);
    B_Novo->SetVisible(false);
    B_Grava->SetVisible(false);
    OnShow = Handler(this, &TF_Titulo_Receber_Inconsistencias::FormShow);
}

TF_Titulo_Receber_Inconsistencias::~TF_Titulo_Receber_Inconsistencias()
{
    DS_Inconsistencias->SetDataSet(nullptr);
    delete DS_Inconsistencias;
    delete Q_Inconsistencias;
}

void TF_Titulo_Receber_Inconsistencias::FormShow(TObject *)
{
    Q_Inconsistencias->Close();
    Q_Inconsistencias->ParamByName(QStringLiteral("sequencial_titulo_receber"))
        ->SetAsVariant(F_Titulo_Receber_Novo->Q_Titulo_Receber->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
    Q_Inconsistencias->Open();
}
