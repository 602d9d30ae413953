#include "U_Recebimento_Titulo_Cheque.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "UiTypes.h"
#include "U_ERP_Consultas.h"
#include "U_PesquisaGlobal5.h"
#include "U_Recebimento_Titulo_Banco_Detalhe.h"
#include "U_Recebimento_Titulo_Cheque_Detalhe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QTableWidget>

QPointer<TF_Recebimento_Titulo_Cheque> F_Recebimento_Titulo_Cheque;

using namespace receivables::baixa;

namespace {

TDatabase *Banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

void Erro(const QString &msg)
{
    MessageDlg(msg, mtError, {mbOK});
    Abort();
}

QString Valor(qint64 centavos) { return FormatFloat(QStringLiteral(",0.00"), double(centavos) / 100.0); }

QTableWidget *Grade(QWidget *pai, const QString &nome, const QStringList &colunas)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(nome);
    g->setColumnCount(int(colunas.size()));
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each column as wide as its title and, as its rows come, its texts.
    AjustaLarguraTitulos(g);
    return g;
}

// A row's cells; the amounts, from column `primeiroValor` on, right-aligned.
void Preenche(QTableWidget *g, int linha, const QStringList &valores, int primeiroValor)
{
    for (int c = 0; c < valores.size(); ++c) {
        auto *item = new QTableWidgetItem(valores[c]);
        if (c >= primeiroValor)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(linha, c, item);
    }
}

