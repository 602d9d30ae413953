/*
 * Runs a modal-style editor over one cached query whose joined rows show the process details
 * beside the amount, while an update object writes to a single table. The constructor wires the
 * query, its events and the grid but opens nothing; showing the form binds the three keys and
 * loads the rows. Adding appends a row and goes straight to the process lookup, which fills that
 * row or cancels it. Posting and deleting both end in Grava, which applies the cache and refreshes
 * the total, so the dataset's events carry the saving and the buttons merely trigger them.
 */
#include "U_Nota_Entrada_Detalhe_Item_Processos.h"

#include "Buttons.h"
#include "ConsultaItemEntrada.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>

namespace {

// The item's rows of one kind whose process belongs to the head company of the invoice's company:
// the company it is a branch of (not an affiliate), else the company itself.
const char *const kSqlProcessos = R"(SELECT /*PRG #1757*/ p.numero_processo, p.codigo_tipo_processo,
       tp.descricao AS descricao_tipo_processo, s.codigo_suspensao, s.codigo_indicativo_suspensao,
       ind.descricao AS descricao_indicativo_suspensao, s.data_decisao, i.valor, i.id_item_entrada_processo,
       i.id_reinf_processo_suspensao, i.tipo, i.sequencial_item_entrada
  FROM erp_mat.item_entrada_processo i
  JOIN erp_fis.reinf_processo_suspensao s ON s.id_reinf_processo_suspensao = i.id_reinf_processo_suspensao
  JOIN erp_fis.reinf_processo p ON p.id_reinf_processo = s.id_reinf_processo
  LEFT JOIN erp_fis.v_reinf_tipo_processo tp ON tp.codigo = p.codigo_tipo_processo
  LEFT JOIN erp_fis.v_reinf_indicativo_suspensao ind ON ind.codigo = s.codigo_indicativo_suspensao
 WHERE i.sequencial_item_entrada = :sequencial_item_entrada AND i.tipo = :tipo
   AND p.codigo_empresa = coalesce((SELECT f.codigo_empresa FROM erp_fis.filial f
                                     WHERE f.codigo_empresa_filial = :codigo_empresa AND f.coligada = 0 LIMIT 1),
                                    :codigo_empresa)
 ORDER BY i.id_item_entrada_processo)";

}  // namespace

