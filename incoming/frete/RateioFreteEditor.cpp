/*
 * Keeps the list of goods invoices over which a freight invoice is shared, as a tab of the invoice
 * editor plus a dialog that enters one row. The tab owns the cached query and its update
 * statements; the dialog edits that same query through the data source it is given. A row is typed
 * as supplier and invoice number, and the dialog turns these into the invoice key just before
 * saving. The query's BeforePost handler then refuses a row without a key and asks about differing
 * entry dates. The tab reads the list again after each add or delete, which also resets the
 * buttons.
 */
#include "RateioFreteEditor.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Menus.h"
#include "SituacaoNota.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"

#include <QBoxLayout>
#include <QFormLayout>

namespace {

// Does nothing when the header is already being edited or inserted, so values typed so far are not
// disturbed.
void EditaCabecalho(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    TQuery &h = ed->Lista->Q_Nota_Entrada;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
}

// Answers the global search form, created at the first call and shared from then on.
TF_PesquisaGlobal2 *Pesquisa()
{
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    return F_PesquisaGlobal2;
}

// The typed number as an integer; text that is none stops the save.
qint64 NumeroDaNota(const QString &texto)
{
    // Spaces around the number are accepted, so " 123 " gives 123. Empty text, "12a" and a number
    // beyond 64 bits all leave ok false and raise the error.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return n;
}

// The %1 takes extra columns and the %2 an extra condition. b_notaClick fills both with nothing to
// list all the supplier's invoices in the company; ObtemSequencialNota adds the key column and a
// filter on the number. Callers pick the result by column position, so a column added or moved
// here changes what they receive.
const char *kNotasDoFornecedor =
    "SELECT n.nota_entrada AS \"Nota Entrada\", n.serie AS \"Série\", n.especie AS \"Espécie\",\n"
    "       n.data_entrada AS \"Data Entrada\"%1\n"
    "  FROM erp_mat.nota_entrada n\n"
    " WHERE n.codigo_fornecedor = :FORNECEDOR AND n.codigo_empresa = :EMPRESA%2\n"
    " ORDER BY n.data_emissao DESC, n.sequencial_nota_entrada DESC";

}  // namespace

// ---------------------------------------------------------------------------------------------
// The dialog.

TF_Nota_Entrada_Frete_Novo::TF_Nota_Entrada_Frete_Novo(QObject *AOwner, TDataSource *ds, TF_Nota_Entrada_Detalhe_Novo *ed)
    : TF_DetailGrid2(AOwner), m_ed(ed)
{
    SetName(QStringLiteral("F_Nota_Entrada_Frete_Novo"));
    SetCaption(QStringLiteral("Rateio de Frete"));
    auto *f = new QFormLayout;
    // Makes one edit with its search button and hands both back through the reference parameters;
    // the answered layout can still take more widgets, as the supplier's line does with the name.
    auto linha = [&](TDBEdit *&e, TSpeedButton *&b, const char *nome, const char *campo, const char *botao) {
        auto *l = new QHBoxLayout;
        e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(110);
        b = new TSpeedButton(this, QString::fromLatin1(botao), QStringLiteral("..."));
        e->SetLookupButton(b);
        l->addWidget(e);
        l->addWidget(b);
        return l;
    };
    auto *lf = linha(DBEdit_Fornecedor, b_fornecedor, "DBEdit_Fornecedor", "CODIGO_FORNECEDOR", "b_fornecedor");
    DBText_RazaoSocial = new TDBText(this, QStringLiteral("DBText_RazaoSocial"));
    DBText_RazaoSocial->SetDataSource(ds);
    // This field comes from a join and is not part of the update statements; DBEdit_FornecedorExit
    // fills it in the row for display.
    DBText_RazaoSocial->SetDataField(QStringLiteral("RAZAO_SOCIAL"));
    DBText_RazaoSocial->setMinimumWidth(260);
    lf->addWidget(DBText_RazaoSocial, 1);
    f->addRow(QStringLiteral("Fornecedor"), lf);
    auto *ln = linha(DBEdit_NotaEntrada, b_nota, "DBEdit_NotaEntrada", "NOTA_ENTRADA", "b_nota");
    ln->addStretch();
    f->addRow(QStringLiteral("Nota Entrada"), ln);
    ClientLayout()->addLayout(f);
    ClientLayout()->addStretch();
    FirstTabField = DBEdit_Fornecedor;
    b_fornecedor->OnClick = [this](TObject *) { b_fornecedorClick(); };
    DBEdit_Fornecedor->OnExit = [this](TObject *) { DBEdit_FornecedorExit(); };
    b_nota->OnClick = [this](TObject *) { b_notaClick(); };
    resize(520, 160);
}

