#include "U_Recebimento_Titulo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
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

#include "U_ERP_Sessao.h"
#include "U_RRelatorioNotaPromissoria.h"
#include "U_PesquisaGlobal5.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QHeaderView>
#include <QPalette>
#include <QSignalBlocker>
#include <algorithm>
#include <QVBoxLayout>

using namespace receivables::baixa;

namespace {

// An amount's cell, right-aligned as the amounts of the other grids are.
QTableWidgetItem *ItemValor(const QString &texto)
{
    auto *item = new QTableWidgetItem(texto);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Orders `lista` ascending by the value `chave` gives for column `coluna` (stable: equal values
// keep the list's own order); a negative column leaves it as it is.
template <typename T, typename F>
void OrdenaPor(QList<T> &lista, int coluna, F chave)
{
    if (coluna < 0)
        return;
    std::stable_sort(lista.begin(), lista.end(), [&](const T &a, const T &b) {
        return QVariant::compare(chave(a, coluna), chave(b, coluna)) == QPartialOrdering::Less;
    });
}
TDatabase *Banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

QString Um(const QString &sql, qint64 valor)
{
    TQuery q;
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("V"))->SetAsLargeInt(valor);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields.Fields(0)->AsString();
}

// "(01) Razão Social" of a company the user may access.
QString NomeEmpresa(qint64 empresa)
{
    const QString nome = Um(QStringLiteral("SELECT razao_social FROM erp_fis.empresa WHERE codigo_empresa = :V"
                                           " AND erp.permissao_empresa(codigo_empresa) = 1"), empresa);
    return nome.isEmpty() ? QString() : QStringLiteral("(%1) %2").arg(empresa, 2, 10, QLatin1Char('0')).arg(nome);
}
}  // namespace

QPointer<TF_Recebimento_Titulo> F_Recebimento_Titulo;

void AbreLiquidacaoDevolucao(QObject *owner, qint64 codigoCliente, bool integral)
{
    F_Recebimento_Titulo = CreateForm<TF_Recebimento_Titulo>(owner);
    struct Libera {
        ~Libera()
        {
            if (F_Recebimento_Titulo)
                F_Recebimento_Titulo->Free();
        }
    } libera;
    TF_Recebimento_Titulo *f = F_Recebimento_Titulo.data();
    f->devolucao = true;
    f->devolucao_integral = integral;
    f->Edit_Local->SetText(QStringLiteral("0"));
    f->Edit_Empresa->SetText(QStringLiteral("0"));
    f->DataBase->SetDate(Date());
    f->ComboBox1->setCurrentIndex(int(Criterio::Cliente));
    f->Edit2->SetText(QString::number(codigoCliente));
    f->Edit2Exit();
    for (QWidget *w : std::initializer_list<QWidget *>{f->Edit_Local, f->Edit_Empresa, f->b_local, f->b_empresa, f->DataBase,
                                                       f->ComboBox1, f->Edit2, f->Edit_Mes, f->b_cliente})
        w->setEnabled(false);
    f->ShowModal();
}

TF_Recebimento_Titulo::TF_Recebimento_Titulo(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Recebimento_Titulo"));
    SetCaption(QStringLiteral("Liquidação de Títulos"));
    resize(760, 605);  // wide enough for the title's names and amounts beside their codes
    PageControl1 = new TPageControl(nullptr, QStringLiteral("PageControl1"));
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Títulos Pendentes"));
    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Títulos Liquidados"));
    auto *painel = new TPanel(TabSheet1, QStringLiteral("Panel1"));
    (new QVBoxLayout(TabSheet1))->addWidget(painel);
    auto *f = new QFormLayout(painel);
    auto comBotao = [&](QWidget *a, QWidget *b, QWidget *c = nullptr) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : {a, b, c})
            if (w)
                h->addWidget(w);
        return h;
    };
    Edit_Local = new TEdit(painel, QStringLiteral("Edit_Local"));
    b_local = new TSpeedButton(painel, QStringLiteral("b_local"), QStringLiteral("..."));
    L_Local = new TLabel(painel, QStringLiteral("L_NomeLocal"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Local"), QStringLiteral("&Local")), comBotao(Edit_Local, b_local, L_Local));
    Edit_Empresa = new TEdit(painel, QStringLiteral("Edit_Empresa"));
    b_empresa = new TSpeedButton(painel, QStringLiteral("b_empresa"), QStringLiteral("..."));
    L_Empresa = new TLabel(painel, QStringLiteral("L_NomeEmpresa"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Empresa"), QStringLiteral("&Empresa")),
              comBotao(Edit_Empresa, b_empresa, L_Empresa));
    DataBase = new TDateEdit(painel, QStringLiteral("DataBase"));
    f->addRow(new TLabel(painel, QStringLiteral("L_DataBase"), QStringLiteral("Da&ta Base")), DataBase);
    ComboBox1 = new QComboBox(painel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Chave"), QStringLiteral("Número Título"), QStringLiteral("Cliente"),
                         QStringLiteral("Período"), QStringLiteral("Código Barras"), QStringLiteral("Representante")});
    f->addRow(new TLabel(painel, QStringLiteral("L_Criterio"), QStringLiteral("&Critério")), ComboBox1);
    Edit1 = new TEdit(painel, QStringLiteral("Edit1"));
    Edit4 = new TEdit(painel, QStringLiteral("Edit4"));
    Edit2 = new TEdit(painel, QStringLiteral("Edit2"));
    b_cliente = new TSpeedButton(painel, QStringLiteral("b_cliente"), QStringLiteral("..."));
    L_Cliente = new TLabel(painel, QStringLiteral("L_Cliente"));
    Edit_Mes = new TEdit(painel, QStringLiteral("Edit_Mes"));
    L_Mes = new TLabel(painel, QStringLiteral("L_Mes"), QStringLiteral("Mês &Vencimento"));
    DateEdit_PeriodoInicial = new TDateEdit(painel, QStringLiteral("DateEdit_PeriodoInicial"));
    DateEdit_PeriodoFinal = new TDateEdit(painel, QStringLiteral("DateEdit_PeriodoFinal"));
    b_executa = new TSpeedButton(painel, QStringLiteral("b_executa"), QStringLiteral("Consulta"));
    auto *criterios = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{Edit1, Edit4, Edit2, b_cliente, L_Cliente, L_Mes, Edit_Mes,
                                                       DateEdit_PeriodoInicial, DateEdit_PeriodoFinal, b_executa})
        criterios->addWidget(w);
    f->addRow(criterios);
    Edit3 = new TEdit(painel, QStringLiteral("Edit3"));
    b_tipobaixa = new TSpeedButton(painel, QStringLiteral("b_tipobaixa"), QStringLiteral("..."));
    L_TipoBaixa = new TLabel(painel, QStringLiteral("L_TipoBaixa"));
    f->addRow(new TLabel(painel, QStringLiteral("L_Tipo"), QStringLiteral("T&ipo Baixa")), comBotao(Edit3, b_tipobaixa, L_TipoBaixa));
    DBGrid3 = new QTableWidget(painel);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setColumnCount(5);
    DBGrid3->setHorizontalHeaderLabels({QStringLiteral("Chave"), QStringLiteral("Espécie"), QStringLiteral("Título"),
                                        QStringLiteral("Vencimento"), QStringLiteral("Valor Aberto")});
    AjustaLarguraTitulos(DBGrid3);
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    f->addRow(DBGrid3);
    b_detalhes = new TSpeedButton(ToolBar1, QStringLiteral("b_detalhes"), QStringLiteral("&Detalhes"));
    b_detalhes->SetEnabled(false);
    b_detalhes->OnClick = Handler(this, &TF_Recebimento_Titulo::b_detalhesClick);
    b_baixar = new TSpeedButton(ToolBar1, QStringLiteral("b_baixar"), QStringLiteral("&Baixar"));
    b_baixar->SetEnabled(false);
    b_baixar->OnClick = Handler(this, &TF_Recebimento_Titulo::b_baixarClick);
    ClientLayout()->addWidget(PageControl1, 1);
    {
        auto *v = new QVBoxLayout(TabSheet2);
        auto *g = new QGridLayout;
        DateEdit_Inicial = new TDateEdit(TabSheet2, QStringLiteral("DateEdit_Inicial"));
        DateEdit_Final = new TDateEdit(TabSheet2, QStringLiteral("DateEdit_Final"));
        ComboTipoBaixa = new QComboBox(TabSheet2);
        ComboTipoBaixa->setObjectName(QStringLiteral("ComboTipoBaixa"));
        SpeedButton1 = new TSpeedButton(TabSheet2, QStringLiteral("SpeedButton1"), QStringLiteral("Consulta"));
        g->addWidget(new TLabel(TabSheet2, QStringLiteral("L_Periodo"), QStringLiteral("Período")), 0, 0);
        g->addWidget(DateEdit_Inicial, 0, 1);
        g->addWidget(DateEdit_Final, 0, 2);
        g->addWidget(new TLabel(TabSheet2, QStringLiteral("L_TipoBaixa2"), QStringLiteral("Tipo Baixa")), 2, 0);
        g->addWidget(ComboTipoBaixa, 2, 1);
        g->addWidget(SpeedButton1, 2, 2);
        v->addLayout(g);
        DBGrid1 = new QTableWidget(TabSheet2);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setColumnCount(6);
        DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Tipo"), QStringLiteral("Esp."),
                                            QStringLiteral("Documento"), QStringLiteral("Histórico"), QStringLiteral("Valor")});
        AjustaLarguraTitulos(DBGrid1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->addWidget(DBGrid1, 1);
        auto *h = new QHBoxLayout;
        b_cancelar = new TSpeedButton(TabSheet2, QStringLiteral("b_cancelar"), QStringLiteral("C&ancelar"));
        L_ValorTotal = new TLabel(TabSheet2, QStringLiteral("L_ValorTotal"));
        L_Quantidade = new TLabel(TabSheet2, QStringLiteral("L_Quantidade"));
        h->addWidget(b_cancelar);
        h->addWidget(new TLabel(TabSheet2, QStringLiteral("L_Valor"), QStringLiteral("Valor Total")));
        h->addWidget(L_ValorTotal);
        h->addWidget(new TLabel(TabSheet2, QStringLiteral("L_Qtde"), QStringLiteral("Quantidade")));
        h->addWidget(L_Quantidade);
        v->addLayout(h);
        v->addWidget(new TLabel(TabSheet2, QStringLiteral("L_Detalhes"), QStringLiteral("Detalhes do Movimento")));
        DBGrid2 = new QTableWidget(TabSheet2);
        DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
        DBGrid2->setColumnCount(8);
        DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Espécie"), QStringLiteral("Título"), QStringLiteral("Cliente"),
                                            QStringLiteral("Sacado"), QStringLiteral("Bruto"), QStringLiteral("Acrésc."),
                                            QStringLiteral("Desc."), QStringLiteral("Líquido")});
        AjustaLarguraTitulos(DBGrid2);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->addWidget(DBGrid2, 1);
        auto *h2 = new QHBoxLayout;
        SpeedButton2 = new TSpeedButton(TabSheet2, QStringLiteral("SpeedButton2"), QStringLiteral("Ca&ncelar"));
        b_modifica = new TSpeedButton(TabSheet2, QStringLiteral("b_modifica"), QStringLiteral("&Modifica"));
        B_Imprime = new TSpeedButton(TabSheet2, QStringLiteral("B_Imprime"), QStringLiteral("Im&prime"));
        B_Imprime->SetHint(QStringLiteral("Imprime os titulos"));
        for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton2, b_modifica, B_Imprime})
            h2->addWidget(w);
        v->addLayout(h2);
        for (TSpeedButton *b : {b_cancelar, SpeedButton2, b_modifica})
            b->SetEnabled(false);
        B_Imprime->SetVisible(false);
        SpeedButton1->OnClick = Handler(this, &TF_Recebimento_Titulo::SpeedButton1Click);
        b_cancelar->OnClick = Handler(this, &TF_Recebimento_Titulo::b_cancelarClick);
        SpeedButton2->OnClick = Handler(this, &TF_Recebimento_Titulo::SpeedButton2Click);
        b_modifica->OnClick = Handler(this, &TF_Recebimento_Titulo::b_modificaClick);
        B_Imprime->OnClick = Handler(this, &TF_Recebimento_Titulo::B_ImprimeClick);
        connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { Q_BaixaAfterScroll(); });
        connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { DBGrid1TitleClick(c); });
        connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { DBGrid2TitleClick(c); });
        connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
            if (b_modifica->Enabled() && b_modifica->isVisible())
                b_modificaClick(nullptr);
        });
        connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    }
    Edit1->OnExit = [this](TObject *) { Edit1Exit(); };
    Edit4->OnExit = [this](TObject *) { Edit4Exit(); };
    Edit2->OnExit = [this](TObject *) { Edit2Exit(); };
    Edit_Mes->OnExit = [this](TObject *) { b_executaClick(nullptr); };
    b_executa->OnClick = Handler(this, &TF_Recebimento_Titulo::b_executaClick);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    DataBase->OnEnter = [this](TObject *) { v_data_base = DataBase->Text(); };
    DataBase->OnExit = [this](TObject *) {
        if (DataBase->Text() != v_data_base)
            Reativa_Sql();
    };
    Edit_Local->OnExit = [this](TObject *) {
        L_Local->SetCaption(NomeEmpresa(Edit_Local->Text().trimmed().toLongLong()));
        Edit_Empresa->SetText(Edit_Local->Text().trimmed());
        L_Empresa->SetCaption(L_Local->Caption());
    };
    Edit_Empresa->OnExit = [this](TObject *) {
        const qint64 e = Edit_Empresa->Text().trimmed().toLongLong();
        L_Empresa->SetCaption(e == 0 ? QStringLiteral("<Todas>") : NomeEmpresa(e));
    };
    // Lookups (F3): companies the user may access, clients or representatives, settlement types.
    auto pesquisa = [this](TEdit *edit, TSpeedButton *b, std::function<QString()> sql, std::function<void()> saida) {
        edit->SetLookupButton(b);
        b->OnClick = [edit, sql, saida](TObject *) {
            if (!F_PesquisaGlobal5)
                F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
            const QVariant v = F_PesquisaGlobal5->Open(sql(), 2, 1, 1, pgWordSearch);
            if (v.isNull() || !v.isValid())
                return;
            edit->SetText(v.toString());
            saida();
        };
    };
    const QString empresas = QStringLiteral("SELECT razao_social AS \"Razão Social\", codigo_empresa AS \"Código\""
                                            " FROM erp_fis.empresa WHERE erp.permissao_empresa(codigo_empresa) = 1");
    pesquisa(Edit_Local, b_local, [empresas] { return empresas; }, [this] { Edit_Local->OnExit(Edit_Local); });
    pesquisa(Edit_Empresa, b_empresa, [empresas] { return empresas; }, [this] { Edit_Empresa->OnExit(Edit_Empresa); });
    pesquisa(Edit2, b_cliente, [this] {
        return ComboBox1->currentIndex() == int(Criterio::Cliente)
                   ? QStringLiteral("SELECT razao_social AS \"Razão Social\", codigo_cliente AS \"Código\","
                                    " nome_fantazia AS \"Fantasia\" FROM erp_fin.cliente")
                   : QStringLiteral("SELECT razao_social AS \"Razão Social\", codigo_representante AS \"Código\""
                                    " FROM erp_fin.representante");
    }, [this] { Edit2Exit(); });
    pesquisa(Edit3, b_tipobaixa, [] {
        return QStringLiteral("SELECT descricao AS \"Descrição\", codigo_tipo_baixa AS \"Código\","
                              " CASE tipo WHEN 'C' THEN 'Cheque Pré-Datado' WHEN 'B' THEN 'Banco' WHEN 'N' THEN 'Cancelamento'"
                              " WHEN 'D' THEN 'A Vista' WHEN 'F' THEN 'Desconto Folha' WHEN 'V' THEN 'Conversão' END AS \"Tipo\""
                              " FROM erp_fin.tipo_baixa WHERE tipo IN ('C', 'B', 'N', 'D', 'F', 'V') AND receber = 1"
                              " AND erp_fin.pkg_tipo_baixa__permissao_usuario(codigo_tipo_baixa) = 1");
    }, [this] { Edit3Exit(); });
    connect(DBGrid3->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { DBGrid3TitleClick(c); });
    connect(DBGrid3, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (i && i->column() == 0)
            PintaMarcados();
    });
    connect(DBGrid3, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (b_detalhes->Enabled())
            b_detalhesClick(nullptr);
    });
    ComboBox1Change();
    Edit3->OnExit = [this](TObject *) { Edit3Exit(); };
}

