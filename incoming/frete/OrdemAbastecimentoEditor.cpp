/*
 * Lists the fuel-supply orders tied to the current invoice and lets the clerk take or give back
 * one through buttons or the grid's popup menu. Both actions write straight to the order's row
 * with an UPDATE of its invoice key, outside the editor's own datasets. The grid's query is
 * therefore read-only and Abre runs it again after each attempt, failed ones included. Taking an
 * order saves the invoice first, because the order's row stores the invoice's key.
 */
#include "OrdemAbastecimentoEditor.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>

namespace notaentrada {

// The test for a free order and the write are one statement, so no other clerk can get in between.
// If two invoices go for order 42 together, the first UPDATE fills the invoice key, the second
// matches no row and answers false. Splitting this into a SELECT and an UPDATE would lose that.
bool ConsomeOrdemAbastecimento(TDatabase *db, qint64 nota, qint64 fornecedor, qint64 ordem)
{
    // Only an order still free when the row is written: a clerk who took it meanwhile keeps it.
    TQuery u;
    u.SetDatabaseName(db->DatabaseName());
    u.SQL.SetText(QStringLiteral(
        "UPDATE erp_fis.cte_viagem_abastecimento SET sequencial_nota_entrada = :N\n"
        " WHERE codigo_ordem_abastecimento = :O AND codigo_fornecedor = :F\n"
        "   AND data_cancelamento IS NULL AND sequencial_nota_entrada IS NULL"));
    u.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    u.ParamByName(QStringLiteral("O"))->SetAsLargeInt(ordem);
    u.ParamByName(QStringLiteral("F"))->SetAsLargeInt(fornecedor);
    u.ExecSQL();
    return u.RowsAffected() > 0;
}

// Works by the row's own key, while taking works by order number. The invoice is matched as well,
// so a row that now belongs to another invoice, or is already free, stays untouched and no error
// is raised.
void LiberaOrdemAbastecimento(TDatabase *db, qint64 nota, qint64 id)
{
    TQuery u;
    u.SetDatabaseName(db->DatabaseName());
    u.SQL.SetText(QStringLiteral(
        "UPDATE erp_fis.cte_viagem_abastecimento SET sequencial_nota_entrada = NULL\n"
        " WHERE id_cte_viagem_abastecimento = :ID AND sequencial_nota_entrada = :N"));
    u.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    u.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    u.ExecSQL();
}

}  // namespace notaentrada

TOrdemAbastecimentoEditor::TOrdemAbastecimentoEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    QWidget *gb = ed->gbOrdemAbastecimento;
    auto *l = qobject_cast<QBoxLayout *>(gb->layout());
    auto *v = new QVBoxLayout;
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    if (l)
        l->addLayout(v, 1);
    auto *barra = new QHBoxLayout;
    BotaoNaBarra(btnAdicionaOrdemAbastecimento, gb, barra, "btnAdicionaOrdemAbastecimento", "Adiciona",
                 "Adiciona Ordem de Abastecimento");
    BotaoNaBarra(btnExcluiOrdemAbastecimento, gb, barra, "btnExcluiOrdemAbastecimento", "Exclui",
                 "Remove a Ordem de Abastecimento");
    barra->addStretch();
    v->addLayout(barra);
    Q_OrdemAbastecimento.SetName(QStringLiteral("Q_OrdemAbastecimento"));
    // The row key is selected although no grid column shows it: the removal needs it to free
    // exactly the selected row. The outer join keeps orders whose trip is not found, with an empty
    // issue date.
    Q_OrdemAbastecimento.SQL.SetText(QStringLiteral(
        "SELECT a.id_cte_viagem_abastecimento, a.codigo_ordem_abastecimento, a.id_cte_viagem, v.data_emissao\n"
        "  FROM erp_fis.cte_viagem_abastecimento a\n"
        "  LEFT JOIN erp_fis.cte_viagem v ON v.id_cte_viagem = a.id_cte_viagem\n"
        " WHERE a.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY a.codigo_ordem_abastecimento, a.id_cte_viagem_abastecimento"));
    DS_OrdemAbastecimento.SetDataSet(&Q_OrdemAbastecimento);
    view_OrdemAbastecimento = new TDBGrid(gb, QStringLiteral("view_OrdemAbastecimento"));
    view_OrdemAbastecimento->SetDataSource(&DS_OrdemAbastecimento);
    view_OrdemAbastecimento->SetReadOnly(true);
    // Pads the number to five digits, so order 42 shows as 00042, the same form the warning in
    // escolheEConsome uses.
    view_OrdemAbastecimento->AddColumn(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"), QStringLiteral("Abastecimento"))
        ->DisplayFormat = QStringLiteral("#00000");
    view_OrdemAbastecimento->AddColumn(QStringLiteral("ID_CTE_VIAGEM"), QStringLiteral("Viagem"));
    view_OrdemAbastecimento->AddColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Data Emissão"))->DisplayFormat =
        QStringLiteral("dd/mm/yyyy");
    view_OrdemAbastecimento->setMaximumHeight(90);
    v->addWidget(view_OrdemAbastecimento);
    // A guarded pointer to the same grid: it turns null by itself when the group box destroys the
    // grid, which the destructor relies on.
    m_grade = view_OrdemAbastecimento;
    pmOrdemAbastecimento = new TPopupMenu(gb, QStringLiteral("pmOrdemAbastecimento"));
    pmOrdemAbastecimento->Add(QStringLiteral("MenuItem14"), QStringLiteral("Adiciona"), TextToShortCut(QStringLiteral("Ins")))
        ->OnClick = [this](TObject *) { btnAdicionaOrdemAbastecimentoClick(); };
    pmOrdemAbastecimento->Add(QStringLiteral("MenuItem15"), QStringLiteral("Exclui"), TextToShortCut(QStringLiteral("Ctrl+Del")))
        ->OnClick = [this](TObject *) { btnExcluiOrdemAbastecimentoClick(); };
    view_OrdemAbastecimento->SetPopupMenu(pmOrdemAbastecimento);
    btnAdicionaOrdemAbastecimento->OnClick = [this](TObject *) { btnAdicionaOrdemAbastecimentoClick(); };
    btnExcluiOrdemAbastecimento->OnClick = [this](TObject *) { btnExcluiOrdemAbastecimentoClick(); };
}