// The three keys are stored here and stay the source for both the query parameters and the fields
// of new rows, so a row added on this form matches the filter it was opened with. The event
// handlers capture this and refer to member datasets, which live as long as the form.
TF_Nota_Entrada_Detalhe_Item_Processos::TF_Nota_Entrada_Detalhe_Item_Processos(QObject *AOwner, double pSequencialItemEntrada,
                                                                               const QString &pTipo, double pCodigoEmpresa)
    : TF_Single_Form5(AOwner), FCodigoEmpresa(pCodigoEmpresa), FTipo(pTipo), FSequencialItemEntrada(pSequencialItemEntrada)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Processos"));
    SetCaption(QStringLiteral("Valores não retidos por Processos Administrativos/Judiciais"));
    auto *botoes = new QHBoxLayout;
    BotaoNaBarra(b_add_obj_custo_empenho, this, botoes, "b_add_obj_custo_empenho", "Adiciona");
    BotaoNaBarra(b_exc_obj_custo_empenho, this, botoes, "b_exc_obj_custo_empenho", "Exclui   ");
    BotaoNaBarra(btnProcesso, this, botoes, "btnProcesso", "Processo...");
    botoes->addStretch();
    lbTotal = new TLabel(this, QStringLiteral("lbTotal"));
    botoes->addWidget(lbTotal);
    ClientLayout()->addLayout(botoes);

    qryItemProcesso.SetName(QStringLiteral("qryItemProcesso"));
    qryItemProcesso.SQL.SetText(QString::fromUtf8(kSqlProcessos));
    // With cached updates a Post or Delete changes just the local cache; the database sees it when
    // Grava applies it from AfterPost or AfterDelete. Dropping either handler would leave those
    // changes unsaved.
    qryItemProcesso.SetCachedUpdates(true);
    // The select joins several tables, so the statements are given by hand and touch
    // item_entrada_processo alone. Process number, type, suspension and decision date are display
    // columns and have no place here.
    updItemProcesso.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.item_entrada_processo (id_item_entrada_processo, sequencial_item_entrada, tipo, "
        "id_reinf_processo_suspensao, valor) VALUES (:ID_ITEM_ENTRADA_PROCESSO, :SEQUENCIAL_ITEM_ENTRADA, :TIPO, "
        ":ID_REINF_PROCESSO_SUSPENSAO, :VALOR)"));
    // Item and kind are left out: an edit may change the process and the amount, but not move the
    // row to another item or kind. The OLD_ parameter finds the row by the key it had when read.
    updItemProcesso.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.item_entrada_processo SET id_reinf_processo_suspensao = :ID_REINF_PROCESSO_SUSPENSAO, valor = :VALOR "
        "WHERE id_item_entrada_processo = :OLD_ID_ITEM_ENTRADA_PROCESSO"));
    updItemProcesso.DeleteSQL.SetText(
        QStringLiteral("DELETE FROM erp_mat.item_entrada_processo WHERE id_item_entrada_processo = :OLD_ID_ITEM_ENTRADA_PROCESSO"));
    qryItemProcesso.SetUpdateObject(&updItemProcesso);
    dsItemProcesso.SetDataSet(&qryItemProcesso);
    // The format is applied at every opening because the field is looked up in the opened result.
    // An amount of 1234.5 is shown with a thousands separator and two decimals, as the separators
    // in force dictate.
    qryItemProcesso.AfterOpen = [this](TDataSet *) {
        qryItemProcesso.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("R$ ,0.00"));
    };
    // Key, item and kind are not editable in the grid, so they are filled as soon as the row
    // exists; the insert statement needs all three.
    qryItemProcesso.OnNewRecord = [this](TDataSet *) {
        qryItemProcesso.FieldByName(QStringLiteral("ID_ITEM_ENTRADA_PROCESSO"))
            ->SetAsLargeInt(ProximoSequencialProcesso());
        qryItemProcesso.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(FSequencialItemEntrada);
        qryItemProcesso.FieldByName(QStringLiteral("TIPO"))->SetAsString(FTipo);
    };
    // Once a process is chosen, the amount must be above zero: null, 0 and -5 are refused, 0.01
    // passes. Abort stops the Post before AfterPost, so nothing reaches the database and the row
    // stays in editing.
    qryItemProcesso.BeforePost = [this](TDataSet *) {
        TField *valor = qryItemProcesso.FieldByName(QStringLiteral("VALOR"));
        if (!qryItemProcesso.FieldByName(QStringLiteral("ID_REINF_PROCESSO_SUSPENSAO"))->IsNull() &&
            (valor->IsNull() || !(valor->AsFloat() > 0))) {
            MessageDlg(QStringLiteral("O valor retido não foi informado"), mtError, {mbOK});
            Abort();
        }
    };
    qryItemProcesso.AfterPost = [this](TDataSet *) { Grava(); };
    qryItemProcesso.AfterDelete = [this](TDataSet *) { Grava(); };

    grdProcessosItemEntrada = new TDBGrid(this, QStringLiteral("grdProcessosItemEntrada"));
    grdProcessosItemEntrada->SetDataSource(&dsItemProcesso);
    const std::pair<const char *, const char *> colunas[] = {
        {"NUMERO_PROCESSO", "Processo"}, {"DESCRICAO_TIPO_PROCESSO", "Tipo"}, {"CODIGO_SUSPENSAO", "Código Indicativo"},
        {"DESCRICAO_INDICATIVO_SUSPENSAO", "Indicativo de Suspensão"}, {"DATA_DECISAO", "Data Decisão"},
        {"VALOR", "Valor Retido"}};
    for (const auto &[campo, titulo] : colunas)
        grdProcessosItemEntrada->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    ClientLayout()->addWidget(grdProcessosItemEntrada, 1);
    b_add_obj_custo_empenho->OnClick = [this](TObject *s) { b_add_obj_custo_empenhoClick(s); };
    b_exc_obj_custo_empenho->OnClick = [this](TObject *s) { b_exc_obj_custo_empenhoClick(s); };
    btnProcesso->OnClick = [this](TObject *s) { grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(s); };
    resize(900, 400);
}

// Draws the key from the database sequence through a separate query, leaving the row being
// inserted undisturbed. Sequence numbers are not given back, so a cancelled row leaves a gap in
// the keys.
qint64 TF_Nota_Entrada_Detalhe_Item_Processos::ProximoSequencialProcesso()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT nextval('erp_mat.sq_item_entrada_processo')"));
    q.Open();
    return q.Fields[0]->AsLargeInt();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // Closed first so that showing the form again rereads the rows with the parameters bound
    // below.
    qryItemProcesso.Close();
    qryItemProcesso.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetAsFloat(FSequencialItemEntrada);
    // Used twice in the SQL: if company 12 is a branch of 5 with coligada = 0, processes of 5 are
    // listed; with no such branch row, those of 12.
    qryItemProcesso.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(FCodigoEmpresa);
    qryItemProcesso.ParamByName(QStringLiteral("tipo"))->SetAsString(FTipo);
    qryItemProcesso.Open();
    MostraTotal();
}