void TF_Recebimento_Titulo::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    PageControl1->SetActivePage(TabSheet1);
    if (devolucao)
        b_executaClick(nullptr);
}

void TF_Recebimento_Titulo::Edit1Exit()
{
    bool ok = false;
    const qint64 chave = Edit1->Text().trimmed().toLongLong(&ok);
    if (!ok || chave == 0)
        return;
    selecao.local = Edit_Local->Text().trimmed().toLongLong();
    selecao.empresa = Edit_Empresa->Text().trimmed().toLongLong();
    const QString erro = selecao.AdicionaPorChave(Banco(), chave);
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtError, {mbOK});
        Abort();
    }
    Edit1->SetText(QString());
    Reativa_Sql();
}

void TF_Recebimento_Titulo::ComboBox1Change()
{
    const auto c = Criterio(qMax(0, ComboBox1->currentIndex()));
    selecao.DefineCriterio(c);
    const bool chave = c == Criterio::Chave;
    const bool numero = c == Criterio::NumeroTitulo || c == Criterio::CodigoBarras;
    const bool pessoa = c == Criterio::Cliente || c == Criterio::Representante;
    const bool periodo = c == Criterio::Periodo;
    Edit1->SetVisible(chave);
    Edit4->SetVisible(numero);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit2, b_cliente, L_Cliente, L_Mes, Edit_Mes})
        w->setVisible(pessoa);
    DateEdit_PeriodoInicial->SetVisible(periodo);
    DateEdit_PeriodoFinal->SetVisible(periodo);
    b_executa->SetVisible(pessoa || periodo);
    for (TEdit *e : {Edit1, Edit4, Edit2})
        e->SetText(QString());
    L_Cliente->SetCaption(QString());
    DateEdit_PeriodoInicial->Clear();
    DateEdit_PeriodoFinal->Clear();
    m_pendentes.clear();
    DBGrid3->setRowCount(0);
    b_detalhes->SetEnabled(false);
}

