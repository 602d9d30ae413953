/*
 * Keeps the tab that splits an incoming invoice's value over commercial invoices, on cached
 * updates written at each post or delete. Abre shows or hides the tab by the entry category and
 * loads the rows. A new row's path is: header saved, row inserted with its keys, invoice chosen by
 * lookup, AntesDeGravar checks it, Grava applies it in a transaction, and Totaliza sums the stored
 * rows. That sum, kept in valor_total_invoice, is what ConfirmaSaida compares on leaving.
 */
#include "InvoicesNotaEditor.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "SituacaoNota.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>

namespace {

}  // namespace

TInvoicesNotaEditor::TInvoicesNotaEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    TabInvoice = new TTabSheet(ed->PageControl1, QStringLiteral("TabInvoice"), QStringLiteral("Invoices"));
    auto *v = new QVBoxLayout(TabInvoice);
    auto *b = new QHBoxLayout;
    BotaoNaBarra(SpeedButton4, TabInvoice, b, "SpeedButton4", "Adiciona", "Adiciona registro ");
    BotaoNaBarra(SpeedButton6, TabInvoice, b, "SpeedButton6", "Exclui", "Exclui registro ");
    BotaoNaBarra(btnPesquisaInvoice, TabInvoice, b, "btnPesquisaInvoice", "Invoice...", "Escolhe a Invoice (F3)");
    b->addStretch();
    v->addLayout(b);
    Q_NotaEntradaInvoice.SetName(QStringLiteral("Q_NotaEntradaInvoice"));
    // Left joins keep a share listed even when its invoice or sales order finds no match. The
    // joined columns are for display: the update statements write none of them.
    Q_NotaEntradaInvoice.SQL.SetText(QStringLiteral(
        "SELECT ni.id_nota_entrada_invoice, ni.sequencial_nota_entrada, ni.id_invoice, ni.valor, i.numero_invoice,\n"
        "       i.id_ordem_venda, ov.descricao\n"
        "  FROM erp_mat.nota_entrada_invoice ni\n"
        "  LEFT JOIN erp_ven.invoice i ON i.id_invoice = ni.id_invoice\n"
        "  LEFT JOIN erp_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda\n"
        " WHERE ni.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY ni.id_nota_entrada_invoice"));
    Q_NotaEntradaInvoice.SetCachedUpdates(true);
    Upd_NotaEntradaInvoice.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.nota_entrada_invoice (id_nota_entrada_invoice, sequencial_nota_entrada, id_invoice, valor)\n"
        "VALUES (:ID_NOTA_ENTRADA_INVOICE, :SEQUENCIAL_NOTA_ENTRADA, :ID_INVOICE, :VALOR)"));
    Upd_NotaEntradaInvoice.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_entrada_invoice SET id_invoice = :ID_INVOICE, valor = :VALOR\n"
        " WHERE id_nota_entrada_invoice = :OLD_ID_NOTA_ENTRADA_INVOICE"));
    Upd_NotaEntradaInvoice.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.nota_entrada_invoice WHERE id_nota_entrada_invoice = :OLD_ID_NOTA_ENTRADA_INVOICE"));
    Q_NotaEntradaInvoice.SetUpdateObject(&Upd_NotaEntradaInvoice);
    Q_NotaEntradaInvoice.AfterOpen = [](TDataSet *d) {
        if (TField *f = d->FindField(QStringLiteral("VALOR")))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    // The key comes from the sequence at insertion, so AntesDeGravar can already use it to leave
    // the row out of its duplicate search. The header's key must exist by then, which is why
    // SpeedButton4Click saves the header first.
    Q_NotaEntradaInvoice.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(m_ed->Chave());
        d->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_nota_entrada_invoice")));
    };
    Q_NotaEntradaInvoice.BeforePost = [this](TDataSet *d) { AntesDeGravar(d); };
    // Cached changes do not reach the database by themselves; both events send them through Grava,
    // one change at a time.
    Q_NotaEntradaInvoice.AfterPost = [this](TDataSet *) { Grava(); };
    Q_NotaEntradaInvoice.AfterDelete = [this](TDataSet *) { Grava(); };
    DS_NotaEntradaInvoice.SetDataSet(&Q_NotaEntradaInvoice);
    // A null field signals a move or reload rather than an edit of one value, so the buttons are
    // not recomputed at each field change.
    DS_NotaEntradaInvoice.OnDataChange = [this](TDataSource *, TField *campo) {
        if (!campo)
            Habilita();
    };
    cxGrid1DBTableView1 = new TDBGrid(TabInvoice, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->SetDataSource(&DS_NotaEntradaInvoice);
    for (const auto &[campo, titulo, leitura] : std::initializer_list<std::tuple<const char *, const char *, bool>>{
             {"NUMERO_INVOICE", "Número Invoice", true}, {"ID_ORDEM_VENDA", "Ordem de Venda", true},
             {"DESCRICAO", "Descrição", true}, {"VALOR", "Valor Despesa", false}})
        cxGrid1DBTableView1->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo))->ReadOnly = leitura;
    cxGrid1DBTableView1->ColumnByFieldName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    cxGrid1DBTableView1->SetLookupButton(btnPesquisaInvoice);
    m_grade = cxGrid1DBTableView1;
    v->addWidget(cxGrid1DBTableView1, 1);
    lbTotalInvoice = new TLabel(TabInvoice, QStringLiteral("lbTotalInvoice"), QStringLiteral("0.00"));
    lbTotalInvoice->setAlignment(Qt::AlignRight);
    v->addWidget(lbTotalInvoice);
    TabInvoice->SetTabVisible(false);
    SpeedButton4->OnClick = [this](TObject *) { SpeedButton4Click(); };
    SpeedButton6->OnClick = [this](TObject *) { SpeedButton6Click(); };
    btnPesquisaInvoice->OnClick = [this](TObject *) { cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(); };
}