void TF_Nota_Entrada_Frete_Novo::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    // The invoice search filters by supplier, so its button stays off until DBEdit_FornecedorExit
    // finds one typed.
    b_nota->SetEnabled(false);
    DBEdit_Fornecedor->SetFocus();
}

void TF_Nota_Entrada_Frete_Novo::b_fornecedorClick()
{
    if (!MainTable)
        return;
    // The first number after the statement is the column answered: 2 is the supplier's code,
    // although the name comes first in the list.
    const QVariant codigo = Pesquisa()->Open(
        QStringLiteral("SELECT razao_social AS \"Razão Social\", codigo_fornecedor AS \"Código\", cgc AS \"CGC\",\n"
                       "       fantasia AS \"Fantasia\" FROM erp_mat.fornecedor ORDER BY razao_social"),
        2, 1, 1, pgWordSearch);
    if (codigo.isNull())
        return;
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsVariant(codigo);
    // Setting the field from code does not make the edit lose focus, so the exit handler is called
    // here to bring the name and the invoice button up to date.
    DBEdit_FornecedorExit();
}

// Brings the rest of the dialog in line with the supplier. The name is written only while the row
// is being edited or inserted, and an empty supplier clears it; the invoice button follows the
// text in the edit in every state.
void TF_Nota_Entrada_Frete_Novo::DBEdit_FornecedorExit()
{
    if (!MainTable)
        return;
    TField *fornecedor = MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"));
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL"))
            ->SetAsVariant(fornecedor->IsNull() ? QVariant()
                                                : RetornaCampo(QStringLiteral("erp_mat.fornecedor"), QStringLiteral("razao_social"),
                                                               QStringLiteral("codigo_fornecedor"), fornecedor->AsVariant()));
    b_nota->SetEnabled(!DBEdit_Fornecedor->Text().trimmed().isEmpty());
}

void TF_Nota_Entrada_Frete_Novo::b_notaClick()
{
    if (!MainTable || !b_nota->isEnabled())
        return;
    // Searches among the invoices of the row's supplier in the company of the freight invoice,
    // which is read from the editor's header.
    const QVariant numero = Pesquisa()->Open(QString::fromLatin1(kNotasDoFornecedor).arg(QString(), QString()), 1, 1, 1,
                                             pgWordSearch,
                                             {{QStringLiteral("FORNECEDOR"), MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsVariant()},
                                              {QStringLiteral("EMPRESA"), m_ed->H("CODIGO_EMPRESA")->AsVariant()}});
    if (numero.isNull())
        return;
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
        MainTable->Edit();
    // Only the number goes into the row here. The key is found later by ObtemSequencialNota, the
    // same way as for a typed number.
    MainTable->FieldByName(QStringLiteral("NOTA_ENTRADA"))->SetAsVariant(numero);
}