void TF_Recebimento_Titulo::Edit4Exit()
{
    if (Edit4->Text().trimmed().isEmpty())
        return;
    selecao.local = Edit_Local->Text().trimmed().toLongLong();
    selecao.empresa = Edit_Empresa->Text().trimmed().toLongLong();
    const QString erro = selecao.AdicionaPorNumero(Banco(), Edit4->Text());
    if (!erro.isEmpty()) {
        Edit4->SetFocus();
        MessageDlg(erro, mtError, {mbOK});
        Abort();
    }
    Edit4->SetText(QString());
    Reativa_Sql();
}

void TF_Recebimento_Titulo::Edit2Exit()
{
    const qint64 codigo = Edit2->Text().trimmed().toLongLong();
    L_Cliente->SetCaption(Um(ComboBox1->currentIndex() == int(Criterio::Cliente)
                                 ? QStringLiteral("SELECT razao_social FROM erp_fin.cliente WHERE codigo_cliente = :V")
                                 : QStringLiteral("SELECT razao_social FROM erp_fin.representante WHERE codigo_representante = :V"),
                             codigo));
}

void TF_Recebimento_Titulo::b_executaClick(TObject *)
{
    Reativa_Sql();
    PageControl1->SetActivePage(TabSheet1);
}

void TF_Recebimento_Titulo::b_detalhesClick(TObject *)
{
    const int r = DBGrid3->currentRow();
    if (r < 0 || r >= DBGrid3->rowCount())
        return;
    const qint64 chave = DBGrid3->item(r, 0)->text().toLongLong();
    qint64 empresa = 0;
    for (const TituloPendente &t : m_pendentes)
        if (t.chave == chave)
            empresa = t.codigoEmpresa;
    // The title editor over the title, read-only; the list itself is never shown.
    F_Titulo_Receber_Novo = CreateForm<TF_Titulo_Receber_Novo>(Application);
    struct Libera {
        ~Libera()
        {
            if (F_Titulo_Receber_Novo)
                F_Titulo_Receber_Novo->Free();
        }
    } libera;
    TQuery *q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    q->Close();
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(chave);
    for (const char *p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q->ParamByName(QString::fromLatin1(p))->SetAsString(QStringLiteral("S"));
    q->Open();
    if (q->IsEmpty())
        return;  // not a title the user may see
    F_Titulo_Receber_Novo->Detalhe->ConsultaRegistro(q);
}

void TF_Recebimento_Titulo::Reativa_Sql()
{
    selecao.devolucao = devolucao;
    selecao.local = Edit_Local->Text().trimmed().toLongLong();
    selecao.empresa = Edit_Empresa->Text().trimmed().toLongLong();
    QString erro;
    const QList<qint64> chaves = selecao.Pendentes(Banco(), Edit2->Text().trimmed().toLongLong(),
                                                   Edit_Mes->Text().trimmed().toInt(),
                                                   DateTimeToQDate(DateEdit_PeriodoInicial->Date()),
                                                   DateTimeToQDate(DateEdit_PeriodoFinal->Date()), &erro);
    if (!erro.isEmpty() && !DateEdit_PeriodoInicial->IsEmpty() && !DateEdit_PeriodoFinal->IsEmpty()) {
        DBGrid3->setRowCount(0);
        m_pendentes.clear();
        b_detalhes->SetEnabled(false);
        DateEdit_PeriodoInicial->Clear();
        DateEdit_PeriodoInicial->SetFocus();
        MessageDlg(erro, mtError, {mbOK});
        Abort();
    }
    m_pendentes = CarregaPendentes(Banco(), chaves, DataBase->IsEmpty() ? QDate() : DateTimeToQDate(DataBase->Date()));
    MostraPendentes({});
}

void TF_Recebimento_Titulo::MostraPendentes(const QSet<qint64> &marcados)
{
    OrdenaPor(m_pendentes, ordemPendentes, [](const TituloPendente &t, int c) -> QVariant {
        switch (c) {
        case 0: return t.chave;
        case 1: return t.codigoEspecie;
        case 2: return t.numeroTitulo;
        case 3: return t.vencimento;
        default: return t.valorAberto;
        }
    });
    DBGrid3->setRowCount(0);
    for (const TituloPendente &t : m_pendentes) {
        if (t.valorAberto <= 0)
            continue;
        const int r = DBGrid3->rowCount();
        DBGrid3->insertRow(r);
        auto *chave = new QTableWidgetItem(QString::number(t.chave));
        chave->setFlags(chave->flags() | Qt::ItemIsUserCheckable);
        chave->setCheckState(marcados.contains(t.chave) ? Qt::Checked : Qt::Unchecked);
        DBGrid3->setItem(r, 0, chave);
        DBGrid3->setItem(r, 1, new QTableWidgetItem(t.codigoEspecie));
        DBGrid3->setItem(r, 2, new QTableWidgetItem(t.numeroTitulo));
        DBGrid3->setItem(r, 3, new QTableWidgetItem(t.vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        DBGrid3->setItem(r, 4, ItemValor(FormataValor(t.valorAberto)));
    }
    if (DBGrid3->rowCount() > 0 && DBGrid3->currentRow() < 0)
        DBGrid3->setCurrentCell(0, 0);
    b_detalhes->SetEnabled(DBGrid3->rowCount() > 0);
    PintaMarcados();
}

void TF_Recebimento_Titulo::PintaMarcados()
{
    const QSignalBlocker bloqueio(DBGrid3);
    const QPalette paleta = DBGrid3->palette();
    for (int r = 0; r < DBGrid3->rowCount(); ++r) {
        const bool marcado = DBGrid3->item(r, 0) && DBGrid3->item(r, 0)->checkState() == Qt::Checked;
        for (int c = 0; c < DBGrid3->columnCount(); ++c)
            if (QTableWidgetItem *i = DBGrid3->item(r, c)) {
                i->setForeground(marcado ? QBrush(Qt::white) : QBrush());
                i->setBackground(marcado ? paleta.brush(QPalette::Highlight) : QBrush());
            }
    }
}

void TF_Recebimento_Titulo::DBGrid3TitleClick(int coluna)
{
    QSet<qint64> marcados;
    for (const qint64 k : Marcados())
        marcados.insert(k);
    bool algum = false;
    for (int i = 0; i < DBGrid3->rowCount(); ++i)
        algum = algum || DBGrid3->item(i, 0)->checkState() == Qt::Checked;
    if (!algum)
        marcados.clear();  // the current row alone is not a mark
    const qint64 atual = DBGrid3->currentRow() >= 0 ? DBGrid3->item(DBGrid3->currentRow(), 0)->text().toLongLong() : 0;
    ordemPendentes = coluna;
    MostraPendentes(marcados);
    for (int i = 0; i < DBGrid3->rowCount(); ++i)
        if (DBGrid3->item(i, 0)->text().toLongLong() == atual)
            DBGrid3->setCurrentCell(i, 0);
}

void TF_Recebimento_Titulo::DBGrid1TitleClick(int coluna)
{
    ordemBaixas = coluna;
    MostraBaixas();
}

void TF_Recebimento_Titulo::DBGrid2TitleClick(int coluna)
{
    ordemDetalhes = coluna;
    MostraDetalhes();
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
    qint64 local = Edit_Local->Text().trimmed().toLongLong();
    if (devolucao) {
        // In return mode the collecting company is the current title's.
        const int r = DBGrid3->currentRow();
        local = r < 0 ? 0
                      : Um(QStringLiteral("SELECT codigo_empresa_local FROM erp_fin.titulo_receber"
                                          " WHERE sequencial_titulo_receber = :V"),
                           DBGrid3->item(r, 0)->text().toLongLong()).toLongLong();
    }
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
            InformaBaixaRealizada(Banco());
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

namespace {
QString Dinheiro(qint64 c) { return FormataValor(c); }
}  // namespace

const BaixaLiquidada *TF_Recebimento_Titulo::Atual() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < baixas.size() ? &baixas[r] : nullptr;
}

void TF_Recebimento_Titulo::PageControl1Change()
{
    if (PageControl1->ActivePage() != TabSheet2)
        return;
    if (!m_tiposAbertos) {
        // The settlement types the user may use, "<Todos>" first.
        ComboTipoBaixa->clear();
        ComboTipoBaixa->addItem(QStringLiteral("<Todos>"), 0);
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT codigo_tipo_baixa, descricao FROM erp_fin.tipo_baixa"
                                     " WHERE tipo IN ('C', 'B', 'N', 'D', 'F', 'V') AND receber = 1"
                                     " AND erp_fin.pkg_tipo_baixa__permissao_usuario(codigo_tipo_baixa) = 1"
                                     " ORDER BY codigo_tipo_baixa"));
        q.Open();
        for (; !q.Eof(); q.Next())
            ComboTipoBaixa->addItem(q.Fields.Fields(1)->AsString(), q.Fields.Fields(0)->AsInteger());
        ComboTipoBaixa->setCurrentIndex(0);
        m_tiposAbertos = true;
    }
    if (baixas.isEmpty() && DBGrid1->rowCount() == 0 && !DateEdit_Inicial->IsEmpty() && !DateEdit_Final->IsEmpty())
        SpeedButton1Click(nullptr);
}

void TF_Recebimento_Titulo::SpeedButton1Click(TObject *)
{
    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT cancelar_liquidacao FROM erp_rh.funcionario WHERE username = :U LIMIT 1"));
    p.ParamByName(QStringLiteral("U"))->SetAsString(UsuarioAtual().trimmed());
    p.Open();
    permite_cancelar = p.IsEmpty() ? 0 : p.Fields.Fields(0)->AsInteger();
    FiltroBaixas f;
    f.inicio = DateTimeToQDate(DateEdit_Inicial->Date());
    f.fim = DateTimeToQDate(DateEdit_Final->Date());
    f.empresa = Edit_Empresa->Text().trimmed().toLongLong();
    f.local = Edit_Local->Text().trimmed().toLongLong();
    f.codigoTipoBaixa = ComboTipoBaixa->currentIndex() >= 0 ? ComboTipoBaixa->currentData().toInt() : 0;
    baixas = ListaBaixas(Banco(), f);
    MostraBaixas();
}

void TF_Recebimento_Titulo::MostraBaixas()
{
    OrdenaPor(baixas, ordemBaixas, [](const BaixaLiquidada &b, int c) -> QVariant {
        switch (c) {
        case 0: return b.data;
        case 1: return b.codigoTipoBaixa;
        case 2: return b.especie;
        case 3: return b.documento;
        case 4: return b.historico;
        default: return b.valor;
        }
    });
    const QSignalBlocker bloqueio(DBGrid1);
    DBGrid1->setRowCount(int(baixas.size()));
    qint64 total = 0;
    for (int i = 0; i < baixas.size(); ++i) {
        const BaixaLiquidada &b = baixas[i];
        const QStringList c{b.data.toString(QStringLiteral("dd/MM/yyyy")), QString::number(b.codigoTipoBaixa), b.especie,
                            b.documento, b.historico, Dinheiro(b.valor)};
        for (int k = 0; k < c.size(); ++k)
            DBGrid1->setItem(i, k, k == 5 ? ItemValor(c[k]) : new QTableWidgetItem(c[k]));
        total += b.valor;
    }
    L_ValorTotal->SetCaption(Dinheiro(total));
    L_Quantidade->SetCaption(QString::number(baixas.size()));
    b_cancelar->SetEnabled(!baixas.isEmpty() && permite_cancelar == 1);
    b_modifica->SetEnabled(!baixas.isEmpty());
    if (!baixas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    Q_BaixaAfterScroll();
}

void TF_Recebimento_Titulo::MostraDetalhes()
{
    OrdenaPor(detalhes, ordemDetalhes, [](const TituloBaixado &t, int c) -> QVariant {
        switch (c) {
        case 0: return t.codigoEspecie;
        case 1: return t.numeroTitulo;
        case 2: return t.cliente;
        case 3: return t.sacado;
        case 4: return t.linha.valorBruto;
        case 5: return t.linha.acrescimo1 + t.linha.acrescimo2;
        case 6: return t.linha.desconto1 + t.linha.desconto2;
        default: return t.linha.valorLiquido;
        }
    });
    DBGrid2->setRowCount(int(detalhes.size()));
    for (int i = 0; i < detalhes.size(); ++i) {
        const TituloBaixado &t = detalhes[i];
        const QStringList c{t.codigoEspecie, t.numeroTitulo, QString::number(t.cliente), t.sacado, Dinheiro(t.linha.valorBruto),
                            Dinheiro(t.linha.acrescimo1 + t.linha.acrescimo2), Dinheiro(t.linha.desconto1 + t.linha.desconto2),
                            Dinheiro(t.linha.valorLiquido)};
        for (int k = 0; k < c.size(); ++k)
            DBGrid2->setItem(i, k, k >= 4 ? ItemValor(c[k]) : new QTableWidgetItem(c[k]));
    }
    if (!detalhes.isEmpty())
        DBGrid2->setCurrentCell(0, 0);
}

void TF_Recebimento_Titulo::Q_BaixaAfterScroll()
{
    const BaixaLiquidada *b = Atual();
    detalhes = b ? TitulosDaBaixa(Banco(), *b) : QList<TituloBaixado>{};
    MostraDetalhes();
    if (!b) {
        SpeedButton2->SetEnabled(false);
        B_Imprime->SetVisible(false);
        return;
    }
    const bool conversao = b->tipo() == BaixaLiquidada::Conversao;
    b_modifica->SetEnabled(!conversao);
    SpeedButton2->SetEnabled(b->tipo() == BaixaLiquidada::Banco && permite_cancelar == 1);
    B_Imprime->SetVisible(conversao);
}

void TF_Recebimento_Titulo::Falhou(const std::function<void()> &escrita)
{
    try {
        escrita();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        // Nothing was written (the unit was undone); the lists stay as they were.
        MessageDlg(e.Message(), mtError, {mbOK});
        Abort();
    }
}

void TF_Recebimento_Titulo::b_cancelarClick(TObject *)
{
    const BaixaLiquidada *b = Atual();
    if (!b || !b_cancelar->Enabled())
        return;
    if (MessageDlg(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const BaixaLiquidada alvo = *b;
    Falhou([&] { CancelaBaixa(Banco(), alvo); });
    Reativa_Sql();
    SpeedButton1Click(nullptr);
}

void TF_Recebimento_Titulo::SpeedButton2Click(TObject *)
{
    const BaixaLiquidada *b = Atual();
    const int linha = DBGrid2->currentRow();
    if (!b || !SpeedButton2->Enabled() || b->tipo() != BaixaLiquidada::Banco || linha < 0 || linha >= detalhes.size())
        return;
    const int atual = DBGrid1->currentRow();
    const qint64 movimento = b->movimento, titulo = detalhes[linha].titulo;
    bool apagado = false;
    Falhou([&] { apagado = RetiraTituloDaBaixa(Banco(), movimento, titulo); });
    // The list shows the movement's new amount, or loses the movement with its last title.
    SpeedButton1Click(nullptr);
    if (!apagado && atual < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(atual, 0);
    Reativa_Sql();
}

void TF_Recebimento_Titulo::b_modificaClick(TObject *)
{
    const BaixaLiquidada *b = Atual();
    const int linha = DBGrid2->currentRow();
    if (!b || !b_modifica->Enabled() || b->tipo() == BaixaLiquidada::Conversao || linha < 0 || linha >= detalhes.size())
        return;
    const BaixaLiquidada baixa = *b;
    const TituloBaixado titulo = detalhes[linha];
    auto *det = CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(Application);
    struct Libera {
        TF_Recebimento_Titulo_Banco_Detalhe *d;
        ~Libera() { d->Free(); }
    } libera{det};
    det->proposta = titulo.linha;
    det->empresaLocal = Edit_Local->Text().trimmed().toLongLong();
    det->somenteContas = true;
    if (det->ShowModal() != mrOk || !det->confirmado)
        return;
    Falhou([&] { CorrigeContas(Banco(), baixa, titulo, det->proposta, det->empresaLocal); });
    Q_BaixaAfterScroll();
}

void TF_Recebimento_Titulo::B_ImprimeClick(TObject *)
{
    const BaixaLiquidada *b = Atual();
    if (!b || b->tipo() != BaixaLiquidada::Conversao)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT sequencial_titulo_destino FROM erp_fin.item_conversao_receber"
                                 " WHERE sequencial_conversao = :CONV AND sequencial_titulo_destino IS NOT NULL"
                                 " ORDER BY sequencial_item_conversao"));
    q.ParamByName(QStringLiteral("CONV"))->SetAsLargeInt(b->recebimentoFatura);
    q.Open();
    QList<qint64> chaves;
    for (; !q.Eof(); q.Next())
        chaves << q.Fields.Fields(0)->AsLargeInt();
    ImprimeNotasPromissorias(Banco(), chaves);
}
