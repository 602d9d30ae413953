#include "U_Impressao_Cheque_Quintelo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_Cheque_Leiaute.h"
#include "U_ERP_Sessao.h"
#include "U_Impressao_Cheque_Adiciona_Quintelo.h"
#include "U_Impressao_Cheque_Modifica_Quintelo.h"
#include "U_Impressao_Cheque_Quintelo_Numero.h"
#include "U_PesquisaGlobal.h"
#include "U_Rel_Cheque_Emitido.h"
#include "U_Relatorio_Recibo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QVBoxLayout>

QPointer<TF_Impressao_Cheque_Quintelo> F_Impressao_Cheque_Quintelo;

using namespace cheques;

namespace {

// Frees a screen opened for the user when the scope that opened it ends (also on an error).
struct LiberaTela {
    TForm *f;
    ~LiberaTela() { f->Free(); }
};

int Inteiro(const TEdit *e)
{
    return e->Text().trimmed().toInt();
}

TEdit *CaixaInteira(QWidget *pai, const char *nome)
{
    auto *e = new TEdit(pai, QLatin1String(nome));
    e->setValidator(new QIntValidator(0, 999999999, e));
    return e;
}

// Runs a statement with named values; the first column of the first row (Null when none).
QVariant Executa(const QString &sql, const QList<std::pair<const char *, QVariant>> &valores, bool consulta)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : valores) {
        TParam *p = q.ParamByName(QLatin1String(nome));
        if (valor.typeId() == QMetaType::QString)
            p->SetAsString(valor.toString());
        else if (valor.typeId() == QMetaType::Int)
            p->SetAsInteger(valor.toInt());
        else
            p->SetAsLargeInt(valor.toLongLong());
    }
    if (!consulta) {
        q.ExecSQL();
        return {};
    }
    q.Open();
    return q.IsEmpty() || q.Fields.Count() == 0 ? QVariant() : q.Fields.Fields(0)->Value();
}

// The next cheque number of an account: its greatest number plus 1, compared as numbers ("10"
// comes after "9"); 1 for an account without numbered cheques.
qint64 ProximoNumeroCheque(qint64 conta)
{
    const QVariant maior = Executa(QStringLiteral(
        "SELECT max(CASE WHEN documento ~ '^[0-9]{1,9}$' THEN documento::integer END) AS documento"
        "  FROM erp_fin.movimento_bancario"
        " WHERE sequencial_conta_corrente = :conta AND codigo_especie_movimento = 'CHE' AND documento <> '-'"),
        {{"conta", conta}}, true);
    return maior.isNull() ? 1 : maior.toLongLong() + 1;
}

// What stops a run from numbering, checked under the account's row lock (taken here and held to
// the end of the caller's transaction, so two workstations never number one account at once):
// a cheque of the run numbered or removed by another workstation since it was listed, or a
// number of the run already given to another cheque of the account. An empty message when the
// run may go on.
struct Impedimento {
    QString mensagem;
    qint64 proximoNumero = 0;  // a number was taken: the next free one
};

Impedimento ImpedimentoNumeracao(qint64 conta, TQuery &cheques, qint64 inicial)
{
    Executa(QStringLiteral("SELECT sequencial_conta_corrente FROM erp_fin.conta_corrente"
                           " WHERE sequencial_conta_corrente = :conta FOR UPDATE"),
            {{"conta", conta}}, true);
    QList<qint64> daExecucao;
    for (cheques.First(); !cheques.Eof(); cheques.Next()) {
        const qint64 seq = cheques.FieldByName(QStringLiteral("sequencial_movimento_bancario"))->AsLargeInt();
        daExecucao << seq;
        const QVariant atual = Executa(QStringLiteral(
            "SELECT documento FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = :seq"),
            {{"seq", seq}}, true);
        const QString listado = cheques.FieldByName(QStringLiteral("documento"))->AsString();
        if (atual.isNull() || atual.toString() != listado) {
            const QString quem = QStringLiteral("%1 (R$ %2)").arg(
                cheques.FieldByName(QStringLiteral("nominal"))->AsString().trimmed(),
                FormatFloat(QStringLiteral("###,###,##0.00"), cheques.FieldByName(QStringLiteral("valor"))->AsFloat()));
            return {atual.isNull()
                ? QStringLiteral("O cheque de %1 foi excluído em outra estação. Nenhum cheque foi impresso; "
                                 "liste a conta novamente.").arg(quem)
                : QStringLiteral("O cheque de %1 já foi numerado em outra estação com o número %2. Nenhum cheque foi "
                                 "impresso; liste a conta novamente.").arg(quem, atual.toString()), 0};
        }
    }
    TQuery usados;
    usados.SQL.SetText(QStringLiteral(
        "SELECT sequencial_movimento_bancario, documento FROM erp_fin.movimento_bancario"
        " WHERE sequencial_conta_corrente = :conta AND codigo_especie_movimento = 'CHE'"
        "   AND documento ~ '^[0-9]{1,18}$' AND documento::numeric BETWEEN :inicial AND :final"
        " ORDER BY documento::numeric"));
    usados.ParamByName(QStringLiteral("conta"))->SetAsLargeInt(conta);
    usados.ParamByName(QStringLiteral("inicial"))->SetAsLargeInt(inicial);
    usados.ParamByName(QStringLiteral("final"))->SetAsLargeInt(inicial + daExecucao.size() - 1);
    usados.Open();
    for (usados.First(); !usados.Eof(); usados.Next())
        if (!daExecucao.contains(usados.FieldByName(QStringLiteral("sequencial_movimento_bancario"))->AsLargeInt())) {
            const qint64 proximo = ProximoNumeroCheque(conta);
            return {QStringLiteral("O cheque número %1 desta conta já foi emitido (em outra estação, enquanto esta tela "
                                   "estava aberta). Nenhum cheque foi impresso. A numeração inicial passou para %2: "
                                   "confira o talão e imprima novamente.")
                        .arg(usados.FieldByName(QStringLiteral("documento"))->AsString())
                        .arg(proximo),
                    proximo};
        }
    return {};
}

