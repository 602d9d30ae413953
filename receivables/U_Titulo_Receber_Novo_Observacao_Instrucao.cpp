#include "U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "TDataSource.h"
#include "TField.h"

#include <QBoxLayout>

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(QObject *AOwner,
                                                                                       TDataSource *ds)
    : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao"));
    SetCaption(QStringLiteral("Observação Instrução"));
    DBMemo1 = new TDBMemo(this, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(ds);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->SetMaxLength(1024);
    DBMemo1->SetReadOnly(true);
    ClientLayout()->addWidget(DBMemo1, 1);
    B_OK->SetCaption(QStringLiteral("&Sair"));
    B_Cancela->SetVisible(false);
    OnShow = Handler(this, &TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow);
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow(TObject *)
{
    TField *f = DBMemo1->Field();
    DBMemo1->SetScrollBars(f && f->AsString().size() > 500 ? ssVertical : ssNone);
}