// The accounts a cheque may be deposited into (by number): active, and with the local-company
// rule, of the collecting company or a company it is a branch of.
const char *kContas =
    "SELECT c.numero_conta AS \"Conta\", c.nome AS \"Nome\", c.codigo_agencia AS \"Agência\", c.codigo_banco AS \"Banco\","
    " c.sequencial_conta_corrente, c.codigo_banco, c.codigo_agencia, b.nome AS nome_banco, a.nome AS nome_agencia"
    " FROM erp_fin.conta_corrente c"
    " LEFT JOIN erp_fin.banco b ON b.codigo_banco = c.codigo_banco"
    " LEFT JOIN erp_fin.agencia a ON a.codigo_banco = c.codigo_banco AND a.codigo_agencia = c.codigo_agencia"
    " WHERE c.ativa = 'S'"
    " AND (:LOCAL = 0 OR c.codigo_empresa = :EMPRESA OR c.codigo_empresa IN"
    "  (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA2))";

}  // namespace

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Recebimento_Titulo_Cheque"));
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    DBGrid1 = Grade(painel, QStringLiteral("DBGrid1"), {QStringLiteral("Espécie"), QStringLiteral("Título"), QStringLiteral("Valor"),
                                                        QStringLiteral("Acréscimos"), QStringLiteral("Descontos"), QStringLiteral("Líquido")});
    f->addRow(DBGrid1);
    b_modifica = new TSpeedButton(painel, QStringLiteral("b_modifica"), QStringLiteral("Modifica"));
    b_exclui = new TSpeedButton(painel, QStringLiteral("b_exclui"), QStringLiteral("Exclui"));
    L_Total = new TLabel(painel, QStringLiteral("L_Total"));
    auto *h1 = new QHBoxLayout;
    h1->addWidget(b_modifica);
    h1->addWidget(b_exclui);
    h1->addWidget(L_Total);
    f->addRow(h1);
    Edit3 = new TEdit(painel, QStringLiteral("Edit3"));
    b_conta = new TSpeedButton(painel, QStringLiteral("b_conta"), QStringLiteral("..."));
    L_Conta = new TLabel(painel, QStringLiteral("L_Conta"));
    auto *h2 = new QHBoxLayout;
    h2->addWidget(Edit3);
    h2->addWidget(b_conta);
    h2->addWidget(L_Conta);
    f->addRow(new TLabel(painel, QStringLiteral("Label1"), QStringLiteral("Conta")), h2);
    L_Banco = new TLabel(painel, QStringLiteral("L_Banco"));
    L_Agencia = new TLabel(painel, QStringLiteral("L_Agencia"));
    f->addRow(L_Banco, L_Agencia);
    DBGrid2 = Grade(painel, QStringLiteral("DBGrid2"), {QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"),
                                                        QStringLiteral("Cheque"), QStringLiteral("Sacado"), QStringLiteral("Valor")});
    f->addRow(DBGrid2);
    SpeedButton1 = new TSpeedButton(painel, QStringLiteral("SpeedButton1"), QStringLiteral("Adiciona"));
    SpeedButton2 = new TSpeedButton(painel, QStringLiteral("SpeedButton2"), QStringLiteral("Modifica"));
    SpeedButton3 = new TSpeedButton(painel, QStringLiteral("SpeedButton3"), QStringLiteral("Exclui"));
    lbTotalCheque = new TLabel(painel, QStringLiteral("lbTotalCheque"));
    auto *h3 = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton1, SpeedButton2, SpeedButton3, lbTotalCheque})
        h3->addWidget(w);
    f->addRow(h3);
    ClientLayout()->addWidget(painel, 1);

    F_Detalhe = CreateForm<TF_Recebimento_Titulo_Cheque_Detalhe>(this);
    b_modifica->OnClick = Handler(this, &TF_Recebimento_Titulo_Cheque::b_modificaClick);
    b_exclui->OnClick = Handler(this, &TF_Recebimento_Titulo_Cheque::b_excluiClick);
    SpeedButton1->OnClick = Handler(this, &TF_Recebimento_Titulo_Cheque::SpeedButton1Click);
    SpeedButton2->OnClick = Handler(this, &TF_Recebimento_Titulo_Cheque::SpeedButton2Click);
    SpeedButton3->OnClick = Handler(this, &TF_Recebimento_Titulo_Cheque::SpeedButton3Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { b_modificaClick(nullptr); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int, int) { SpeedButton2Click(nullptr); });
    Edit3->SetLookupButton(b_conta);
    b_conta->OnClick = [this](TObject *) {
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
        const bool local = RetornaConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
        const QVariant v = F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT \"Conta\", \"Nome\", \"Agência\", \"Banco\" FROM (%1) x").arg(QString::fromLatin1(kContas)),
            1, 2, 1, pgWordSearch, {},
            {{QStringLiteral("LOCAL"), local ? 1 : 0}, {QStringLiteral("EMPRESA"), empresaLocal},
             {QStringLiteral("EMPRESA2"), empresaLocal}});
        if (v.isNull() || !v.isValid())
            return;
        Edit3->SetText(v.toString());
        Edit3Exit(true);
    };
    Edit3->OnExit = [this](TObject *) { Edit3Exit(true); };
    OnShow = Handler(this, &TF_Recebimento_Titulo_Cheque::FormShow);
}

void TF_Recebimento_Titulo_Cheque::FormShow(TObject *)
{
    const bool novo = operacao_cheque == QLatin1String("N");
    SpeedButton1->SetEnabled(novo);
    SpeedButton3->SetEnabled(novo);
    b_exclui->SetEnabled(novo);
    TQuery t;
    t.SQL.SetText(QStringLiteral("SELECT c.numero_conta, t.permite_alterar_conta FROM erp_fin.tipo_baixa t"
                                 " LEFT JOIN erp_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente"
                                 " WHERE t.codigo_tipo_baixa = :TIPO"));
    t.ParamByName(QStringLiteral("TIPO"))->SetAsInteger(codigoTipoBaixa);
    t.Open();
    const bool altera = !t.IsEmpty() && t.FieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA"))->AsInteger() != 0;
    Edit3->SetReadOnly(!altera);
    Edit3->SetColor(altera ? clWindow : clBtnFace);
    b_conta->SetEnabled(altera);
    if (!t.IsEmpty())
        Edit3->SetText(t.FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString().trimmed());
    Edit3Exit(false);
    Mostra();
    AtualizaAdiciona();
    // The account's and the totals' texts may need a wider window than the empty screen did.
    CresceAoConteudo(this);
}