const char *const kLista =
    "SELECT documento, nominal, valor, sequencial_movimento_bancario, sequencial_conta_corrente, imprime, recibo, data"
    "  FROM erp_fin.work_cheque ORDER BY documento, sequencial_movimento_bancario";

}  // namespace

TF_Impressao_Cheque_Quintelo::TF_Impressao_Cheque_Quintelo(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Impressao_Cheque_Quintelo"));
    SetCaption(QStringLiteral("Impressão dos Cheques"));

    // The printer as the screen keeps it: Epson through the print manager, port LPT1 when the
    // manager is not used, accents in the printer's code page, 10 cpi, no preview.
    RDprint1.Impressora = TImpressora::Epson;
    RDprint1.UsaGerenciadorImpr = true;
    RDprint1.PortaComunicacao = QStringLiteral("LPT1");
    RDprint1.Acentuacao = TAcentuacao::Transliterate;
    RDprint1.FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    RDprint1.OpcoesPreview.Preview = false;
    RDprint1.TitulodoRelatorio = QStringLiteral("Cheques");

    auto botao = [&](const char *nome, const char *titulo, const char *dica) {
        auto *b = new TSpeedButton(ToolBar1, QLatin1String(nome), QString::fromUtf8(titulo));
        if (dica)
            b->SetHint(QString::fromUtf8(dica));
        return b;
    };
    B_Print = botao("B_Print", "&Cheque", "Imprime cheques");
    b_verso = botao("b_verso", "&Verso", nullptr);
    SpeedButton1 = botao("SpeedButton1", "Cóp&ia ", "Imprime cópia de cheque");
    b_relacao = botao("b_relacao", "&Relação", nullptr);
    SpeedButton2 = botao("SpeedButton2", "Reci&bo", "Imprime recibo");
    b_adiciona = botao("b_adiciona", "&Adiciona", nullptr);
    b_modifica = botao("b_modifica", "&Modifica", nullptr);
    b_exclui = botao("b_exclui", "&Exclui", nullptr);
    B_selecionar = botao("B_selecionar", "Selecio&nar Todos", nullptr);

    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *g = new QGridLayout(painel);
    AdrockSpinEdit1 = CaixaInteira(painel, "AdrockSpinEdit1");
    Edit2 = new TEdit(painel, QStringLiteral("Edit2"));
    b_conta = new TSpeedButton(painel, QStringLiteral("b_conta"), QStringLiteral("..."));
    Edit1 = new TEdit(painel, QStringLiteral("Edit1"));
    Edit3 = new TEdit(painel, QStringLiteral("Edit3"));
    SpeedButton3 = new TSpeedButton(painel, QStringLiteral("SpeedButton3"), QStringLiteral("..."));
    AdrockSpinEdit2 = CaixaInteira(painel, "AdrockSpinEdit2");
    Edit4 = new TEdit(painel, QStringLiteral("Edit4"));
    SpeedButton4 = new TSpeedButton(painel, QStringLiteral("SpeedButton4"), QStringLiteral("..."));
    b_executa = new TSpeedButton(painel, QStringLiteral("b_executa"), QStringLiteral("Executa"));
    b_executa->SetHint(QStringLiteral("Executa a consulta"));
    for (TEdit *e : {Edit2, Edit3, Edit4}) {
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    int linha = 0;
    auto linhaCaixa = [&](const char *rotulo, TEdit *caixa, TEdit *nome, TSpeedButton *pesquisa) {
        g->addWidget(new TLabel(painel, QString(), QString::fromUtf8(rotulo)), linha, 0);
        g->addWidget(caixa, linha, 1);
        g->addWidget(pesquisa, linha, 2);
        g->addWidget(nome, linha, 3);
        ++linha;
    };
    linhaCaixa("Banco", AdrockSpinEdit1, Edit2, b_conta);
    linhaCaixa("Agência", Edit1, Edit3, SpeedButton3);
    linhaCaixa("Conta", AdrockSpinEdit2, Edit4, SpeedButton4);
    g->addWidget(b_executa, linha - 1, 4);
    GroupBox1 = new TGroupBox(painel, QStringLiteral("GroupBox1"), QStringLiteral("Numeração de Cheques"));
    auto *gn = new QHBoxLayout(GroupBox1);
    AdrockSpinEdit3 = CaixaInteira(GroupBox1, "AdrockSpinEdit3");
    AdrockSpinEdit4 = CaixaInteira(GroupBox1, "AdrockSpinEdit4");
    AdrockSpinEdit3->SetText(QStringLiteral("0"));
    AdrockSpinEdit4->SetText(QStringLiteral("999999"));
    gn->addWidget(new TLabel(GroupBox1, QString(), QStringLiteral("Inicial")));
    gn->addWidget(AdrockSpinEdit3);
    gn->addWidget(new TLabel(GroupBox1, QString(), QStringLiteral("Final")));
    gn->addWidget(AdrockSpinEdit4);
    g->addWidget(GroupBox1, linha++, 0, 1, 5);

    TB_Work_Cheque = new TQuery(QStringLiteral("TB_Work_Cheque"));
    TB_Work_Cheque->SQL.SetText(QString::fromLatin1(kLista));
    Upd_Work_Cheque = new TUpdateSQL;
    Upd_Work_Cheque->ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fin.work_cheque SET documento = :documento, nominal = :nominal, imprime = :imprime"
        " WHERE sequencial_movimento_bancario = :old_sequencial_movimento_bancario"));
    Upd_Work_Cheque->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.work_cheque WHERE sequencial_movimento_bancario = :old_sequencial_movimento_bancario"));
    TB_Work_Cheque->SetUpdateObject(Upd_Work_Cheque);
    TB_Work_Cheque->AfterOpen = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("DOCUMENTO"))->SetDisplayLabel(QStringLiteral("Nº"));
        d->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    DS_Work_Cheque = new TDataSource(TB_Work_Cheque);
    DS_Work_Cheque->AutoEdit = false;
    DBGrid1 = new TDBGrid(painel, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Work_Cheque);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect,
                         dgAlwaysShowSelection, dgMultiSelect});
    DBGrid1->AddColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"));
    DBGrid1->AddColumn(QStringLiteral("NOMINAL"), QStringLiteral("Nominal"));
    DBGrid1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
    g->addWidget(DBGrid1, linha++, 0, 1, 5);
    g->setRowStretch(linha - 1, 1);

    Q_Total = new TQuery(QStringLiteral("Q_Total"));
    Q_Total->SQL.SetText(QStringLiteral(
        "SELECT sum(valor) AS total FROM erp_fin.work_cheque WHERE imprime = 1 AND sequencial_conta_corrente = :conta"));
    Q_Total->AfterOpen = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("TOTAL"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    DS_Total = new TDataSource(Q_Total);
    DBEdit1 = new TDBEdit(painel, QStringLiteral("DBEdit1"));
    DBEdit1->SetDataSource(DS_Total);
    DBEdit1->SetDataField(QStringLiteral("TOTAL"));
    DBEdit1->SetReadOnly(true);
    g->addWidget(new TLabel(painel, QString(), QStringLiteral("Valor Total")), linha, 3);
    g->addWidget(DBEdit1, linha, 4);
    ClientLayout()->addWidget(painel, 1);

    AdrockSpinEdit1->OnExit = Handler(this, &TF_Impressao_Cheque_Quintelo::AdrockSpinEdit1Exit);
    Edit1->OnExit = Handler(this, &TF_Impressao_Cheque_Quintelo::Edit1Exit);
    AdrockSpinEdit2->OnExit = Handler(this, &TF_Impressao_Cheque_Quintelo::AdrockSpinEdit2Exit);
    b_executa->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::b_executaClick);
    b_adiciona->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::b_adicionaClick);
    b_modifica->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::b_modificaClick);
    DBGrid1->OnDblClick = Handler(this, &TF_Impressao_Cheque_Quintelo::DBGrid1DblClick);
    b_exclui->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::b_excluiClick);
    B_selecionar->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::B_selecionarClick);
    b_conta->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::b_contaClick);
    SpeedButton3->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::SpeedButton3Click);
    SpeedButton4->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::SpeedButton4Click);
    B_Print->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::B_PrintClick);
    b_verso->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::b_versoClick);
    SpeedButton1->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::SpeedButton1Click);
    b_relacao->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::b_relacaoClick);
    SpeedButton2->OnClick = Handler(this, &TF_Impressao_Cheque_Quintelo::SpeedButton2Click);
}

