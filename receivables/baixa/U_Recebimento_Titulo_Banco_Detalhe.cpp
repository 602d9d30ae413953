#include "U_Recebimento_Titulo_Banco_Detalhe.h"

#include "Buttons.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"

#include <QFormLayout>

using namespace receivables::baixa;

namespace {

qint64 LeValor(const TEdit *e)
{
    QString t = e->Text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.isEmpty() ? 0 : t.toDouble(&ok);
    if (!t.isEmpty() && !ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(e->Text().trimmed()));
    return Centavos(v);
}

qint64 LeConta(const TEdit *e) { return e->Text().trimmed().toLongLong(); }

}  // namespace

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Recebimento Título"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    auto edit = [&](const char *nome, const char *rotulo) {
        auto *e = new TEdit(painel, QString::fromLatin1(nome));
        f->addRow(new TLabel(painel, QStringLiteral("L_%1").arg(QString::fromLatin1(nome)), QString::fromUtf8(rotulo)), e);
        return e;
    };
    RB_Bruto = new TRadioButton(painel, QStringLiteral("RB_Bruto"), QStringLiteral("&Bruto"));
    RB_Liquido = new TRadioButton(painel, QStringLiteral("RB_Liquido"), QStringLiteral("&Líquido"));
    f->addRow(RB_Bruto, RB_Liquido);
    DBEdit1 = edit("DBEdit1", "Valor Bruto");
    DBEdit7 = edit("DBEdit7", "Acréscimo 1");
    DBEdit11 = edit("DBEdit11", "Conta Acréscimo 1");
    DBEdit8 = edit("DBEdit8", "Acréscimo 2");
    DBEdit12 = edit("DBEdit12", "Conta Acréscimo 2");
    DBEdit9 = edit("DBEdit9", "Desconto 1");
    DBEdit13 = edit("DBEdit13", "Conta Desconto 1");
    DBEdit10 = edit("DBEdit10", "Desconto 2");
    DBEdit14 = edit("DBEdit14", "Conta Desconto 2");
    DBEdit6 = edit("DBEdit6", "Valor Líquido");
    DBDateEdit1 = new TDateEdit(painel, QStringLiteral("DBDateEdit1"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Data"), QStringLiteral("Data")), DBDateEdit1);
    DBMemo1 = new TMemo(painel, QStringLiteral("DBMemo1"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Obs"), QStringLiteral("Observações")), DBMemo1);
    ClientLayout()->addWidget(painel, 1);
    OnShow = Handler(this, &TF_Recebimento_Titulo_Banco_Detalhe::FormShow);
    for (TEdit *e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        e->OnExit = [this](TObject *) { Atualiza_Valor(); };
    RB_Bruto->OnClick = [this](TObject *) { Verifica_Opcao(); };
    RB_Liquido->OnClick = [this](TObject *) { Verifica_Opcao(); };
    RB_Bruto->SetChecked(true);
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormShow(TObject *)
{
    confirmado = false;
    auto v = [](qint64 c) { return FormataValor(c); };
    auto c = [](qint64 n) { return n > 0 ? QString::number(n) : QString(); };
    DBEdit1->SetText(v(proposta.valorBruto));
    DBEdit6->SetText(v(proposta.valorLiquido));
    DBEdit7->SetText(v(proposta.acrescimo1));
    DBEdit8->SetText(v(proposta.acrescimo2));
    DBEdit9->SetText(v(proposta.desconto1));
    DBEdit10->SetText(v(proposta.desconto2));
    DBEdit11->SetText(c(proposta.contaAcrescimo1));
    DBEdit12->SetText(c(proposta.contaAcrescimo2));
    DBEdit13->SetText(c(proposta.contaDesconto1));
    DBEdit14->SetText(c(proposta.contaDesconto2));
    DBDateEdit1->SetDate(QDateToDateTime(proposta.data));
    DBMemo1->setPlainText(proposta.observacao);
    Verifica_Opcao();
    AplicaPermissoes();
    if (somenteContas) {
        for (TEdit *e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
            e->SetReadOnly(true);
        RB_Bruto->SetEnabled(false);
        RB_Liquido->SetEnabled(false);
    }
}

void TF_Recebimento_Titulo_Banco_Detalhe::AplicaPermissoes()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT rec_acrescimo1_permite_conta, rec_acrescimo2_permite_conta, rec_desconto1_permite_conta,"
        " rec_desconto2_permite_conta, rec_acrescimo1_permite_valor, rec_acrescimo2_permite_valor,"
        " rec_desconto1_permite_valor, rec_desconto2_permite_valor FROM erp_fin.parametros WHERE codigo_empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresaLocal);
    q.Open();
    const QList<TEdit *> campos{DBEdit11, DBEdit12, DBEdit13, DBEdit14, DBEdit7, DBEdit8, DBEdit9, DBEdit10};
    for (int i = 0; i < campos.size(); ++i)
        campos[i]->SetReadOnly(q.IsEmpty() || q.Fields.Fields(i)->AsInteger() != 1);
}

void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao()
{
    DBEdit1->SetReadOnly(!RB_Bruto->Checked());
    DBEdit6->SetReadOnly(RB_Bruto->Checked());
}

void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor()
{
    Proposta p = proposta;
    p.valorBruto = LeValor(DBEdit1);
    p.valorLiquido = LeValor(DBEdit6);
    p.acrescimo1 = LeValor(DBEdit7);
    p.acrescimo2 = LeValor(DBEdit8);
    p.desconto1 = LeValor(DBEdit9);
    p.desconto2 = LeValor(DBEdit10);
    if (RB_Bruto->Checked())
        p.valorLiquido = LiquidoDoBruto(p);
    else
        p.valorBruto = BrutoDoLiquido(p);
    DBEdit1->SetText(FormataValor(p.valorBruto));
    DBEdit6->SetText(FormataValor(p.valorLiquido));
    proposta.valorBruto = p.valorBruto;
    proposta.valorLiquido = p.valorLiquido;
    proposta.acrescimo1 = p.acrescimo1;
    proposta.acrescimo2 = p.acrescimo2;
    proposta.desconto1 = p.desconto1;
    proposta.desconto2 = p.desconto2;
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_OKClick(TObject *Sender)
{
    Atualiza_Valor();
    proposta.contaAcrescimo1 = LeConta(DBEdit11);
    proposta.contaAcrescimo2 = LeConta(DBEdit12);
    proposta.contaDesconto1 = LeConta(DBEdit13);
    proposta.contaDesconto2 = LeConta(DBEdit14);
    proposta.data = DateTimeToQDate(DBDateEdit1->Date());
    proposta.observacao = DBMemo1->toPlainText();
    const QString falta = FaltaConta(proposta);
    if (!falta.isEmpty()) {
        MessageDlg(falta, mtError, {mbOK});
        Abort();
    }
    confirmado = true;
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}