// Shared end of AfterPost and AfterDelete. The total is refreshed after the write, so it isn't
// reached if the write raises an exception.
void TF_Nota_Entrada_Detalhe_Item_Processos::Grava()
{
    item_entrada::GravaNaHora(qryItemProcesso);
    MostraTotal();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::MostraTotal()
{
    lbTotal->SetCaption(FormatFloat(QStringLiteral("R$ ,0.00"), valorTotalDosProcessos()));
}

// Walks the whole dataset, so it moves the cursor and then puts it back. A closed query gives 0;
// rows of 100.00 and 50.25 give 150.25.
double TF_Nota_Entrada_Detalhe_Item_Processos::valorTotalDosProcessos()
{
    if (!qryItemProcesso.Active())
        return 0;
    double total = 0;
    const TBookmark marca = qryItemProcesso.GetBookmark();
    for (qryItemProcesso.First(); !qryItemProcesso.Eof(); qryItemProcesso.Next())
        total += qryItemProcesso.FieldByName(QStringLiteral("VALOR"))->AsFloat();
    // The bookmark is checked first, since an empty dataset has no row to return to.
    if (qryItemProcesso.BookmarkValid(marca))
        qryItemProcesso.GotoBookmark(marca);
    return total;
}

void TF_Nota_Entrada_Detalhe_Item_Processos::b_add_obj_custo_empenhoClick(TObject *Sender)
{
    // A pending edit is posted, and so saved, before the new row begins. If BeforePost refuses it,
    // the Abort also ends this method and no row is appended.
    if (qryItemProcesso.State() == dsEdit)
        qryItemProcesso.Post();
    qryItemProcesso.Append();
    grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(Sender);
}

// Serves both the process button and the end of b_add_obj_custo_empenhoClick, so it can meet the
// dataset browsing, editing or inserting, and handles each state below.
void TF_Nota_Entrada_Detalhe_Item_Processos::grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(TObject *)
{
    // The search form is a shared global, created on first use and reused while it exists.
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1757*/ s.id_reinf_processo_suspensao AS \"ID\", p.numero_processo AS \"Numero Processo\", "
                       "s.codigo_indicativo_suspensao AS \"Indicativo Suspensão\", CASE p.codigo_tipo_processo WHEN 1 THEN "
                       "'Administrativo' WHEN 2 THEN 'Judicial' END AS \"Tipo Processo\", p.inicio_validade AS \"Inicio Validade\", "
                       "p.fim_validade AS \"Fim Validade\" FROM erp_fis.reinf_processo_suspensao s JOIN erp_fis.reinf_processo p "
                       "ON p.id_reinf_processo = s.id_reinf_processo ORDER BY p.numero_processo, s.id_reinf_processo_suspensao"),
        1, 2, 1, pgWordSearch);
    // Nothing was chosen: a row just appended is dropped, and a row under edit loses its unposted
    // changes, including a typed amount.
    if (id.isNull()) {
        if (qryItemProcesso.State() == dsEdit || qryItemProcesso.State() == dsInsert)
            qryItemProcesso.Cancel();
        return;
    }
    // The lookup returns just the id, so the columns shown in the grid are read again for it.
    TQuery s;
    s.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ p.numero_processo, p.codigo_tipo_processo, tp.descricao AS descricao_tipo_processo, "
        "s.codigo_suspensao, s.codigo_indicativo_suspensao, ind.descricao AS descricao_indicativo_suspensao, s.data_decisao "
        "FROM erp_fis.reinf_processo_suspensao s JOIN erp_fis.reinf_processo p ON p.id_reinf_processo = s.id_reinf_processo "
        "LEFT JOIN erp_fis.v_reinf_tipo_processo tp ON tp.codigo = p.codigo_tipo_processo "
        "LEFT JOIN erp_fis.v_reinf_indicativo_suspensao ind ON ind.codigo = s.codigo_indicativo_suspensao "
        "WHERE s.id_reinf_processo_suspensao = :ID"));
    s.ParamByName(QStringLiteral("ID"))->SetAsVariant(id);
    s.Open();
    // Fields can be assigned only in an editing state; a row just appended is already in one and
    // must keep its insert state.
    if (qryItemProcesso.State() == dsBrowse)
        qryItemProcesso.Edit();
    qryItemProcesso.FieldByName(QStringLiteral("ID_REINF_PROCESSO_SUSPENSAO"))->SetAsVariant(id);
    // These copies serve the grid; what gets stored is the process id. The names must match the
    // columns of both selects. The row is left unposted so that the amount can still be typed.
    for (const char *c : {"NUMERO_PROCESSO", "CODIGO_TIPO_PROCESSO", "DESCRICAO_TIPO_PROCESSO", "CODIGO_SUSPENSAO",
                          "CODIGO_INDICATIVO_SUSPENSAO", "DESCRICAO_INDICATIVO_SUSPENSAO", "DATA_DECISAO"})
        qryItemProcesso.FieldByName(QString::fromLatin1(c))->SetAsVariant(s.FieldByName(QString::fromLatin1(c))->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Processos::b_exc_obj_custo_empenhoClick(TObject *)
{
    if (!qryItemProcesso.Active() || qryItemProcesso.IsEmpty())
        return;
    // A row still being inserted has never been written, so cancelling is enough and no DELETE is
    // issued.
    if (qryItemProcesso.State() == dsInsert) {
        qryItemProcesso.Cancel();
        return;
    }
    qryItemProcesso.Delete();
    grdProcessosItemEntrada->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::B_SairClick(TObject *Sender)
{
    // Posts an amount still being typed before leaving, which saves it through AfterPost. If
    // BeforePost refuses the row, the inherited exit below is not reached.
    if ((qryItemProcesso.State() == dsEdit || qryItemProcesso.State() == dsInsert) && qryItemProcesso.Modified())
        qryItemProcesso.Post();
    TF_Single_Form5::B_SairClick(Sender);
}