TF_Impressao_Cheque_Quintelo::~TF_Impressao_Cheque_Quintelo()
{
    DS_Work_Cheque->SetDataSet(nullptr);
    DS_Total->SetDataSet(nullptr);
    delete TB_Work_Cheque;
    delete Upd_Work_Cheque;
    delete Q_Total;
}

int TF_Impressao_Cheque_Quintelo::Banco() const { return Inteiro(AdrockSpinEdit1); }
int TF_Impressao_Cheque_Quintelo::NumeroInicial() const { return Inteiro(AdrockSpinEdit3); }
int TF_Impressao_Cheque_Quintelo::NumeroFinal() const { return Inteiro(AdrockSpinEdit4); }

void TF_Impressao_Cheque_Quintelo::FormCreate(TObject *Sender)
{
    TF_Single_Form::FormCreate(Sender);
    AtualizaBotoes();
    // The session's list starts afresh with every cheque that has no number yet.
    TTransactionScope tx(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    Executa(QStringLiteral("DELETE FROM erp_fin.work_cheque"), {}, false);
    Executa(QStringLiteral(
                "INSERT INTO erp_fin.work_cheque (sequencial_movimento_bancario, sequencial_conta_corrente, documento,"
                " nominal, valor, imprime, recibo, data)"
                " SELECT sequencial_movimento_bancario, sequencial_conta_corrente, documento, nominal, valor, 1,"
                " imprime_recibo, data FROM erp_fin.movimento_bancario"
                " WHERE codigo_especie_movimento = 'CHE' AND documento = '-'"),
            {}, false);
    tx.Commit();
    TB_Work_Cheque->SetFiltered(false);
    F_Impressao_Cheque_Modifica_Quintelo = CreateForm<TF_Impressao_Cheque_Modifica_Quintelo>(this, DS_Work_Cheque);
}

void TF_Impressao_Cheque_Quintelo::FormDestroy(TObject *Sender)
{
    TF_Single_Form::FormDestroy(Sender);
    TB_Work_Cheque->Close();
    Executa(QStringLiteral("DELETE FROM erp_fin.work_cheque"), {}, false);
    if (F_Impressao_Cheque_Modifica_Quintelo) {
        F_Impressao_Cheque_Modifica_Quintelo->Free();
        F_Impressao_Cheque_Modifica_Quintelo = nullptr;
    }
}

// ---- the list -----------------------------------------------------------------------------------

void TF_Impressao_Cheque_Quintelo::AbreLista()
{
    TB_Work_Cheque->Close();
    TB_Work_Cheque->SetFilter(QStringLiteral("(imprime = 1) and (sequencial_conta_corrente = %1)").arg(seq_conta));
    TB_Work_Cheque->SetFiltered(true);
    TB_Work_Cheque->Open();
}

void TF_Impressao_Cheque_Quintelo::AtualizaBotoes()
{
    const bool temLinha = TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty();
    for (TSpeedButton *b : {B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2, b_verso, b_relacao, B_selecionar})
        b->SetEnabled(temLinha);
}

void TF_Impressao_Cheque_Quintelo::AtualizaTotal()
{
    Q_Total->Close();
    Q_Total->ParamByName(QStringLiteral("conta"))->SetAsLargeInt(seq_conta);
    Q_Total->Open();
}

void TF_Impressao_Cheque_Quintelo::AtualizaLista()
{
    AbreLista();
    // A fresh list has nothing chosen for the receipts; the current row is not a choice.
    if (DBGrid1->selectionModel())
        DBGrid1->selectionModel()->clearSelection();
    AtualizaBotoes();
    AtualizaTotal();
}

// ---- bank, agency, account ------------------------------------------------------------------

void TF_Impressao_Cheque_Quintelo::AdrockSpinEdit1Exit(TObject *)
{
    AdrockSpinEdit3->SetText(QStringLiteral("0"));
    AdrockSpinEdit4->SetText(QStringLiteral("999999"));
    if (Banco() == 0)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT nome, codigo_banco, sequencial_conta_corrente FROM erp_fin.banco WHERE codigo_banco = :banco"));
    q.ParamByName(QStringLiteral("banco"))->SetAsInteger(Banco());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Banco Inexistente !"), mtError, {mbOK});
        AdrockSpinEdit1->SetFocus();
        Abort();
    }
    Edit2->SetText(q.FieldByName(QStringLiteral("nome"))->AsString());
    Edit1->Clear();
    Edit3->Clear();
    AdrockSpinEdit2->Clear();
    Edit4->Clear();
    AgenciaAtual.clear();
    seq_conta = 0;

    TQuery padrao;
    padrao.SQL.SetText(QStringLiteral(
        "SELECT a.codigo_agencia, c.numero_conta FROM erp_fin.conta_corrente c"
        "  JOIN erp_fin.agencia a ON a.codigo_banco = c.codigo_banco AND a.codigo_agencia = c.codigo_agencia"
        " WHERE c.sequencial_conta_corrente = :conta AND c.codigo_banco = :banco"));
    padrao.ParamByName(QStringLiteral("conta"))->SetAsLargeInt(q.FieldByName(QStringLiteral("sequencial_conta_corrente"))->AsLargeInt());
    padrao.ParamByName(QStringLiteral("banco"))->SetAsInteger(Banco());
    padrao.Open();
    if (!padrao.IsEmpty()) {
        Edit1->SetText(padrao.FieldByName(QStringLiteral("codigo_agencia"))->AsString());
        Edit1Exit(Edit1);
        AdrockSpinEdit2->SetText(padrao.FieldByName(QStringLiteral("numero_conta"))->AsString().trimmed());
        AdrockSpinEdit2Exit(AdrockSpinEdit2);
    }
}