// Turns supplier, company and typed number into the key of the goods invoice. One match is taken
// directly, several are put before the clerk, and none leaves the key as it was; while that is
// null, antesDeGravar refuses the row.
void TF_Nota_Entrada_Frete_Novo::ObtemSequencialNota()
{
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert))
        return;
    ExecutaOnExit();
    const QString texto = MainTable->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString();
    const qint64 numero = NumeroDaNota(texto);
    // The same three values feed the lookup and the selection list below, so the list holds the
    // invoices the lookup counted.
    const TValoresParametros parametros{
        {QStringLiteral("FORNECEDOR"), MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsVariant()},
        {QStringLiteral("EMPRESA"), m_ed->H("CODIGO_EMPRESA")->AsVariant()},
        {QStringLiteral("NUMERO"), numero}};
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT sequencial_nota_entrada FROM erp_mat.nota_entrada\n"
        " WHERE nota_entrada = :NUMERO AND codigo_fornecedor = :FORNECEDOR AND codigo_empresa = :EMPRESA"));
    for (const auto &[nome, valor] : parametros)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    TField *chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    // Supplier, company and number do not identify one invoice for certain: the list shows series,
    // species and dates to tell them apart.
    if (q.RecordCount() > 1) {
        MessageBox(QStringLiteral("Existe  mais de uma Nota de Entrada com o Número %1 cadastrada para este Fornecedor\n"
                                  "Por favor clique em OK e selecione a Nota desejada")
                       .arg(numero),
                   QStringLiteral("Atenção"), MB_ICONWARNING | MB_OK);
        // With the two added columns the key is the sixth one, after number, series, species,
        // entry date and issue date, hence the 6. Its value goes straight into the key field.
        const QVariant escolhida = Pesquisa()->Open(
            QString::fromLatin1(kNotasDoFornecedor)
                .arg(QStringLiteral(", n.data_emissao AS \"Data Emissão\", n.sequencial_nota_entrada AS \"Sequencial\""),
                     QStringLiteral(" AND n.nota_entrada = :NUMERO")),
            6, 1, 1, pgWordSearch, parametros);
        if (!escolhida.isNull())
            chave->SetAsVariant(escolhida);
    } else if (q.RecordCount() == 1) {
        chave->SetAsLargeInt(q.Fields[0]->AsLargeInt());
    }
}

void TF_Nota_Entrada_Frete_Novo::Grava()
{
    // Has to come before the inherited save, because the row's BeforePost handler rejects a null
    // key.
    ObtemSequencialNota();
    TF_DetailGrid2::Grava();
}

// ---------------------------------------------------------------------------------------------
// The tab.

