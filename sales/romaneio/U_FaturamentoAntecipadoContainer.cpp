#include "U_FaturamentoAntecipadoContainer.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_FaturamentoPublico.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal5.h"
#include "UiTypes.h"

#include <QBoxLayout>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Invoices issued in advance for a client of the load list: authorised (or typed outside normal
// emission), not yet used for an order, of an order without a container.
const char *const SqlCandidatas = R"(SELECT ns.nota_saida AS "Nota Saída", ns.data_saida AS "Data Saída",
       ns.sequencial_nota_saida AS "SEQUENCIAL_NOTA_SAIDA"
  FROM erp_mat.nota_saida ns JOIN erp_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal
 WHERE (nf.situacao = 'A' OR (nf.situacao = 'D' AND nf.forma_emissao <> 1))
   AND ns.codigo_cliente IN (SELECT p.codigo_cliente FROM erp_ven.pedido p WHERE p.sequencial_romaneio = :ROMANEIO)
   AND ns.sequencial_pedido_faturado IS NULL
   AND NOT EXISTS (SELECT 1 FROM erp_ven.container c WHERE c.sequencial_pedido = ns.sequencial_pedido))";

qint64 Romaneio()
{
    romaneio::Faturamento *d = romaneio::F_Faturamento();
    return d && d->Q_Romaneio && d->Q_Romaneio->Active() ? d->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt() : 0;
}

}  // namespace

TF_FaturamentoAntecipadoContainer::TF_FaturamentoAntecipadoContainer(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_FaturamentoAntecipadoContainer"));
    SetCaption(QStringLiteral("Faturamento Antecipado"));
    B_Confirma = new TSpeedButton(ToolBar1, QStringLiteral("B_Confirma"), QStringLiteral("&Confirmar"));
    B_Confirma->SetHint(QStringLiteral("Confirmar Faturamento Antecipado"));
    B_Confirma->OnClick = Handler(this, &TF_FaturamentoAntecipadoContainer::B_ConfirmaClick);
    auto *p = new TPanel(this, QStringLiteral("Panel1"));
    auto *l = new QGridLayout(p);
    txtEmpresa = new TLabel(p, QStringLiteral("txtEmpresa"));
    l->addWidget(txtEmpresa, 0, 0, 1, 4);
    l->addWidget(new TLabel(p, QStringLiteral("lblNotaFiscal"), QStringLiteral("Nota Fiscal")), 1, 0);
    edtNotaFiscal = new TNumEdit(p, QStringLiteral("edtNotaFiscal"));
    edtNotaFiscal->OnExit = Handler(this, &TF_FaturamentoAntecipadoContainer::edtNotaFiscalExit);
    btnNotaFiscal = new TSpeedButton(p, QStringLiteral("btnNotaFiscal"), QStringLiteral("..."));
    btnNotaFiscal->OnClick = Handler(this, &TF_FaturamentoAntecipadoContainer::btnNotaFiscalClick);
    edtNotaFiscal->SetLookupButton(btnNotaFiscal);
    txtNotaFiscal = new TLabel(p, QStringLiteral("txtNotaFiscal"));
    l->addWidget(edtNotaFiscal, 1, 1);
    l->addWidget(btnNotaFiscal, 1, 2);
    l->addWidget(txtNotaFiscal, 1, 3);
    ckbPeriodo = new TCheckBox(p, QStringLiteral("ckbPeriodo"), U("Período"));
    ckbPeriodo->SetChecked(true);
    ckbPeriodo->OnClick = Handler(this, &TF_FaturamentoAntecipadoContainer::ckbPeriodoClick);
    edtDataInicial = new TDateEdit(p, QStringLiteral("edtDataInicial"));
    edtDataFinal = new TDateEdit(p, QStringLiteral("edtDataFinal"));
    l->addWidget(ckbPeriodo, 2, 0);
    l->addWidget(edtDataInicial, 2, 1);
    l->addWidget(edtDataFinal, 2, 2);
    ClientLayout()->addWidget(p, 1);
}