void TF_Impressao_Cheque_Quintelo::Edit1Exit(TObject *)
{
    AgenciaAtual.clear();
    const QString agencia = Edit1->Text().trimmed();
    if (agencia.isEmpty())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT nome, codigo_agencia FROM erp_fin.agencia WHERE codigo_banco = :banco AND codigo_agencia = :agencia"));
    q.ParamByName(QStringLiteral("banco"))->SetAsInteger(Banco());
    q.ParamByName(QStringLiteral("agencia"))->SetAsString(agencia);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Agência Inexistente !"), mtError, {mbOK});
        Edit1->SetFocus();
        Abort();
    }
    AgenciaAtual = agencia;
    Edit3->SetText(q.FieldByName(QStringLiteral("nome"))->AsString());
}

void TF_Impressao_Cheque_Quintelo::AdrockSpinEdit2Exit(TObject *)
{
    seq_conta = 0;
    if (Inteiro(AdrockSpinEdit2) == 0)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT nome, descricao, sequencial_conta_corrente FROM erp_fin.conta_corrente"
        " WHERE codigo_banco = :banco AND codigo_agencia = :agencia"
        "   AND ltrim(numero_conta, '0') = ltrim(:numero, '0')"));
    q.ParamByName(QStringLiteral("banco"))->SetAsInteger(Banco());
    q.ParamByName(QStringLiteral("agencia"))->SetAsString(AgenciaAtual);
    q.ParamByName(QStringLiteral("numero"))->SetAsString(QString::number(Inteiro(AdrockSpinEdit2)));
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Conta Inexistente !"), mtError, {mbOK});
        AdrockSpinEdit2->SetFocus();
        Abort();
    }
    const QString nome = q.FieldByName(QStringLiteral("nome"))->AsString();
    Edit4->SetText(nome.isEmpty() ? q.FieldByName(QStringLiteral("descricao"))->AsString() : nome);
    seq_conta = q.FieldByName(QStringLiteral("sequencial_conta_corrente"))->AsLargeInt();

    if (NumeroInicial() == 0)
        AdrockSpinEdit3->SetText(QString::number(ProximoNumeroCheque(seq_conta)));
}