bool TF_Recebimento_Titulo_Cheque::Edit3Exit(bool avisa)
{
    const bool local = RetornaConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT * FROM (%1) x WHERE \"Conta\" = :NUMERO").arg(QString::fromLatin1(kContas)));
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(Edit3->Text().trimmed());
    q.ParamByName(QStringLiteral("LOCAL"))->SetAsInteger(local ? 1 : 0);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresaLocal);
    q.ParamByName(QStringLiteral("EMPRESA2"))->SetAsLargeInt(empresaLocal);
    q.Open();
    if (q.IsEmpty()) {
        seq_conta = 0;
        L_Conta->SetCaption(QString());
        L_Banco->SetCaption(QString());
        L_Agencia->SetCaption(QString());
        if (avisa) {
            Edit3->SetFocus();
            Erro(QStringLiteral("Número de Conta Corrente Inválido !"));
        }
        return false;
    }
    seq_conta = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt();
    L_Conta->SetCaption(q.FieldByName(QStringLiteral("NOME"))->AsString());
    L_Banco->SetCaption(q.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsString() + QStringLiteral(" - ")
                        + q.FieldByName(QStringLiteral("NOME_BANCO"))->AsString());
    L_Agencia->SetCaption(q.FieldByName(QStringLiteral("CODIGO_AGENCIA"))->AsString() + QStringLiteral(" - ")
                          + q.FieldByName(QStringLiteral("NOME_AGENCIA"))->AsString());
    return true;
}

void TF_Recebimento_Titulo_Cheque::Mostra()
{
    DBGrid1->setRowCount(int(propostas.size()));
    for (int i = 0; i < propostas.size(); ++i) {
        const Proposta &p = propostas[i];
        Preenche(DBGrid1, i, {titulos.value(i).codigoEspecie, titulos.value(i).numeroTitulo, Valor(p.valorBruto),
                              Valor(p.acrescimo1 + p.acrescimo2), Valor(p.desconto1 + p.desconto2), Valor(p.valorLiquido)},
                 2);
    }
    L_Total->SetCaption(Valor(TotalLiquido(propostas)));
    DBGrid2->setRowCount(int(cheques.size()));
    qint64 total = 0;
    for (int i = 0; i < cheques.size(); ++i) {
        const ChequeBaixa &c = cheques[i];
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT razao_social FROM erp_fin.cliente WHERE codigo_cliente = :C"));
        q.ParamByName(QStringLiteral("C"))->SetAsLargeInt(c.codigoCliente);
        q.Open();
        Preenche(DBGrid2, i, {c.codigoBanco, c.codigoAgencia, c.numeroConta, c.numeroCheque,
                              q.IsEmpty() ? QString() : q.Fields.Fields(0)->AsString(), Valor(c.valor)},
                 5);
        total += c.valor;
    }
    lbTotalCheque->SetCaption(Valor(total));
}

void TF_Recebimento_Titulo_Cheque::AtualizaAdiciona()
{
    SpeedButton1->SetEnabled(operacao_cheque == QLatin1String("N")
                             && PermiteNovoCheque(int(propostas.size()), int(cheques.size())));
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick(TObject *)
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= propostas.size())
        return;
    auto *d = CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    struct Libera {
        TF_Recebimento_Titulo_Banco_Detalhe *d;
        ~Libera() { d->Free(); }
    } libera{d};
    d->proposta = propostas[linha];
    d->empresaLocal = empresaLocal;
    if (d->ShowModal() == mrOk && d->confirmado) {
        propostas[linha] = d->proposta;
        Mostra();
    }
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick(TObject *)
{
    const int linha = DBGrid1->currentRow();
    if (!b_exclui->Enabled() || linha < 0 || linha >= propostas.size())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    propostas.removeAt(linha);
    if (linha < titulos.size())
        titulos.removeAt(linha);
    Mostra();
    AtualizaAdiciona();
}