TRateioFreteEditor::TRateioFreteEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    TabSheetFrete = new TTabSheet(ed->PageControl1, QStringLiteral("TabSheetFrete"), QStringLiteral("Rateio de Frete"));
    auto *v = new QVBoxLayout(TabSheetFrete);
    auto *barra = new QHBoxLayout;
    BotaoNaBarra(B_Adiciona_Nota, TabSheetFrete, barra, "B_Adiciona_Nota", "Adiciona", "Adiciona uma nota ao rateio do frete");
    BotaoNaBarra(B_Exclui_Nota, TabSheetFrete, barra, "B_Exclui_Nota", "Exclui", "Exclui a nota do rateio do frete");
    barra->addStretch();
    v->addLayout(barra);
    Q_Frete_Nota.SetName(QStringLiteral("Q_Frete_Nota"));
    // The number is cast to text, so the dialog's edit works on a string that NumeroDaNota checks
    // itself. The outer joins keep a link listed even if its invoice or supplier is not found,
    // which leaves it available for deletion.
    Q_Frete_Nota.SQL.SetText(QStringLiteral(
        "SELECT fn.sequencial_frete_nota_entrada, fn.sequencial_nota_frete, fn.sequencial_nota_entrada,\n"
        "       n.nota_entrada::varchar(20) AS nota_entrada, n.serie, n.especie, n.data_entrada, n.valor_total,\n"
        "       n.codigo_fornecedor, f.razao_social\n"
        "  FROM erp_mat.frete_nota_entrada fn\n"
        "  LEFT JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = fn.sequencial_nota_entrada\n"
        "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
        " WHERE fn.sequencial_nota_frete = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY fn.sequencial_frete_nota_entrada"));
    // The rows come from a join, so the edits are cached and written by the statements below,
    // which touch only the three columns of the link table. Supplier, number, name and value are
    // in the row for typing and display.
    Q_Frete_Nota.SetCachedUpdates(true);
    Upd_Frete_Nota.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.frete_nota_entrada (sequencial_frete_nota_entrada, sequencial_nota_frete, sequencial_nota_entrada)\n"
        "VALUES (:SEQUENCIAL_FRETE_NOTA_ENTRADA, :SEQUENCIAL_NOTA_FRETE, :SEQUENCIAL_NOTA_ENTRADA)"));
    // The OLD_ parameter carries the key as it was read, so the right row is found whatever the
    // edit has changed.
    Upd_Frete_Nota.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.frete_nota_entrada SET sequencial_nota_frete = :SEQUENCIAL_NOTA_FRETE,\n"
        "       sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE sequencial_frete_nota_entrada = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    Upd_Frete_Nota.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.frete_nota_entrada WHERE sequencial_frete_nota_entrada = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    Q_Frete_Nota.SetUpdateObject(&Upd_Frete_Nota);
    Q_Frete_Nota.AfterOpen = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("VALOR_TOTAL"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    // A new row gets its own key from the sequence and the freight invoice's key from the editor.
    // The key of the goods invoice stays empty until the dialog finds it.
    Q_Frete_Nota.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("SEQUENCIAL_FRETE_NOTA_ENTRADA"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_frete_nota_entrada")));
        d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_FRETE"))->SetAsLargeInt(m_ed->Chave());
    };
    Q_Frete_Nota.BeforePost = [this](TDataSet *d) { antesDeGravar(d); };
    DS_Frete_Nota.SetDataSet(&Q_Frete_Nota);
    view_Frete_Nota = new TDBGrid(TabSheetFrete, QStringLiteral("view_Frete_Nota"));
    view_Frete_Nota->SetDataSource(&DS_Frete_Nota);
    // Rows change only through the dialog, where the number is turned into a key.
    view_Frete_Nota->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"ESPECIE", "Esp."}, {"NOTA_ENTRADA", "Nota Entrada"}, {"SERIE", "Série"}, {"CODIGO_FORNECEDOR", "Fornecedor"},
             {"RAZAO_SOCIAL", "Razão Social"}, {"VALOR_TOTAL", "Valor"}})
        view_Frete_Nota->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    m_grade = view_Frete_Nota;
    v->addWidget(view_Frete_Nota, 1);
    pmFrete = new TPopupMenu(TabSheetFrete, QStringLiteral("pmFrete"));
    pmFrete->Add(QStringLiteral("Adiciona1"), QStringLiteral("Adiciona"))->OnClick = [this](TObject *) { B_Adiciona_NotaClick(); };
    pmFrete->Add(QStringLiteral("Exclui1"), QStringLiteral("Exclui"))->OnClick = [this](TObject *) { B_Exclui_NotaClick(); };
    view_Frete_Nota->SetPopupMenu(pmFrete);
    B_Adiciona_Nota->OnClick = [this](TObject *) { B_Adiciona_NotaClick(); };
    B_Exclui_Nota->OnClick = [this](TObject *) { B_Exclui_NotaClick(); };
    // One dialog serves both adding and deleting; it is bound to this tab's data source, so its
    // fields show the query's current row.
    F_Nota_Entrada_Frete_Novo = CreateForm<TF_Nota_Entrada_Frete_Novo>(ed, &DS_Frete_Nota, ed);
}

// The grid is a child of the tab sheet, not of this object. It must drop the data source before
// that member is destroyed with the editor.
TRateioFreteEditor::~TRateioFreteEditor()
{
    if (m_grade)
        m_grade->SetDataSource(nullptr);
}