void TF_Impressao_Cheque_Quintelo::b_executaClick(TObject *)
{
    AdrockSpinEdit2Exit(AdrockSpinEdit2);
    AtualizaLista();
}

void TF_Impressao_Cheque_Quintelo::b_adicionaClick(TObject *)
{
    DBGrid1->SetFocus();
    AbreLista();
    auto *d = CreateForm<TF_Impressao_Cheque_Adiciona_Quintelo>(Application, this);
    const LiberaTela libera{d};
    d->ShowModal();
    AtualizaLista();
}

void TF_Impressao_Cheque_Quintelo::b_modificaClick(TObject *)
{
    DBGrid1->SetFocus();
    if (TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty())
        F_Impressao_Cheque_Modifica_Quintelo->AlteraRegistro(TB_Work_Cheque);
    AtualizaTotal();
}

void TF_Impressao_Cheque_Quintelo::DBGrid1DblClick(TObject *Sender)
{
    if (b_modifica->Enabled())
        b_modificaClick(Sender);
}

void TF_Impressao_Cheque_Quintelo::b_excluiClick(TObject *)
{
    DBGrid1->SetFocus();
    if (MessageDlg(QStringLiteral("Deseja excluir o registro ?"), mtConfirmation, {mbYes, mbNo}) == mrYes
        && TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty())
        TB_Work_Cheque->Delete();
    AtualizaBotoes();
    AtualizaTotal();
}

void TF_Impressao_Cheque_Quintelo::B_selecionarClick(TObject *)
{
    DBGrid1->selectAll();
}

QList<qint64> TF_Impressao_Cheque_Quintelo::ChequesSelecionados() const
{
    QList<int> linhas;
    if (DBGrid1->selectionModel())
        for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
            linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    QList<qint64> chaves;
    for (int r : linhas)
        chaves << DBGrid1->ValueAt(r, QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).toLongLong();
    return chaves;
}

// ---- lookups --------------------------------------------------------------------------------

namespace {

QVariant Pesquisa(const QString &sql, const QList<std::pair<const char *, QVariant>> &valores)
{
    if (!F_PesquisaGlobal)
        CriaPesquisasGlobais();
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL.SetText(sql);
    for (const auto &[nome, valor] : valores) {
        if (valor.typeId() == QMetaType::QString)
            q->ParamByName(QLatin1String(nome))->SetAsString(valor.toString());
        else
            q->ParamByName(QLatin1String(nome))->SetAsLargeInt(valor.toLongLong());
    }
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

// The lookup of `sql`; the row chosen goes into the field (`apara`: without its surrounding
// blanks). False when the lookup was closed without a choice.
template <class Campo>
bool Escolhe(Campo *campo, const QString &sql, const QList<std::pair<const char *, QVariant>> &valores, bool apara = false)
{
    const QVariant r = Pesquisa(sql, valores);
    if (r.isNull())
        return false;
    campo->SetText(apara ? r.toString().trimmed() : r.toString());
    return true;
}

}  // namespace

void TF_Impressao_Cheque_Quintelo::b_contaClick(TObject *)
{
    AdrockSpinEdit1->SetFocus();
    const QString sql = QStringLiteral(
        "SELECT codigo_banco AS \"Código\", nome AS \"Nome do Banco\" FROM erp_fin.banco"
        " WHERE upper(nome) LIKE :WordSearch ORDER BY codigo_banco");
    if (Escolhe(AdrockSpinEdit1, sql, {}))
        AdrockSpinEdit1Exit(AdrockSpinEdit1);
}

void TF_Impressao_Cheque_Quintelo::SpeedButton3Click(TObject *)
{
    Edit1->SetFocus();
    const QString sql = QStringLiteral(
        "SELECT codigo_agencia AS \"Código\", nome AS \"Nome\" FROM erp_fin.agencia"
        " WHERE codigo_banco = :banco AND upper(nome) LIKE :WordSearch ORDER BY codigo_agencia");
    if (Escolhe(Edit1, sql, {{"banco", Banco()}}))
        Edit1Exit(Edit1);
}

void TF_Impressao_Cheque_Quintelo::SpeedButton4Click(TObject *)
{
    AdrockSpinEdit2->SetFocus();
    const QString sql = QStringLiteral(
        "SELECT numero_conta AS \"Nro. da Conta\", coalesce(nome, descricao) AS \"Nome\" FROM erp_fin.conta_corrente"
        " WHERE codigo_banco = :banco AND codigo_agencia = :agencia AND codigo_empresa = :empresa"
        "   AND upper(coalesce(nome, descricao)) LIKE :WordSearch ORDER BY numero_conta");
    if (Escolhe(AdrockSpinEdit2, sql, {{"banco", Banco()}, {"agencia", AgenciaAtual}, {"empresa", EmpresaAtual().toLongLong()}}, true))
        AdrockSpinEdit2Exit(AdrockSpinEdit2);
}

// ---- the print run --------------------------------------------------------------------------

QList<qint64> TF_Impressao_Cheque_Quintelo::ChequesDaFaixa()
{
    TQuery q(QStringLiteral("Q_Cheque"));
    q.SQL.SetText(QStringLiteral(
        "SELECT documento, nominal, data, valor, sequencial_movimento_bancario FROM erp_fin.work_cheque"
        " WHERE imprime = 1 AND sequencial_conta_corrente = :conta"
        " ORDER BY documento, nominal, sequencial_movimento_bancario LIMIT :qtde"));
    q.ParamByName(QStringLiteral("conta"))->SetAsLargeInt(seq_conta);
    q.ParamByName(QStringLiteral("qtde"))->SetAsInteger(qMax(0, NumeroFinal() - NumeroInicial() + 1));
    q.Open();
    QList<qint64> r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("sequencial_movimento_bancario"))->AsLargeInt();
    return r;
}

