#include "U_Recebimento_Titulo_Banco.h"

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
#include "U_ERP_Consultas.h"
#include "U_GravaBaixa.h"
#include "U_Recebimento_Titulo_Banco_Detalhe.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QTableWidget>

QPointer<TF_Recebimento_Titulo_Banco> F_Recebimento_Titulo_Banco;

using namespace receivables::baixa;

namespace {

void Erro(const QString &msg)
{
    MessageDlg(msg, mtError, {mbOK});
    Abort();
}

std::unique_ptr<TQuery> Abre(const QString &sql, const QVariantMap &params)
{
    auto q = std::make_unique<TQuery>();
    q->SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q->ParamByName(it.key())->SetAsVariant(it.value());
    q->Open();
    return q;
}

}  // namespace

TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Recebimento_Titulo_Banco"));
    SetCaption(QStringLiteral("Recebimento Título"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    Edit3 = new TEdit(painel, QStringLiteral("Edit3"));
    L_Conta = new TLabel(painel, QStringLiteral("L_Conta"));
    f->addRow(new TLabel(painel, QStringLiteral("Label1"), QStringLiteral("Conta")), Edit3);
    f->addRow(L_Conta);
    Edit5 = new TEdit(painel, QStringLiteral("Edit5"));
    L_Historico = new TLabel(painel, QStringLiteral("L_Historico"));
    f->addRow(new TLabel(painel, QStringLiteral("Label2"), QStringLiteral("Histórico")), Edit5);
    f->addRow(L_Historico);
    Edit6 = new TEdit(painel, QStringLiteral("Edit6"));
    f->addRow(new TLabel(painel, QStringLiteral("Label3"), QStringLiteral("Espécie")), Edit6);
    DateEdit1 = new TDateEdit(painel, QStringLiteral("DateEdit1"));
    f->addRow(new TLabel(painel, QStringLiteral("Label4"), QStringLiteral("Data")), DateEdit1);
    Edit7 = new TEdit(painel, QStringLiteral("Edit7"));
    f->addRow(new TLabel(painel, QStringLiteral("Label5"), QStringLiteral("Documento")), Edit7);
    Label9 = new TLabel(painel, QStringLiteral("Label9"));
    f->addRow(new TLabel(painel, QStringLiteral("Label8"), QStringLiteral("Total")), Label9);
    DBGrid1 = new QTableWidget(painel);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumnCount(6);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Espécie / Título"), QStringLiteral("Título"), QStringLiteral("Bruto"),
                                        QStringLiteral("Acréscimos"), QStringLiteral("Descontos"), QStringLiteral("Líquido")});
    AjustaLarguraTitulos(DBGrid1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    f->addRow(new TLabel(painel, QStringLiteral("Label10"), QStringLiteral("Títulos Selecionados")));
    f->addRow(DBGrid1);
    b_exclui = new TSpeedButton(ToolBar1, QStringLiteral("b_exclui"), QStringLiteral("Exclui"));
    b_exclui->OnClick = Handler(this, &TF_Recebimento_Titulo_Banco::b_excluiClick);
    b_modifica = new TSpeedButton(ToolBar1, QStringLiteral("b_modifica"), QStringLiteral("Modifica"));
    b_modifica->OnClick = Handler(this, &TF_Recebimento_Titulo_Banco::b_modificaClick);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { b_modificaClick(nullptr); });
    ClientLayout()->addWidget(painel, 1);
    OnShow = Handler(this, &TF_Recebimento_Titulo_Banco::FormShow);
    Edit3->OnExit = [this](TObject *) { Edit3Exit(true); };
    Edit5->OnExit = [this](TObject *) { Edit5Exit(true); };
}