void TF_FaturamentoAntecipadoContainer::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    SequencialNotaFiscalAntecipada = 0;
    romaneio::Faturamento *d = romaneio::F_Faturamento();
    if (d && d->Q_Empresa && d->Q_Empresa->Active())
        if (TField *f = d->Q_Empresa->FindField(QStringLiteral("RAZAO_SOCIAL")))
            txtEmpresa->SetCaption(f->AsString());
}

void TF_FaturamentoAntecipadoContainer::B_SairClick(TObject *Sender)
{
    SequencialNotaFiscalAntecipada = 0;
    TF_Single_Form5::B_SairClick(Sender);
}

void TF_FaturamentoAntecipadoContainer::ckbPeriodoClick(TObject *)
{
    const bool periodo = ckbPeriodo->Checked();
    for (TDateEdit *e : {edtDataInicial, edtDataFinal}) {
        e->SetReadOnly(!periodo);
        e->SetColor(periodo ? clWindow : clBtnFace);
        if (!periodo)
            e->Clear();
    }
}

void TF_FaturamentoAntecipadoContainer::btnNotaFiscalClick(TObject *)
{
    if (ckbPeriodo->Checked() && (edtDataInicial->IsEmpty() || edtDataFinal->IsEmpty())) {
        MessageDlg(U("ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique."), mtWarning, {mbOK});
        if (edtDataInicial->CanFocus())
            edtDataInicial->SetFocus();
        return;
    }
    QString sql = QString::fromUtf8(SqlCandidatas);
    TValoresParametros parametros = {{QStringLiteral("ROMANEIO"), Romaneio()}};
    if (!edtDataInicial->IsEmpty() && !edtDataFinal->IsEmpty()) {
        sql += QStringLiteral(" AND ns.data_saida >= :DATA_INICIAL AND ns.data_saida < CAST(:DATA_FINAL AS timestamp) + interval '1 day'");
        parametros << qMakePair(QStringLiteral("DATA_INICIAL"), QVariant(DateTimeToQDateTime(edtDataInicial->Date())))
                   << qMakePair(QStringLiteral("DATA_FINAL"), QVariant(DateTimeToQDateTime(edtDataFinal->Date())));
    }
    sql += QStringLiteral(" ORDER BY ns.data_saida DESC");
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhida = F_PesquisaGlobal5->Open(sql, 3, 1, 1, pgWordSearch, {}, parametros);
    if (escolhida.isNull() || !escolhida.isValid())
        return;
    SequencialNotaFiscalAntecipada = escolhida.toLongLong();
    m_escolhidaNaPesquisa = true;
    edtNotaFiscalExit(edtNotaFiscal);
}

void TF_FaturamentoAntecipadoContainer::edtNotaFiscalExit(TObject *)
{
    const bool porChave = m_escolhidaNaPesquisa;
    m_escolhidaNaPesquisa = false;
    if (!porChave && edtNotaFiscal->Value() == 0) {
        SequencialNotaFiscalAntecipada = 0;  // nothing typed: no invoice
        txtNotaFiscal->SetCaption(QString());
        return;
    }
    TQuery q;
    QString sql = QString::fromUtf8(SqlCandidatas);
    if (porChave)
        sql += QStringLiteral(" AND ns.sequencial_nota_saida = :CHAVE");
    else
        sql += QStringLiteral(" AND ns.nota_saida = :CHAVE");
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(Romaneio());
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(porChave ? SequencialNotaFiscalAntecipada : qint64(edtNotaFiscal->Value()));
    q.Open();
    if (q.IsEmpty()) {
        SequencialNotaFiscalAntecipada = 0;
        edtNotaFiscal->SetText(QString());
        txtNotaFiscal->SetCaption(QString());
        MessageDlg(U("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique."), mtWarning, {mbOK});
        return;
    }
    edtNotaFiscal->SetText(q.FieldByNumber(1)->AsString());
    SequencialNotaFiscalAntecipada = q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
    txtNotaFiscal->SetCaption(q.FieldByNumber(1)->AsString() + QStringLiteral("-") + q.FieldByNumber(2)->AsVariant().toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
}

void TF_FaturamentoAntecipadoContainer::B_ConfirmaClick(TObject *)
{
    SetModalResult(mrOk);
}