void TF_Impressao_Cheque_Quintelo::B_PrintClick(TObject *)
{
    const int inicial = NumeroInicial();
    const int final = NumeroFinal();
    if (inicial == 0 || final == 0) {
        MessageDlg(QStringLiteral("Número inicial e/ou final não pode ser ZERO !"), mtError, {mbOK});
        AdrockSpinEdit3->SetFocus();
        return;
    }
    if (inicial > final) {
        MessageDlg(QStringLiteral("Número inicial não pode ser maior que o final !"), mtError, {mbOK});
        AdrockSpinEdit3->SetFocus();
        return;
    }
    clausula_in_movimento.clear();
    if (MessageDlg(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        clausula_in_movimento = Imprime_Cheque();
    AbreLista();

    if (MessageDlg(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), mtConfirmation, {mbYes, mbNo}) == mrYes
        && !TB_Work_Cheque->IsEmpty())
        Impressao_Verso();
    if (MessageDlg(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), mtConfirmation, {mbYes, mbNo}) == mrYes
        && !TB_Work_Cheque->IsEmpty())
        SpeedButton1Click(SpeedButton1);
    if (MessageDlg(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        RelacaoCheques(clausula_in_movimento);

    // The run's cheques leave the list.
    for (qint64 chave : std::as_const(clausula_in_movimento))
        Executa(QStringLiteral("UPDATE erp_fin.work_cheque SET imprime = 0 WHERE sequencial_movimento_bancario = :seq"),
                {{"seq", chave}}, false);
    AtualizaLista();
}

QList<qint64> TF_Impressao_Cheque_Quintelo::Imprime_Cheque()
{
    const std::optional<LeiauteCheque> leiaute = LeLeiauteCheque(Banco());
    if (!leiaute) {
        MessageDlg(QStringLiteral("Banco Inexistente !"), mtError, {mbOK});
        return {};
    }
    const LeiauteCheque &l = *leiaute;

    TQuery q(QStringLiteral("Q_Cheque"));
    q.SQL.SetText(QStringLiteral(
        "SELECT documento, nominal, data, valor, sequencial_movimento_bancario FROM erp_fin.work_cheque"
        " WHERE imprime = 1 AND sequencial_conta_corrente = :conta"
        " ORDER BY documento, nominal, sequencial_movimento_bancario LIMIT :qtde"));
    q.ParamByName(QStringLiteral("conta"))->SetAsLargeInt(seq_conta);
    q.ParamByName(QStringLiteral("qtde"))->SetAsInteger(NumeroFinal() - NumeroInicial() + 1);
    q.Open();
    if (q.IsEmpty())
        return {};

    // Whether the company of the movement prints the value again before its words.
    auto repeteValor = [](qint64 seq) {
        const QVariant repete = Executa(QStringLiteral(
            "SELECT p.imprimir_valor_extenso FROM erp_fin.parametros p"
            "  JOIN erp_fin.movimento_bancario m ON m.codigo_empresa = p.codigo_empresa"
            " WHERE m.sequencial_movimento_bancario = :seq"), {{"seq", seq}}, true);
        return !repete.isNull() && repete.toInt() != 0;
    };

    // A cheque whose amount in words would be cut is void: none of the run is printed.
    for (q.First(); !q.Eof(); q.Next()) {
        const double valor = q.FieldByName(QStringLiteral("valor"))->AsFloat();
        const qint64 seq = q.FieldByName(QStringLiteral("sequencial_movimento_bancario"))->AsLargeInt();
        if (!ExtensoCabeNoCheque(ExtensoMaiusculo(valor), FormatFloat(QStringLiteral("###,###,##0.00"), valor),
                                 repeteValor(seq))) {
            MessageDlg(MensagemExtensoNaoCabe(q.FieldByName(QStringLiteral("nominal"))->AsString(), valor), mtError, {mbOK});
            Abort();
        }
    }

    const QString cidade = Executa(QStringLiteral("SELECT cidade FROM erp_fis.empresa WHERE codigo_empresa = :empresa"),
                                   {{"empresa", EmpresaAtual().toLongLong()}}, true)
                               .toString();

    // The numbers reach the movements and the list only with a job the printer took.
    TTransactionScope tx(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    // The numbers are given under the account's lock, checked against what other workstations
    // printed since this one listed the account and proposed its first number.
    const Impedimento impedimento = ImpedimentoNumeracao(seq_conta, q, NumeroInicial());
    if (!impedimento.mensagem.isEmpty()) {
        tx.Rollback();  // the lock is not held while the message waits
        const qint64 faixa = qint64(NumeroFinal()) - NumeroInicial();
        MessageDlg(impedimento.mensagem, mtError, {mbOK});
        if (impedimento.proximoNumero > 0) {
            AdrockSpinEdit3->SetText(QString::number(impedimento.proximoNumero));
            AdrockSpinEdit4->SetText(QString::number(std::min<qint64>(impedimento.proximoNumero + faixa, 999999999)));
        }
        Abort();
    }
    // The run's cheques give up the numbers they had (a reprint) before any is given again, so
    // that two cheques never hold one number, not even for a moment.
    for (q.First(); !q.Eof(); q.Next())
        Executa(QStringLiteral("UPDATE erp_fin.movimento_bancario SET documento = '-' WHERE sequencial_movimento_bancario = :seq"),
                {{"seq", q.FieldByName(QStringLiteral("sequencial_movimento_bancario"))->AsLargeInt()}}, false);
    QList<qint64> numerados;
    TResultadoImpressao resultado = TResultadoImpressao::Vazio;
    try {
        DefinePagina(RDprint1, l, true);
        RDprint1.Abrir();
        RDprint1.Setup();
        DefinePagina(RDprint1, l, true);
        qint64 numero = NumeroInicial();
        int slot = 0;
        bool novaFolha = false;
        for (q.First(); !q.Eof(); q.Next()) {
            const qint64 seq = q.FieldByName(QStringLiteral("sequencial_movimento_bancario"))->AsLargeInt();
            const bool repete = repeteValor(seq);
            if (novaFolha)
                RDprint1.Novapagina();
            const QString nominal = q.FieldByName(QStringLiteral("nominal"))->AsString();
            ImprimeFrente(RDprint1, l, slot,
                          {q.FieldByName(QStringLiteral("valor"))->AsFloat(), nominal,
                           q.FieldByName(QStringLiteral("data"))->AsDateTime()},
                          cidade, repete);
            ++slot;
            novaFolha = slot == l.quantidadeCheques;
            if (novaFolha)
                slot = 0;

            const QString documento = QString::number(numero);
            TQuery u(QStringLiteral("Q_Update_Movimento"));
            u.SQL.SetText(QStringLiteral(
                "UPDATE erp_fin.movimento_bancario SET documento = :doc, nominal = :nome"
                " WHERE sequencial_movimento_bancario = :sequencial"));
            u.ParamByName(QStringLiteral("doc"))->SetAsString(documento);
            u.ParamByName(QStringLiteral("nome"))->SetAsString(nominal);
            u.ParamByName(QStringLiteral("sequencial"))->SetAsLargeInt(seq);
            u.ExecSQL();
            Executa(QStringLiteral("UPDATE erp_fin.work_cheque SET documento = :doc WHERE sequencial_movimento_bancario = :seq"),
                    {{"doc", documento}, {"seq", seq}}, false);
            numerados << seq;
            ++numero;
        }
        resultado = RDprint1.Fechar();
    } catch (...) {
        if (RDprint1.Aberto())
            RDprint1.Abortar();
        throw;  // the scope rolls the numbers back
    }
    if (resultado != TResultadoImpressao::Impresso && resultado != TResultadoImpressao::VisualizadoEImpresso)
        return {};  // previewed only or cancelled: nothing numbered
    tx.Commit();
    return numerados;
}

void TF_Impressao_Cheque_Quintelo::b_versoClick(TObject *)
{
    AbreLista();
    if (!TB_Work_Cheque->IsEmpty())
        Impressao_Verso();
}

void TF_Impressao_Cheque_Quintelo::Impressao_Verso()
{
    const std::optional<LeiauteCheque> leiaute = LeLeiauteCheque(Banco());
    if (!leiaute) {
        MessageDlg(QStringLiteral("Banco Inexistente !"), mtError, {mbOK});
        return;
    }
    const LeiauteCheque &l = *leiaute;
    AbreLista();

    TQuery verso(QStringLiteral("Q_Impressao_Verso"));
    verso.SQL.SetText(QStringLiteral(
        "SELECT trim(t.numero_titulo) AS numero_titulo, trim(t.numero_titulo_banco) AS numero_titulo_banco,"
        "       trim(e.codigo_especie) AS codigo_especie"
        "  FROM erp_fin.pagamento_titulo p"
        "  JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"
        "  JOIN erp_fin.movimento_bancario m ON m.sequencial_movimento_bancario = p.sequencial_movimento_bancario"
        "  LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        " WHERE p.sequencial_movimento_bancario = :seq"
        " ORDER BY m.documento, p.sequencial_pagamento_titulo"));

    try {
        DefinePagina(RDprint1, l, false);
        RDprint1.Abrir();
        RDprint1.Setup();
        DefinePagina(RDprint1, l, false);
        int slot = 0;
        bool novaFolha = false;
        for (TB_Work_Cheque->First(); !TB_Work_Cheque->Eof(); TB_Work_Cheque->Next()) {
            verso.Close();
            verso.ParamByName(QStringLiteral("seq"))
                ->SetAsLargeInt(TB_Work_Cheque->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))->AsLargeInt());
            verso.Open();
            if (verso.IsEmpty())
                continue;
            QList<TituloVerso> titulos;
            for (verso.First(); !verso.Eof(); verso.Next())
                titulos << TituloVerso{verso.FieldByName(QStringLiteral("codigo_especie"))->AsString(),
                                       verso.FieldByName(QStringLiteral("numero_titulo"))->AsString(),
                                       verso.FieldByName(QStringLiteral("numero_titulo_banco"))->AsString()};
            if (novaFolha)
                RDprint1.Novapagina();
            ImprimeVerso(RDprint1, l, slot, TextoVerso(titulos));
            ++slot;
            novaFolha = slot == l.quantidadeCheques;
            if (novaFolha)
                slot = 0;
        }
    } catch (...) {
        if (RDprint1.Aberto())
            RDprint1.Abortar();
        throw;
    }
    RDprint1.Fechar();
    TB_Work_Cheque->First();
}

// ---- copies, list, receipts -----------------------------------------------------------------

void TF_Impressao_Cheque_Quintelo::SpeedButton1Click(TObject *)
{
    int contador = 0;
    {
        auto *d = CreateForm<TF_Impressao_Cheque_Quintelo_Numero>(Application);
        const LiberaTela libera{d};
        if (d->ShowModal() != mrOk)
            return;
        contador = d->Numero() - 1;
    }
    AbreLista();

    TQuery q(QStringLiteral("Q_Impressao"));
    q.SQL.SetText(QStringLiteral(
        "SELECT m.codigo_especie_movimento, m.data, rpad(t.numero_titulo, 10) AS numero_titulo, t.codigo_fornecedor,"
        "       rpad(coalesce(erp_fin.descricao_titulo(t.sequencial_titulo_pagar), ' '), 40) AS razao_social,"
        "       m.nominal, p.valor_liquido, b.nome AS nome_banco, e.codigo_especie, m.documento"
        "  FROM erp_fin.pagamento_titulo p"
        "  JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"
        "  LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        "  JOIN erp_fin.movimento_bancario m ON m.sequencial_movimento_bancario = p.sequencial_movimento_bancario"
        "  JOIN erp_fin.conta_corrente c ON c.sequencial_conta_corrente = m.sequencial_conta_corrente"
        "  LEFT JOIN erp_fin.banco b ON b.codigo_banco = c.codigo_banco"
        " WHERE m.sequencial_movimento_bancario = :seq"
        " UNION"
        " SELECT m.codigo_especie_movimento, m.data, ' -        ', 0, rpad(coalesce(emp.descricao, ' '), 38),"
        "       m.nominal, m.valor, (SELECT nome FROM erp_fin.banco WHERE codigo_banco = :codigo_banco), '-', m.documento"
        "  FROM erp_fin.movimento_bancario m"
        "  JOIN erp_ger.empenho emp ON emp.codigo_empenho = m.codigo_empenho"
        " WHERE m.sequencial_movimento_bancario = :seq AND m.codigo_especie_movimento = 'CHE'"
        "   AND NOT EXISTS (SELECT 1 FROM erp_fin.pagamento_titulo x"
        "                    WHERE x.sequencial_movimento_bancario = m.sequencial_movimento_bancario)"
        " ORDER BY 10, 3"));

    QStringList linhas;
    for (TB_Work_Cheque->First(); !TB_Work_Cheque->Eof(); TB_Work_Cheque->Next()) {
        q.Close();
        q.ParamByName(QStringLiteral("codigo_banco"))->SetAsInteger(Banco());
        q.ParamByName(QStringLiteral("seq"))
            ->SetAsLargeInt(TB_Work_Cheque->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))->AsLargeInt());
        q.Open();
        if (q.IsEmpty())
            continue;
        Copia c;
        c.numero = ++contador;
        c.nomeBanco = q.FieldByName(QStringLiteral("nome_banco"))->AsString();
        c.agencia = Edit1->Text();
        c.data = q.FieldByName(QStringLiteral("data"))->AsDateTime();
        c.documento = q.FieldByName(QStringLiteral("documento"))->AsString();
        c.valor = TB_Work_Cheque->FieldByName(QStringLiteral("VALOR"))->AsFloat();
        c.extenso = ExtensoMaiusculo(c.valor);
        c.nominal = q.FieldByName(QStringLiteral("nominal"))->AsString();
        for (q.First(); !q.Eof(); q.Next())
            c.linhas << LinhaCopia{q.FieldByName(QStringLiteral("codigo_especie"))->AsString(),
                                   q.FieldByName(QStringLiteral("numero_titulo"))->AsString(),
                                   q.FieldByName(QStringLiteral("razao_social"))->AsString(),
                                   q.FieldByName(QStringLiteral("valor_liquido"))->AsFloat()};
        linhas << LinhasCopia(c);
    }
    TB_Work_Cheque->First();
    if (!linhas.isEmpty())
        EnviaCopias(RDprint1, BytesCopias(linhas, RDprint1.Acentuacao));
}

void TF_Impressao_Cheque_Quintelo::b_relacaoClick(TObject *)
{
    clausula_in_movimento = ChequesDaFaixa();
    RelacaoCheques(clausula_in_movimento);
}

void TF_Impressao_Cheque_Quintelo::RelacaoCheques(const QList<qint64> &movimentos)
{
    auto *r = CreateReport<TF_Rel_Cheque_Emitido>(Application);
    struct Libera {
        QObject *o;
        ~Libera() { delete o; }
    } libera{r};
    r->Monta(movimentos, Edit2->Text());
    r->SetFontSize(8);
    r->Preview();
}

void TF_Impressao_Cheque_Quintelo::SpeedButton2Click(TObject *)
{
    if (ChequesSelecionados().isEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"), mtInformation, {mbOK});
        Abort();
    }
    auto *d = CreateForm<TF_Relatorio_Recibo>(Application, this);
    const LiberaTela libera{d};
    d->ShowModal();
}
