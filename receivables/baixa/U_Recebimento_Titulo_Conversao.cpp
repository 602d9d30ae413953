#include "U_Recebimento_Titulo_Conversao.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "ToolEdit.h"

#include <QFormLayout>
#include <QTableWidget>

using namespace receivables::baixa;

namespace {
TDatabase *Banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

QTableWidget *Grade(QWidget *pai, const QString &nome)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(nome);
    g->setColumnCount(6);
    g->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Chave"), QStringLiteral("Espécie"),
                                  QStringLiteral("Número Titulo"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

void Linha(QTableWidget *g, const QStringList &valores)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < valores.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(valores[c]));
}

QString Valor(qint64 centavos) { return FormatFloat(QStringLiteral(",0.00"), double(centavos) / 100.0); }
}  // namespace

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    DBEdit_Numero = new TEdit(painel, QStringLiteral("DBEdit_Numero"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Numero"), QStringLiteral("Número")), DBEdit_Numero);
    DBDateEdit_Vencimento = new TDateEdit(painel, QStringLiteral("DBDateEdit_Vencimento"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Vencimento"), QStringLiteral("Vencimento")), DBDateEdit_Vencimento);
    DBEdit_Valor = new TEdit(painel, QStringLiteral("DBEdit_Valor"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Valor"), QStringLiteral("Valor")), DBEdit_Valor);
    ClientLayout()->addWidget(painel, 1);
    OnShow = Handler(this, &TF_Recebimento_Titulo_Conversao_Detalhe::FormShow);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow(TObject *)
{
    DBEdit_Numero->SetText(titulo.numeroTitulo);
    if (titulo.vencimento.isValid())
        DBDateEdit_Vencimento->SetDate(QDateToDateTime(titulo.vencimento));
    DBEdit_Valor->SetText(Valor(titulo.valor));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::B_OKClick(TObject *Sender)
{
    QString v = DBEdit_Valor->Text().trimmed();
    v.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = v.toDouble(&ok);
    if (!ok || valor < 0) {
        MessageDlg(QStringLiteral("Valor inválido !"), mtError, {mbOK});
        Abort();
    }
    const QDate venc = DateTimeToQDate(DBDateEdit_Vencimento->Date());
    if (!venc.isValid()) {
        MessageDlg(QStringLiteral("Informe o Vencimento !"), mtError, {mbOK});
        Abort();
    }
    titulo.numeroTitulo = DBEdit_Numero->Text().trimmed();
    titulo.vencimento = venc;
    titulo.valor = Centavos(valor);
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Recebimento_Titulo_Conversao"));
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    L_Cliente = new TLabel(painel, QStringLiteral("L_Cliente"));
    f->addRow(L_Cliente);
    DBGrid1 = Grade(painel, QStringLiteral("DBGrid1"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Origem"), QStringLiteral("Origem")), DBGrid1);
    L_Total = new TLabel(painel, QStringLiteral("L_Total"));
    f->addRow(L_Total);
    DBGrid2 = Grade(painel, QStringLiteral("DBGrid2"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Destino"), QStringLiteral("Destino")), DBGrid2);
    L_TotalDestino = new TLabel(painel, QStringLiteral("L_TotalDestino"));
    f->addRow(L_TotalDestino);
    b_adiciona = new TSpeedButton(painel, QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"));
    b_exclui_origem = new TSpeedButton(painel, QStringLiteral("b_exclui_origem"), QStringLiteral("E&xclui"));
    f->addRow(b_adiciona, b_exclui_origem);
    b_adiciona->OnClick = Handler(this, &TF_Recebimento_Titulo_Conversao::b_adicionaClick);
    b_exclui_origem->OnClick = Handler(this, &TF_Recebimento_Titulo_Conversao::b_exclui_origemClick);
    ClientLayout()->addWidget(painel, 1);
    OnShow = Handler(this, &TF_Recebimento_Titulo_Conversao::FormShow);
}

void TF_Recebimento_Titulo_Conversao::FormShow(TObject *)
{
    const qint64 cliente = titulos.value(0).codigoCliente;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT razao_social FROM erp_fin.cliente WHERE codigo_cliente = :CLIENTE"));
    q.ParamByName(QStringLiteral("CLIENTE"))->SetAsLargeInt(cliente);
    q.Open();
    L_Cliente->SetCaption(QString::number(cliente) + QStringLiteral(" - ")
                          + (q.IsEmpty() ? QString() : q.Fields.Fields(0)->AsString()));
    Mostra();
}

void TF_Recebimento_Titulo_Conversao::Mostra()
{
    DBGrid1->setRowCount(0);
    qint64 total = 0;
    for (int i = 0; i < origens.size(); ++i) {
        const TituloPendente t = titulos.value(i);
        Linha(DBGrid1, {QString::number(t.codigoEmpresa), QString::number(origens[i].chave), t.codigoEspecie,
                        t.numeroTitulo, t.vencimento.toString(QStringLiteral("dd/MM/yyyy")), Valor(origens[i].valorBruto)});
        total += origens[i].valorBruto;
    }
    DBGrid2->setRowCount(0);
    qint64 destino = 0;
    for (const NovoTituloConversao &n : novos) {
        Linha(DBGrid2, {QString::number(n.codigoEmpresa), n.chave ? QString::number(n.chave) : QString(),
                        QStringLiteral("NPR"), n.numeroTitulo, n.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                        Valor(n.valor)});
        destino += n.valor;
    }
    L_Total->SetCaption(Valor(total));
    L_TotalDestino->SetCaption(Valor(destino));
    if (DBGrid1->rowCount() > 0 && DBGrid1->currentRow() < 0)
        DBGrid1->setCurrentCell(0, 0);
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick(TObject *)
{
    qint64 total = 0;
    for (const Proposta &p : origens)
        total += p.valorBruto;
    QList<qint64> valores;
    for (const NovoTituloConversao &n : novos)
        valores << n.valor;
    const qint64 falta = ValorNovoTitulo(total, valores);
    valor_novo_titulo = double(falta) / 100.0;
    const TituloPendente origem = titulos.value(qMax(0, DBGrid1->currentRow()));
    NovoTituloConversao n;
    n.codigoEmpresa = origem.codigoEmpresa;
    n.codigoCliente = origem.codigoCliente;
    n.emissao = data;
    n.valor = falta > 0 ? falta : 0;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT sequencial_especie_titulo FROM erp_fin.especie_titulo WHERE codigo_especie = 'NPR'"));
    q.Open();
    if (!q.IsEmpty())
        n.sequencialEspecieTitulo = q.Fields.Fields(0)->AsLargeInt();
    auto *det = CreateForm<TF_Recebimento_Titulo_Conversao_Detalhe>(this);
    struct Libera {
        TF_Recebimento_Titulo_Conversao_Detalhe *d;
        ~Libera() { d->Free(); }
    } libera{det};
    det->titulo = n;
    if (det->ShowModal() != mrOk)
        return;
    novos << det->titulo;
    Mostra();
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick(TObject *)
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= origens.size())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    origens.removeAt(r);
    if (r < titulos.size())
        titulos.removeAt(r);
    Mostra();
}

void TF_Recebimento_Titulo_Conversao::B_OKClick(TObject *Sender)
{
    if (origens.isEmpty() && novos.isEmpty()) {
        MessageDlg(QStringLiteral("Dados inválidos ! Processo Cancelado."), mtError, {mbOK});
        Abort();
    }
    const QString recusa = ConfereTotaisConversao(origens, novos);
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtWarning, {mbOK});
        Abort();
    }
    QList<NovoTituloConversao> gravados = novos;
    try {
        conversao = GravaConversao(Banco(), data, titulos.value(0).codigoCliente, origens, gravados);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        // Nothing written: the screen stays open with its titles.
        MessageDlg(e.Message(), mtError, {mbOK});
        Abort();
    }
    novos = gravados;
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}