// The grid belongs to the tab while the data source is a member here, so the link is cut before
// the data source is destroyed.
TInvoicesNotaEditor::~TInvoicesNotaEditor()
{
    if (m_grade)
        m_grade->SetDataSource(nullptr);
}

// A null flag converts to 0 and hides the tab. The rows are loaded even then, so grid and total do
// not stay those of the previous invoice.
void TInvoicesNotaEditor::Abre()
{
    TabInvoice->SetTabVisible(RetornaCampo(QStringLiteral("erp_mat.categoria_nota_entrada"), QStringLiteral("utiliza_invoice"),
                                           QStringLiteral("sequencial_categoria_entrada"),
                                           m_ed->H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsVariant())
                                  .toInt() == 1);
    AbreInvoices();
}

void TInvoicesNotaEditor::AbreInvoices()
{
    Q_NotaEntradaInvoice.Close();
    Q_NotaEntradaInvoice.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsLargeInt(m_ed->Chave());
    Q_NotaEntradaInvoice.Open();
    Totaliza();
    Habilita();
}

void TInvoicesNotaEditor::Habilita()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (!h.Active() || h.IsEmpty())
        return;
    const bool livre = !notaentrada::SituacaoTravaNota(m_ed->H("SITUACAO")->AsString());
    const bool linhas = Q_NotaEntradaInvoice.Active() && !Q_NotaEntradaInvoice.IsEmpty();
    SpeedButton4->SetEnabled(livre);
    SpeedButton6->SetEnabled(livre && linhas);
    btnPesquisaInvoice->SetEnabled(livre);
    cxGrid1DBTableView1->SetReadOnly(!livre);
}

// Shares refer to the header by key, so it is saved before they are added or removed. The second
// Edit gives the clerk an editable header back if the save ended that state.
void TInvoicesNotaEditor::SalvaCabecalho()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    m_ed->Grava();
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
}