void TF_Recebimento_Titulo_Banco::MostraPropostas()
{
    DBGrid1->setRowCount(int(propostas.size()));
    for (int i = 0; i < propostas.size(); ++i) {
        const Proposta &p = propostas[i];
        const QStringList celulas{numerosTitulos.value(i).section(QLatin1Char('|'), 0, 0),
                                  numerosTitulos.value(i).section(QLatin1Char('|'), 1, 1), FormataValor(p.valorBruto),
                                  FormataValor(p.acrescimo1 + p.acrescimo2), FormataValor(p.desconto1 + p.desconto2),
                                  FormataValor(p.valorLiquido)};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    Label9->SetCaption(FormataValor(TotalLiquido(propostas)));
}

void TF_Recebimento_Titulo_Banco::FormShow(TObject *)
{
    if (RetornaConfiguracao(QStringLiteral("gera_doc_sequencial_bancario")).toInt() == 1) {
        seq_movimento_bancario = double(ProximoSequencial(QStringLiteral("erp_fin.sq_movimento_bancario")));
        Edit7->SetText(QString::number(qint64(seq_movimento_bancario)));
    } else if (Edit7->Text().isEmpty()) {
        Edit7->SetText(propostas.size() == 1 ? numerosTitulos.value(0).section(QLatin1Char('|'), 1, 1)
                                             : QStringLiteral("DIVERSOS"));
    }
    auto tipo = Abre(QStringLiteral("SELECT c.numero_conta, t.permite_alterar_conta, t.codigo_historico_bancario,"
                                    " t.permite_alterar_historico FROM erp_fin.tipo_baixa t"
                                    " LEFT JOIN erp_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente"
                                    " WHERE t.codigo_tipo_baixa = :TIPO"),
                     {{QStringLiteral("TIPO"), codigoTipoBaixa}});
    if (!tipo->IsEmpty()) {
        Edit3->SetText(tipo->FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString().trimmed());
        Edit3->SetReadOnly(tipo->FieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA"))->AsInteger() == 0);
        const TField *h = tipo->FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO"));
        Edit5->SetText(h->IsNull() ? QString() : h->AsString());
        Edit5->SetReadOnly(tipo->FieldByName(QStringLiteral("PERMITE_ALTERAR_HISTORICO"))->AsInteger() == 0);
        Edit5Exit(false);
    }
    MostraPropostas();
}

bool TF_Recebimento_Titulo_Banco::Edit5Exit(bool avisa)
{
    const QString codigo = Edit5->Text().trimmed();
    if (codigo.isEmpty()) {
        L_Historico->SetCaption(QStringLiteral("-"));
        if (avisa)
            Erro(QStringLiteral("Histórico Inexistente !"));
        return false;
    }
    bool ok = false;
    const qint64 n = codigo.toLongLong(&ok);
    auto h = Abre(QStringLiteral("SELECT descricao, codigo_especie_movimento FROM erp_fin.historico_bancario"
                                 " WHERE codigo_historico_bancario = :H"),
                  {{QStringLiteral("H"), ok ? n : -1}});
    L_Historico->SetCaption(h->IsEmpty() ? QString() : h->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    Edit6->SetText(h->IsEmpty() ? QString() : h->FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"))->AsString().trimmed());
    return !h->IsEmpty();
}

bool TF_Recebimento_Titulo_Banco::Edit3Exit(bool avisa)
{
    const bool local = RetornaConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
    auto c = Abre(QStringLiteral("SELECT c.sequencial_conta_corrente, c.nome FROM erp_fin.conta_corrente c"
                                 " WHERE c.numero_conta = :NUMERO AND c.ativa = 'S'"
                                 " AND (:LOCAL = 0 OR c.codigo_empresa = :EMPRESA OR c.codigo_empresa IN"
                                 "  (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA2))"),
                  {{QStringLiteral("NUMERO"), Edit3->Text().trimmed()}, {QStringLiteral("LOCAL"), local ? 1 : 0},
                   {QStringLiteral("EMPRESA"), empresaLocal}, {QStringLiteral("EMPRESA2"), empresaLocal}});
    if (c->IsEmpty()) {
        seq_conta = 0;
        L_Conta->SetCaption(QString());
        if (avisa)
            Erro(QStringLiteral("Número de Conta Corrente Inválido !"));
        return false;
    }
    seq_conta = c->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
    L_Conta->SetCaption(c->FieldByName(QStringLiteral("NOME"))->AsString());
    return true;
}

bool TF_Recebimento_Titulo_Banco::Edit7Exit()
{
    if (RetornaConfiguracao(QStringLiteral("gera_doc_sequencial_bancario")).toInt() != 1)
        return true;
    auto m = Abre(QStringLiteral("SELECT 1 FROM erp_fin.movimento_bancario WHERE sequencial_conta_corrente = :CONTA"
                                 " AND documento = :DOC AND codigo_especie_movimento = :ESPECIE"),
                  {{QStringLiteral("CONTA"), qint64(seq_conta)}, {QStringLiteral("DOC"), Edit7->Text().trimmed()},
                   {QStringLiteral("ESPECIE"), Edit6->Text().trimmed()}});
    if (!m->IsEmpty())
        Erro(QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"));
    return true;
}

void TF_Recebimento_Titulo_Banco::b_excluiClick(TObject *)
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= propostas.size())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    propostas.removeAt(linha);
    numerosTitulos.removeAt(linha);
    MostraPropostas();
}

void TF_Recebimento_Titulo_Banco::b_modificaClick(TObject *)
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
    d->DBDateEdit1->SetEnabled(false);  // the movement's date is the dialog's
    if (d->ShowModal() == mrOk && d->confirmado) {
        propostas[linha] = d->proposta;
        MostraPropostas();
    }
}

void TF_Recebimento_Titulo_Banco::B_OKClick(TObject *Sender)
{
    Edit3Exit(true);
    Edit7Exit();
    if (seq_conta <= 0 || Edit6->Text().trimmed().isEmpty() || DateEdit1->Date() == 0 || Edit5->Text().trimmed().isEmpty())
        Erro(QStringLiteral("Falta Dados !"));
    bool ok = false;
    const int historico = Edit5->Text().trimmed().toInt(&ok);
    if (!ok)
        Erro(QStringLiteral("'%1' is not a valid integer value").arg(Edit5->Text().trimmed()));
    MovimentoBaixa m;
    m.chave = qint64(seq_movimento_bancario);
    m.sequencialContaCorrente = qint64(seq_conta);
    m.codigoEmpresa = empresaTitulos;
    m.data = DateTimeToQDate(DateEdit1->Date());
    m.codigoHistorico = historico;
    m.especie = Edit6->Text();
    m.documento = Edit7->Text();
    try {
        movimentoGravado = GravaBaixaBanco(TDatabase::DatabaseByName(QStringLiteral("Data_Base")), propostas, m, empresaLocal);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        // Nothing was written; the dialog stays open with the proposals.
        MessageDlg(e.Message(), mtError, {mbOK});
        Abort();
    }
    InformaBaixaRealizada(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}
