#include "U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include "DBCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedidoDetalheProduto.h"

#include <QDate>
#include <QGridLayout>

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao *F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
    QObject *AOwner, TF_DigitacaoPedidoDetalheProduto *item)
    : TF_DetailGrid5(AOwner), m_item(item)
{
    SetName(QStringLiteral("F_DigitacaoPedidoDetalheProdutoCriterioExpedicao"));
    SetCaption(U("Detalhes Critério Expedição"));
    TDataSource *ds = item->DS_CriterioExpedicao;
    pnlData = new TPanel(this, QStringLiteral("pnlData"));
    auto *gd = new QGridLayout(pnlData);
    AdrockDBDateTimeEdit1 = new TDBDateEdit(pnlData, QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->SetDataSource(ds);
    AdrockDBDateTimeEdit1->SetDataField(QStringLiteral("DATA_INICIAL"));
    AdrockDBDateTimeEdit2 = new TDBDateEdit(pnlData, QStringLiteral("AdrockDBDateTimeEdit2"));
    AdrockDBDateTimeEdit2->SetDataSource(ds);
    AdrockDBDateTimeEdit2->SetDataField(QStringLiteral("DATA_FINAL"));
    gd->addWidget(new TLabel(pnlData, {}, QStringLiteral("Data Inicial")), 0, 0);
    gd->addWidget(AdrockDBDateTimeEdit1, 0, 1);
    gd->addWidget(new TLabel(pnlData, {}, QStringLiteral("Data Final")), 1, 0);
    gd->addWidget(AdrockDBDateTimeEdit2, 1, 1);
    ClientLayout()->addWidget(pnlData);
    pnlNumeroLote = new TPanel(this, QStringLiteral("pnlNumeroLote"));
    auto *gl = new QGridLayout(pnlNumeroLote);
    DBEdit1 = new TDBEdit(pnlNumeroLote, QStringLiteral("DBEdit1"));
    DBEdit1->SetDataSource(ds);
    DBEdit1->SetDataField(QStringLiteral("NUMERO_LOTE"));
    gl->addWidget(new TLabel(pnlNumeroLote, {}, U("Número Lote")), 0, 0);
    gl->addWidget(DBEdit1, 0, 1);
    ClientLayout()->addWidget(pnlNumeroLote);
    auto *q = new TPanel(this, QStringLiteral("pnlQuantidade"));
    auto *gq = new QGridLayout(q);
    DBEdit4 = new TDBEdit(q, QStringLiteral("DBEdit4"));
    DBEdit4->SetDataSource(ds);
    DBEdit4->SetDataField(QStringLiteral("QUANTIDADE"));
    gq->addWidget(new TLabel(q, {}, QStringLiteral("Quantidade")), 0, 0);
    gq->addWidget(DBEdit4, 0, 1);
    ClientLayout()->addWidget(q);
    FirstTabField = AdrockDBDateTimeEdit1;
}

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::~TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao()
{
    if (F_DigitacaoPedidoDetalheProdutoCriterioExpedicao == this)
        F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    const bool datas = m_item->RBDataProducao->Checked() || m_item->RbDataValidade->Checked();
    TQuery *c = m_item->Q_CriterioExpedicao;
    if (c->State() == dsInsert && datas) {
        c->FieldByName("DATA_INICIAL")->SetAsVariant(DateTimeToQDate(Date()));
        c->FieldByName("DATA_FINAL")->SetAsVariant(DateTimeToQDate(Date()));
    }
    pnlData->SetVisible(datas);
    pnlNumeroLote->SetVisible(!datas);
    FirstTabField = datas ? static_cast<QWidget *>(AdrockDBDateTimeEdit1) : static_cast<QWidget *>(DBEdit1);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick(TObject *Sender)
{
    ExecutaOnExit();
    TQuery *c = m_item->Q_CriterioExpedicao;
    auto recusa = [](const QString &mensagem, QWidget *foco) {
        MessageDlg(mensagem, mtInformation, {mbOK});
        if (foco && foco->isEnabled() && foco->isVisible())
            foco->setFocus();
        Abort();
    };
    if (!pnlData->isHidden()) {
        if (c->FieldByName("DATA_INICIAL")->IsNull())
            recusa(QStringLiteral("Data Inicial Deve Ser Preenchida."), AdrockDBDateTimeEdit1);
        if (c->FieldByName("DATA_FINAL")->IsNull())
            recusa(QStringLiteral("Data Final Deve Ser Preenchida."), AdrockDBDateTimeEdit2);
        if (c->FieldByName("DATA_FINAL")->Value().toDate() < c->FieldByName("DATA_INICIAL")->Value().toDate())
            recusa(QStringLiteral("Data Inicial Deve Ser Menor Que a Data Final"), AdrockDBDateTimeEdit1);
    } else if (!pnlNumeroLote->isHidden() && c->FieldByName("NUMERO_LOTE")->AsString().trimmed().isEmpty()) {
        recusa(U("Número do Lote dev ser Preenchido."), DBEdit1);
    }
    TF_DetailGrid5::B_GravaClick(Sender);
}