// Commit comes first and CommitUpdates after it: the cached changes are forgotten only once
// stored. On failure they are dropped, the exception goes on to the post or delete that caused it,
// and the total is not recomputed.
void TInvoicesNotaEditor::Grava()
{
    try {
        TTransactionScope t(Q_NotaEntradaInvoice.Database());
        Q_NotaEntradaInvoice.ApplyUpdates();
        t.Commit();
    } catch (...) {
        // A change the database refused is not kept on the screen as if it were stored.
        Q_NotaEntradaInvoice.CancelUpdates();
        throw;
    }
    Q_NotaEntradaInvoice.CommitUpdates();
    Totaliza();
}

void TInvoicesNotaEditor::AntesDeGravar(TDataSet *d)
{
    // Abort in BeforePost stops the post and leaves the row open, so the clerk can still choose
    // the invoice.
    if (d->FieldByName(QStringLiteral("ID_INVOICE"))->IsNull()) {
        MessageDlg(QStringLiteral("Selecione a Invoice da despesa!"), mtWarning, {mbOK});
        Abort();
    }
    if (!TabInvoice->TabVisible())
        return;
    // A commercial invoice is shared once per incoming invoice: the offending change is discarded.
    TQuery q;
    // The row's own key is left out, or changing just the value of a stored share would be
    // refused. With share 8 on invoice 5, posting 8 again passes while a share 9 on invoice 5 is
    // refused. Reading the table is enough, since earlier shares were written when posted.
    q.SQL.SetText(QStringLiteral(
        "SELECT 1 FROM erp_mat.nota_entrada_invoice WHERE sequencial_nota_entrada = :N AND id_invoice = :I\n"
        "   AND id_nota_entrada_invoice <> :K LIMIT 1"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt());
    q.ParamByName(QStringLiteral("I"))->SetAsVariant(d->FieldByName(QStringLiteral("ID_INVOICE"))->AsVariant());
    q.ParamByName(QStringLiteral("K"))->SetAsLargeInt(d->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"))->AsLargeInt());
    q.Open();
    if (q.IsEmpty())
        return;
    MessageDlg(QStringLiteral("Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de "
                              "Entrada !"),
               mtWarning, {mbOK});
    // Cancel drops the whole change, a typed value included; Abort is still needed to stop the
    // post in progress.
    d->Cancel();
    Abort();
}

void TInvoicesNotaEditor::Totaliza()
{
    // The shares are written as they are posted: their sum is the stored one.
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(sum(valor), 0) FROM erp_mat.nota_entrada_invoice WHERE sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(m_ed->Chave());
    q.Open();
    const Currency soma = q.Fields[0]->AsCurrency();
    valor_total_invoice = soma;
    lbTotalInvoice->SetCaption(FormatCurr(QStringLiteral("0.00"), soma));
    // The excess is reported, not undone: shares of 600.00 and 500.00 on a total of 1000.00 stay
    // stored after the message. A sum equal to the total passes, and a sum of zero or less is not
    // compared. As AbreInvoices calls this too, the message can appear on loading.
    if (soma > Currency() && soma > m_ed->H("VALOR_TOTAL")->AsCurrency()) {
        MessageDlg(QStringLiteral("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! "), mtError, {mbOK});
        if (cxGrid1DBTableView1->isVisible() && cxGrid1DBTableView1->isEnabled())
            cxGrid1DBTableView1->setFocus();
    }
}

void TInvoicesNotaEditor::SpeedButton4Click()
{
    if (!SpeedButton4->isEnabled())
        return;
    SalvaCabecalho();
    if (cxGrid1DBTableView1->isVisible())
        cxGrid1DBTableView1->setFocus();
    // A new share still waiting for its invoice is the one to complete.
    if (Q_NotaEntradaInvoice.State() == dsInsert && Q_NotaEntradaInvoice.FieldByName(QStringLiteral("ID_INVOICE"))->IsNull())
        return;
    // Posting runs the checks and the save; if either refuses, the exception leaves here and no
    // further row is appended.
    if (Q_NotaEntradaInvoice.State() == dsInsert || Q_NotaEntradaInvoice.State() == dsEdit)
        Q_NotaEntradaInvoice.Post();
    Q_NotaEntradaInvoice.Append();
}

void TInvoicesNotaEditor::SpeedButton6Click()
{
    if (!SpeedButton6->isEnabled() || !Q_NotaEntradaInvoice.Active() || Q_NotaEntradaInvoice.IsEmpty())
        return;
    SalvaCabecalho();
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // A row not yet posted exists only in memory, so cancelling it is the whole deletion and the
    // database is not called.
    if (Q_NotaEntradaInvoice.State() == dsInsert) {
        Q_NotaEntradaInvoice.Cancel();
        return;
    }
    if (Q_NotaEntradaInvoice.State() == dsEdit)
        Q_NotaEntradaInvoice.Cancel();
    Q_NotaEntradaInvoice.Delete();
}

void TInvoicesNotaEditor::cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(const QVariant &escolhido)
{
    if (!btnPesquisaInvoice->isEnabled())
        return;
    QVariant invoice = escolhido;
    if (invoice.isNull()) {
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
        invoice = F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT i.id_invoice AS \"Código\", i.numero_invoice AS \"Número Invoice\",\n"
                           "       i.id_ordem_venda AS \"Ordem de Venda\", ov.descricao AS \"Descrição\"\n"
                           "  FROM erp_ven.invoice i LEFT JOIN erp_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda\n"
                           " ORDER BY i.id_invoice"),
            1, 2, 3, pgWordSearch);
    }
    if (invoice.isNull() || !invoice.isValid())
        return;
    TQuery q_Invoice;
    q_Invoice.SetName(QStringLiteral("Q_Invoice"));
    q_Invoice.SQL.SetText(QStringLiteral(
        "SELECT i.id_invoice, i.numero_invoice, i.id_ordem_venda, ov.descricao FROM erp_ven.invoice i\n"
        "  LEFT JOIN erp_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda WHERE i.id_invoice = :ID_INVOICE"));
    q_Invoice.ParamByName(QStringLiteral("ID_INVOICE"))->SetAsVariant(invoice);
    q_Invoice.Open();
    if (q_Invoice.IsEmpty())
        return;
    // An empty grid starts a share; otherwise the current one is changed, so choosing on a stored
    // share replaces its invoice. A row already in insert or edit is used as it is.
    if (Q_NotaEntradaInvoice.IsEmpty() && Q_NotaEntradaInvoice.State() != dsInsert)
        Q_NotaEntradaInvoice.Append();
    else if (Q_NotaEntradaInvoice.State() != dsEdit && Q_NotaEntradaInvoice.State() != dsInsert)
        Q_NotaEntradaInvoice.Edit();
    // ID_INVOICE is what gets stored; the other three only update the screen. Nothing is posted at
    // this point, so a duplicate is noticed only when the row is posted.
    Q_NotaEntradaInvoice.FieldByName(QStringLiteral("ID_INVOICE"))->SetAsVariant(q_Invoice.Fields[0]->AsVariant());
    for (const char *c : {"NUMERO_INVOICE", "ID_ORDEM_VENDA", "DESCRICAO"})
        Q_NotaEntradaInvoice.FieldByName(QString::fromLatin1(c))->SetAsVariant(q_Invoice.FieldByName(QString::fromLatin1(c))->AsVariant());
}

bool TInvoicesNotaEditor::ConfirmaSaida()
{
    if (!TabInvoice->TabVisible() || !m_ed->Lista->Q_Nota_Entrada.Active() || m_ed->Lista->Q_Nota_Entrada.IsEmpty())
        return true;
    // Compares the stored sum, so a share still being edited is not counted. Equality is exact:
    // 999.99 against 1000.00 asks, and Yes lets the clerk leave with the difference.
    if (valor_total_invoice == m_ed->H("VALOR_TOTAL")->AsCurrency())
        return true;
    return MessageDlg(QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?"),
                      mtConfirmation, {mbYes, mbNo}) == mrYes;
}