// Shows the tab for an invoice without a category or with one whose freight flag is 1; a null flag
// reads as 0 and hides it. The list is opened in both cases, so its rows and buttons never remain
// those of the previous invoice.
void TRateioFreteEditor::Abre()
{
    // A freight invoice lists the goods invoices it carried.
    const QVariant categoria = m_ed->H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsVariant();
    const bool frete = categoria.isNull() || RetornaCampo(QStringLiteral("erp_mat.categoria_nota_entrada"), QStringLiteral("frete"),
                                                          QStringLiteral("sequencial_categoria_entrada"), categoria)
                                                     .toInt() == 1;
    TabSheetFrete->SetTabVisible(frete);
    AbreNotas();
}

// Reads the links of the current invoice and sets the buttons. The click handlers test these
// buttons, so the state set here also holds for the popup menu.
void TRateioFreteEditor::AbreNotas()
{
    Q_Frete_Nota.Close();
    Q_Frete_Nota.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(m_ed->Chave());
    Q_Frete_Nota.Open();
    const QString s = m_ed->H("SITUACAO")->AsString();
    const bool livre = !notaentrada::SituacaoTravaNota(s);
    B_Adiciona_Nota->SetEnabled(livre);
    // Evaluated after the query is open, since deletion also needs at least one row.
    B_Exclui_Nota->SetEnabled(livre && !Q_Frete_Nota.IsEmpty());
}

// Saves the freight invoice first, because each new link stores its key.
void TRateioFreteEditor::B_Adiciona_NotaClick()
{
    if (!B_Adiciona_Nota->isEnabled())
        return;
    EditaCabecalho(m_ed);
    m_ed->Grava();
    EditaCabecalho(m_ed);
    // Read again after the save, so that the list and the buttons match the stored invoice. If its
    // situation now locks it, only the button state changes here: the dialog below still opens.
    AbreNotas();
    try {
        F_Nota_Entrada_Frete_Novo->NovoRegistro(&Q_Frete_Nota);
    } catch (...) {
        // On failure, too, the list goes back to what the database holds, and the original error
        // then continues to the caller.
        AbreNotas();
        throw;
    }
    AbreNotas();
}

void TRateioFreteEditor::B_Exclui_NotaClick()
{
    // The popup menu also ends up here, hence the test of the button; the list is tested as well,
    // since a deletion needs a current row.
    if (!B_Exclui_Nota->isEnabled() || Q_Frete_Nota.IsEmpty())
        return;
    try {
        F_Nota_Entrada_Frete_Novo->ExcluiRegistro(&Q_Frete_Nota);
    } catch (...) {
        AbreNotas();
        throw;
    }
    AbreNotas();
}

// The last check before a row of the list is posted. Abort raises an exception that shows no text
// of its own, so each refusal has its message or question first and the post does not happen.
void TRateioFreteEditor::antesDeGravar(TDataSet *d)
{
    TField *chave = d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    // A row must name a goods invoice of the supplier.
    if (chave->IsNull()) {
        MessageDlg(QStringLiteral("Nota de Entrada %1 não encontrada para este Fornecedor! Por favor, verifique.")
                       .arg(d->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString().trimmed()),
                   mtWarning, {mbOK});
        Abort();
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT nota_entrada, data_entrada FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(chave->AsLargeInt());
    q.Open();
    TField *entradaFrete = m_ed->H("DATA_ENTRADA");
    // The question appears only when both dates are known and fall on different days. The time is
    // dropped: entries at 08:00 and 17:30 of one day pass without a question, while the next day
    // asks. Any answer but yes stops the post.
    if (!q.IsEmpty() && !q.Fields[1]->IsNull() && !entradaFrete->IsNull() &&
        DateTimeToQDate(q.Fields[1]->AsDateTime()) != DateTimeToQDate(entradaFrete->AsDateTime()) &&
        MessageDlg(QStringLiteral("A nota entrada %1 a qual irá fazer o rateio possui data entrada %2 diferente da nota do frete %3, "
                                  "deseja prosseguir ?")
                       .arg(q.Fields[0]->AsString(), DateToStr(q.Fields[1]->AsDateTime()), DateToStr(entradaFrete->AsDateTime())),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        Abort();
}
