#include "U_Impressao_Cheque_Modifica_Quintelo.h"

#include "DBCtrls.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"

#include <QFormLayout>
#include <QVBoxLayout>

TF_Impressao_Cheque_Modifica_Quintelo::TF_Impressao_Cheque_Modifica_Quintelo(QObject *AOwner, TDataSource *fonte)
    : TF_Detail_Grid(AOwner)
{
    SetName(QStringLiteral("F_Impressao_Cheque_Modifica_Quintelo"));
    SetCaption(QStringLiteral("Modificar Cheque"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    auto campo = [&](const char *nome, const char *rotulo, const char *campoDados) {
        auto *e = new TDBEdit(painel, QLatin1String(nome));
        e->SetDataSource(fonte);
        e->SetDataField(QLatin1String(campoDados));
        f->addRow(new TLabel(painel, QStringLiteral("L_") + QLatin1String(nome), QString::fromUtf8(rotulo)), e);
        return e;
    };
    DBEdit1 = campo("DBEdit1", "Nº", "DOCUMENTO");
    DBEdit3 = campo("DBEdit3", "Valor", "VALOR");
    DBEdit2 = campo("DBEdit2", "Nominal", "NOMINAL");
    DBEdit1->SetEnabled(false);
    DBEdit3->SetEnabled(false);
    ClientLayout()->addWidget(painel, 1);
    OnCreate = Handler(this, &TF_Impressao_Cheque_Modifica_Quintelo::FormCreate);
}

void TF_Impressao_Cheque_Modifica_Quintelo::FormCreate(TObject *)
{
    FirstTabField = DBEdit2;
}
