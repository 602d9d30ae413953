#include "U_Acompanhamento_Titulo_Receber.h"

#include "DBCtrls.h"
#include "DateTime.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"

#include <QFormLayout>

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QObject *AOwner, TF_Titulo_Receber_Novo_Detalhe *editor)
    : TF_DetailGrid5(AOwner), Editor(editor)
{
    SetName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    SetCaption(QStringLiteral("Acompanhamento de Cobrança"));
    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    DBRichEdit1 = new TDBMemo(painel, QStringLiteral("DBRichEdit1"));
    DBRichEdit1->SetDataSource(editor->Ds_Comentario);
    DBRichEdit1->SetDataField(QStringLiteral("COMENTARIO"));
    f->addRow(QStringLiteral("Comentários"), DBRichEdit1);
    CB_ProximoAcompanhamento = new TCheckBox(painel, QStringLiteral("CB_ProximoAcompanhamento"),
                                             QStringLiteral("Próximo Acompanhamento em"));
    DBDateEdit1 = new TDBDateEdit(painel, QStringLiteral("DBDateEdit1"));
    DBDateEdit1->SetDataSource(editor->Ds_Comentario);
    DBDateEdit1->SetDataField(QStringLiteral("DATA_PROX_OCORRENCIA"));
    f->addRow(CB_ProximoAcompanhamento, DBDateEdit1);
    ClientLayout()->addWidget(painel, 1);
    FirstTabField = DBRichEdit1;
    CB_ProximoAcompanhamento->OnClick = Handler(this, &TF_Acompanhamento_Titulo_Receber::CB_ProximoAcompanhamentoClick);
    editor->Q_Comentario->OnNewRecord = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fin.sq_comentario_titulo_receber")));
        // A business date: the server's clock.
        d->FieldByName(QStringLiteral("DATA_OCORRENCIA"))->SetAsDateTime(DataHoraServidor());
        d->FieldByName(QStringLiteral("USUARIO"))->SetAsString(Trim(UsuarioAtual()));
        d->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
            ->SetAsVariant(Editor->Lista->Q_Titulo_Receber->FieldByName(QStringLiteral("CHAVE"))->Value());
    };
}

void TF_Acompanhamento_Titulo_Receber::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    CB_ProximoAcompanhamento->SetChecked(!MainTable->FieldByName(QStringLiteral("DATA_PROX_OCORRENCIA"))->IsNull());
    CB_ProximoAcompanhamentoClick(CB_ProximoAcompanhamento);
}

void TF_Acompanhamento_Titulo_Receber::CB_ProximoAcompanhamentoClick(TObject *)
{
    const bool h = CB_ProximoAcompanhamento->Checked();
    DBDateEdit1->SetEnabled(h);
    DBDateEdit1->SetColor(h ? clWindow : clBtnFace);
}
