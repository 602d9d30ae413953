#include "U_Recebimento_Titulo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_Recebimento_Titulo_Banco.h"
#include "U_Recebimento_Titulo_Banco_Detalhe.h"
#include "U_Recebimento_Titulo_Conversao.h"
#include "U_Recebimento_Titulo_Cheque.h"

#include <QFormLayout>
#include <QTableWidget>

using namespace receivables::baixa;

namespace {
TDatabase *Banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }
}  // namespace

TF_Recebimento_Titulo::TF_Recebimento_Titulo(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Recebimento_Titulo"));
    SetCaption(QStringLiteral("Liquidação de Títulos"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    Edit_Local = new TEdit(painel, QStringLiteral("Edit_Local"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Local"), QStringLiteral("&Local")), Edit_Local);
    DataBase = new TDateEdit(painel, QStringLiteral("DataBase"));
    f->addRow(new TLabel(painel, QStringLiteral("L_DataBase"), QStringLiteral("Da&ta Base")), DataBase);
    Edit1 = new TEdit(painel, QStringLiteral("Edit1"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Chave"), QStringLiteral("Chave")), Edit1);
    Edit3 = new TEdit(painel, QStringLiteral("Edit3"));
    L_TipoBaixa = new TLabel(painel, QStringLiteral("L_TipoBaixa"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Tipo"), QStringLiteral("T&ipo Baixa")), Edit3);
    f->addRow(L_TipoBaixa);
    DBGrid3 = new QTableWidget(painel);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setColumnCount(5);
    DBGrid3->setHorizontalHeaderLabels({QStringLiteral("Chave"), QStringLiteral("Espécie"), QStringLiteral("Título"),
                                        QStringLiteral("Vencimento"), QStringLiteral("Valor Aberto")});
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    f->addRow(DBGrid3);
    b_baixar = new TSpeedButton(ToolBar1, QStringLiteral("b_baixar"), QStringLiteral("&Baixar"));
    b_baixar->SetEnabled(false);
    b_baixar->OnClick = Handler(this, &TF_Recebimento_Titulo::b_baixarClick);
    ClientLayout()->addWidget(painel, 1);
    Edit1->OnExit = [this](TObject *) { Edit1Exit(); };
    Edit3->OnExit = [this](TObject *) { Edit3Exit(); };
}

void TF_Recebimento_Titulo::Edit1Exit()
{
    bool ok = false;
    const qint64 chave = Edit1->Text().trimmed().toLongLong(&ok);
    if (!ok || chave == 0)
        return;
    selecao.local = Edit_Local->Text().trimmed().toLongLong();
    const QString erro = selecao.AdicionaPorChave(Banco(), chave);
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtError, {mbOK});
        Abort();
    }
    Edit1->SetText(QString());
    Reativa_Sql();
}

void TF_Recebimento_Titulo::Reativa_Sql()
{
    m_pendentes = CarregaPendentes(Banco(), selecao.Pendentes(Banco(), 0, 0, {}, {}));
    DBGrid3->setRowCount(0);
    for (const TituloPendente &t : m_pendentes) {
        if (t.valorAberto <= 0)
            continue;
        const int r = DBGrid3->rowCount();
        DBGrid3->insertRow(r);
        auto *chave = new QTableWidgetItem(QString::number(t.chave));
        chave->setFlags(chave->flags() | Qt::ItemIsUserCheckable);
        chave->setCheckState(Qt::Unchecked);
        DBGrid3->setItem(r, 0, chave);
        DBGrid3->setItem(r, 1, new QTableWidgetItem(t.codigoEspecie));
        DBGrid3->setItem(r, 2, new QTableWidgetItem(t.numeroTitulo));
        DBGrid3->setItem(r, 3, new QTableWidgetItem(t.vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        DBGrid3->setItem(r, 4, new QTableWidgetItem(FormataValor(t.valorAberto)));
    }
    if (DBGrid3->rowCount() > 0 && DBGrid3->currentRow() < 0)
        DBGrid3->setCurrentCell(0, 0);
}

void TF_Recebimento_Titulo::Edit3Exit()
{
    const int codigo = Edit3->Text().trimmed().toInt();
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT descricao, tipo FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa = :TIPO AND receber = 1"));
    q.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(codigo);
    q.Open();
    L_TipoBaixa->SetCaption(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    const QString tipo = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPO"))->AsString().trimmed();
    b_baixar->SetEnabled(codigo != 0 && !tipo.isEmpty() && QStringLiteral("BCVDFN").contains(tipo) && tipo.size() == 1);
}

QList<qint64> TF_Recebimento_Titulo::Marcados() const
{
    QList<qint64> r;
    for (int i = 0; i < DBGrid3->rowCount(); ++i)
        if (DBGrid3->item(i, 0)->checkState() == Qt::Checked)
            r << DBGrid3->item(i, 0)->text().toLongLong();
    if (r.isEmpty() && DBGrid3->currentRow() >= 0)
        r << DBGrid3->item(DBGrid3->currentRow(), 0)->text().toLongLong();
    return r;
}

void TF_Recebimento_Titulo::b_baixarClick(TObject *)
{
    const qint64 local = Edit_Local->Text().trimmed().toLongLong();
    const QDate base = DateTimeToQDate(DataBase->Date());
    const PreparoBaixa p = PreparaBaixa(Banco(), Edit3->Text().trimmed().toInt(), Marcados(), base, local,
                                        devolucao_integral);
    if (!p.ok) {
        if (!p.mensagem.isEmpty())
            MessageDlg(p.mensagem, p.aviso ? mtWarning : mtInformation, {mbOK});
        Abort();
    }
    if (p.tipo == QLatin1String("B")) {
        F_Recebimento_Titulo_Banco = CreateForm<TF_Recebimento_Titulo_Banco>(Application);
        struct Libera {
            ~Libera()
            {
                if (F_Recebimento_Titulo_Banco)
                    F_Recebimento_Titulo_Banco->Free();
            }
        } libera;
        auto *d = F_Recebimento_Titulo_Banco.data();
        d->propostas = p.propostas;
        for (const TituloPendente &t : p.titulos)
            d->numerosTitulos << t.codigoEspecie + QLatin1Char('|') + t.numeroTitulo;
        d->empresaLocal = local;
        d->empresaTitulos = p.titulos.value(0).codigoEmpresa;
        d->codigoTipoBaixa = Edit3->Text().trimmed().toInt();
        d->DateEdit1->SetDate(QDateToDateTime(base));
        d->ShowModal();
    } else if (QStringLiteral("DFN").contains(p.tipo)) {
        auto *det = CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(this);
        struct Libera {
            TF_Recebimento_Titulo_Banco_Detalhe *d;
            ~Libera() { d->Free(); }
        } libera{det};
        det->proposta = p.propostas.value(0);
        det->empresaLocal = local;
        if (det->ShowModal() == mrOk && det->confirmado) {
            try {
                GravaBaixaDireta(Banco(), det->proposta, local);
            } catch (const EAbort &) {
                throw;
            } catch (const Exception &e) {
                MessageDlg(e.Message(), mtError, {mbOK});
                Abort();
            }
        }
    } else if (p.tipo == QLatin1String("V")) {
        auto *conv = CreateForm<TF_Recebimento_Titulo_Conversao>(this);
        struct Libera {
            TF_Recebimento_Titulo_Conversao *d;
            ~Libera() { d->Free(); }
        } libera{conv};
        conv->origens = p.propostas;
        conv->titulos = p.titulos;
        conv->data = base;
        conv->ShowModal();
    } else if (p.tipo == QLatin1String("C")) {
        F_Recebimento_Titulo_Cheque = CreateForm<TF_Recebimento_Titulo_Cheque>(Application);
        struct Libera {
            ~Libera()
            {
                if (F_Recebimento_Titulo_Cheque)
                    F_Recebimento_Titulo_Cheque->Free();
            }
        } libera;
        auto *c = F_Recebimento_Titulo_Cheque.data();
        c->propostas = p.propostas;
        c->titulos = p.titulos;
        c->empresaLocal = local;
        c->codigoTipoBaixa = Edit3->Text().trimmed().toInt();
        c->data = base;
        c->operacao_cheque = QStringLiteral("N");
        c->executa = [this] { Reativa_Sql(); };
        c->ShowModal();
    } else {
        MessageDlg(QStringLiteral("Este tipo de baixa não está disponível nesta tela."), mtInformation, {mbOK});
    }
    Reativa_Sql();
}