// The grid belongs to the group box, not to this object, and may outlive it or be gone already.
// While it still exists it must let go of the data source, a member that dies with this object.
TOrdemAbastecimentoEditor::~TOrdemAbastecimentoEditor()
{
    if (m_grade)
        m_grade->SetDataSource(nullptr);
}

void TOrdemAbastecimentoEditor::Abre()
{
    Q_OrdemAbastecimento.Close();
    Q_OrdemAbastecimento.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsLargeInt(m_ed->Chave());
    Q_OrdemAbastecimento.Open();
}

// Saves the invoice before the search opens, so that its key is settled when the order's row
// receives it.
void TOrdemAbastecimentoEditor::btnAdicionaOrdemAbastecimentoClick()
{
    // The popup menu and its shortcuts call this method too, so the disabled state of the button
    // and of the group has to be tested here.
    if (!btnAdicionaOrdemAbastecimento->isEnabled() || !m_ed->gbOrdemAbastecimento->isEnabled())
        return;
    view_OrdemAbastecimento->SetFocus();
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    auto edita = [&h] {
        if (h.State() != dsEdit && h.State() != dsInsert)
            h.Edit();
    };
    edita();
    m_ed->Grava();
    // Puts the header back in edit state if the save has ended it, so the clerk can go on with the
    // invoice.
    edita();
    // The list is read again afterwards, also after an error.
    try {
        escolheEConsome();
    } catch (...) {
        Abre();
        throw;
    }
    Abre();
}

// Offers the supplier's free orders and takes the chosen one. The list only shows what was free
// when it was read, so ConsomeOrdemAbastecimento repeats the same conditions when it writes.
void TOrdemAbastecimentoEditor::escolheEConsome()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    // The search form is global: it is created at its first use and shared afterwards.
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    // Read once and used for both the list and the UPDATE, so the two cannot work on different
    // suppliers.
    const QVariant fornecedor = h.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsVariant();
    const QVariant ordem = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT a.codigo_ordem_abastecimento AS \"Abastecimento\", a.id_cte_viagem AS \"Viagem\",\n"
                       "       v.data_emissao AS \"Data Emissão\"\n"
                       "  FROM erp_fis.cte_viagem_abastecimento a\n"
                       "  LEFT JOIN erp_fis.cte_viagem v ON v.id_cte_viagem = a.id_cte_viagem\n"
                       " WHERE a.data_cancelamento IS NULL AND a.sequencial_nota_entrada IS NULL\n"
                       "   AND a.codigo_fornecedor = :FORNECEDOR"),
        1, 1, 1, pgWordSearch, QStringLiteral("Abastecimento"), {{QStringLiteral("FORNECEDOR"), fornecedor}});
    // A null answer means nothing was chosen; the invoice stays saved and no order changes.
    if (ordem.isNull())
        return;
    const qint64 nota = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    // A lost order is only a warning, not an exception, so the caller goes on to read the list
    // again.
    if (!notaentrada::ConsomeOrdemAbastecimento(h.Database(), nota, fornecedor.toLongLong(), ordem.toLongLong()))
        MessageDlg(QStringLiteral("A Ordem de Abastecimento %1 não está mais disponível: foi cancelada ou utilizada por outra "
                                  "nota. Por favor, verifique!")
                       .arg(ordem.toLongLong(), 5, 10, QLatin1Char('0')),
                   mtWarning, {mbOK});
}

void TOrdemAbastecimentoEditor::btnExcluiOrdemAbastecimentoClick()
{
    // Without an open query and a current row there is no key to free, and the question below
    // would concern nothing.
    if (!btnExcluiOrdemAbastecimento->isEnabled() || !m_ed->gbOrdemAbastecimento->isEnabled() ||
        !Q_OrdemAbastecimento.Active() || Q_OrdemAbastecimento.IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    try {
        notaentrada::LiberaOrdemAbastecimento(
            h.Database(), h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt(),
            Q_OrdemAbastecimento.FieldByName(QStringLiteral("ID_CTE_VIAGEM_ABASTECIMENTO"))->AsLargeInt());
    } catch (...) {
        // The grid is read again before the error goes on, so it shows what the database really
        // holds.
        Abre();
        throw;
    }
    Abre();
}