bool TF_Recebimento_Titulo_Cheque::EditaCheque(int linha)
{
    auto *d = F_Detalhe;
    d->inserindo = linha < 0;
    d->recebimentos = int(propostas.size());
    d->v_total_cheques_inserido = int(cheques.size());
    d->somaLiquido = TotalLiquido(propostas);
    const int atual = qMax(0, DBGrid1->currentRow());
    d->codigoClienteAtual = titulos.value(atual).codigoCliente;
    d->codigoEmpenhoAtual = 0;
    if (linha >= 0) {
        d->cheque = cheques[linha];
    } else {
        // A new cheque: the deposit account must be valid; species from the company's parameters,
        // representative of the current title.
        if (!Edit3Exit(false)) {
            Edit3->SetFocus();
            Erro(QStringLiteral("Número de Conta Corrente Inválido !"));
        }
        ChequeBaixa c;
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT e.codigo_especie, e.descricao,"
            " (SELECT t.codigo_representante FROM erp_fin.titulo_receber t WHERE t.sequencial_titulo_receber = :TITULO)"
            "   AS codigo_representante,"
            " (SELECT t.codigo_empenho FROM erp_fin.titulo_receber t WHERE t.sequencial_titulo_receber = :TITULO2)"
            "   AS codigo_empenho"
            " FROM (SELECT 1) u"
            " LEFT JOIN erp_fin.parametros p ON p.codigo_empresa = :EMPRESA"
            " LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = p.sequencial_especie_cheque"));
        q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(propostas.value(atual).chave);
        q.ParamByName(QStringLiteral("TITULO2"))->SetAsLargeInt(propostas.value(atual).chave);
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(titulos.value(atual).codigoEmpresa);
        q.Open();
        c.codigoEspecie = q.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString().trimmed();
        c.descricaoEspecie = q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        c.codigoRepresentante = q.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt();
        d->codigoEmpenhoAtual = q.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsLargeInt();
        d->cheque = c;
    }
    const bool ok = d->ShowModal() == mrOk;
    if (d->recusado) {
        SpeedButton1->SetEnabled(false);
        return false;
    }
    if (!ok)
        return false;
    if (linha >= 0)
        cheques[linha] = d->cheque;
    else
        cheques << d->cheque;
    Mostra();
    AtualizaAdiciona();
    return d->novo;
}

void TF_Recebimento_Titulo_Cheque::SpeedButton1Click(TObject *)
{
    if (!SpeedButton1->Enabled())
        return;
    // "Novo" in the detail saves the cheque and starts another one.
    do {
        operacao = QStringLiteral("N");
        F_Detalhe->mostra_valor = cheques.isEmpty();
    } while (EditaCheque(-1));
}

void TF_Recebimento_Titulo_Cheque::SpeedButton2Click(TObject *)
{
    const int linha = DBGrid2->currentRow();
    if (linha < 0 || linha >= cheques.size())
        return;
    operacao = QStringLiteral("A");
    F_Detalhe->mostra_valor = false;
    if (EditaCheque(linha) && operacao_cheque == QLatin1String("N"))
        SpeedButton1Click(nullptr);
}

void TF_Recebimento_Titulo_Cheque::SpeedButton3Click(TObject *)
{
    const int linha = DBGrid2->currentRow();
    if (!SpeedButton3->Enabled() || linha < 0 || linha >= cheques.size())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    cheques.removeAt(linha);
    Mostra();
    AtualizaAdiciona();
}

void TF_Recebimento_Titulo_Cheque::B_OKClick(TObject *Sender)
{
    const QString recusa = ConfereTotaisCheque(propostas, cheques);
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtWarning, {mbOK});
        Abort();
    }
    if (!Edit3Exit(true))
        return;
    if (operacao_cheque == QLatin1String("N")) {
        DestinoCheques destino;
        destino.sequencialContaCorrente = seq_conta;
        destino.codigoEmpresa = empresaLocal;
        destino.codigoEmpresaLocal = empresaLocal;
        destino.data = data;
        try {
            recebimentosGravados = GravaBaixaCheque(Banco(), propostas, cheques, destino, empresaLocal);
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            // Nothing was written; the screen stays open with the receipts and cheques.
            for (ChequeBaixa &c : cheques)
                c.chave = 0;
            MessageDlg(e.Message(), mtError, {mbOK});
            Abort();
        }
        InformaBaixaRealizada(Banco());
    }
    if (executa)
        executa();
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}
