// The item editor's FIFO campaign (offered when a campaign of the order's company, date, price
// table and representative has the product; its price comes from the price function), and the
// upper panel of "Critério Expedição": loading of the day's production, the sales order
// (contract) the item serves, and the destination market of carcass cuts.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "UiTypes.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalheProduto.h"
#include "U_DigitacaoPedidoDetalheProdutoComum.h"
#include "U_PesquisaGlobal5.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using itens::Campo;
using itens::Foca;
using itens::Texto;

namespace {

// Turns a UTF-8 literal into a QString, so that accented captions, messages and column aliases
// such as "Descrição" are decoded correctly.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The chosen value of a lookup on the shared dialog; an invalid value when nothing was chosen. A
// title of its own is shown for this lookup only.
QVariant Pesquisa(const QString &sql, const TValoresParametros &parametros, const QString &titulo = {})
{
    // The dialog is created on the first lookup and then reused through the global pointer, so a
    // caption set on it would stay for later lookups unless it were put back.
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    // Guard that restores the dialog's caption when Pesquisa ends. Its destructor runs after the
    // result of Open has been built, and also when Open throws, so neither path leaves one
    // lookup's title on the next one.
    struct Titulo {
        QString anterior;
        bool trocado;
        ~Titulo()
        {
            // With no title passed, trocado is false and the caption is left alone. The global is
            // tested again because it may have been reset while the dialog was open.
            if (trocado && F_PesquisaGlobal5)
                F_PesquisaGlobal5->SetCaption(anterior);
        }
    } volta{F_PesquisaGlobal5->Caption(), !titulo.isEmpty()};
    // The guard has to be built before this point: it copies the caption, and after SetCaption it
    // would save the new title instead of the old one.
    if (!titulo.isEmpty())
        F_PesquisaGlobal5->SetCaption(titulo);
    return F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), parametros);
}

}  // namespace

// Adds the lookup button and the campaign description to a campaign panel that is already there.
// The panel, its layout and edtI_CamanhaFIFO must exist before this call, since all three are used
// without a check.
void TF_DigitacaoPedidoDetalheProduto::CriaCampanhaFIFO()
{
    TDataSource *ds = m_pedido->DS_Item_Pedido;
    // The cast is unchecked, so the panel's layout has to be a QHBoxLayout; another kind would be
    // undefined behaviour.
    auto *layout = static_cast<QHBoxLayout *>(PnlItemPedidoCampanhaFIFO->layout());
    B_Campanha = new TSpeedButton(PnlItemPedidoCampanhaFIFO, QStringLiteral("B_Campanha"), QStringLiteral("..."));
    edtI_CamanhaFIFO->SetLookupButton(B_Campanha);
    DBTextCampanha = Texto(PnlItemPedidoCampanhaFIFO, QStringLiteral("DBTextCampanha"), ds, QStringLiteral("DESCRICAO_CAMPANHA"));
    layout->addWidget(B_Campanha);
    // Stretch 1 gives the spare width of the row to the description; the button keeps its own
    // size.
    layout->addWidget(DBTextCampanha, 1);
    B_Campanha->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick);
    edtI_CamanhaFIFO->OnExit = Handler(this, &TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit);
}

// Builds the upper panel of TabSheet2 and binds its fields to the order editor's item data source.
// TabSheet2, with its layout, and pnlDesativarValidacaoOrdemVenda must have been created earlier.
// The grid has four columns: label, edit, button and description; the two checkboxes span all of
// them.
void TF_DigitacaoPedidoDetalheProduto::CriaPainelCriterio()
{
    TDataSource *ds = m_pedido->DS_Item_Pedido;
    auto *painel = new TPanel(TabSheet2, QStringLiteral("pnlCriterioItem"));
    auto *g = new QGridLayout(painel);
    DBCheckBox1 = new TDBCheckBox(painel, QStringLiteral("DBCheckBox1"), U("Permite Carregar Produção Dia"));
    DBCheckBox1->SetDataSource(ds);
    DBCheckBox1->SetDataField(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"));
    DBCheckBox1->SetValueChecked(QStringLiteral("1"));
    DBCheckBox1->SetValueUnchecked(QStringLiteral("0"));
    g->addWidget(DBCheckBox1, 0, 0, 1, 4);

    // This panel is created elsewhere and receives its layout here. A Qt widget holds one layout,
    // so it must not have one yet and this method should run once per form.
    auto *pd = new QHBoxLayout(pnlDesativarValidacaoOrdemVenda);
    DBCheckBox2 = new TDBCheckBox(pnlDesativarValidacaoOrdemVenda, QStringLiteral("DBCheckBox2"),
                                  U("Desativar Validação da Ordem de Venda"));
    DBCheckBox2->SetDataSource(ds);
    DBCheckBox2->SetDataField(QStringLiteral("DESATIVAR_CONTRATO"));
    // The sense is inverted: checked stores 1 in DESATIVAR_CONTRATO, meaning that the sales order
    // is not validated.
    DBCheckBox2->SetValueChecked(QStringLiteral("1"));
    DBCheckBox2->SetValueUnchecked(QStringLiteral("0"));
    pd->addWidget(DBCheckBox2);
    // Adding the panel to the grid also makes it a child of painel, so from here on it is shown,
    // hidden and destroyed with painel.
    g->addWidget(pnlDesativarValidacaoOrdemVenda, 1, 0, 1, 4);

    Label18 = new TLabel(painel, QStringLiteral("Label18"), QStringLiteral("Ordem de Venda"));
    DBEdit9 = Campo(painel, QStringLiteral("DBEdit9"), ds, QStringLiteral("ID_ORDEM_VENDA"));
    b_OrdemVenda = new TSpeedButton(painel, QStringLiteral("b_OrdemVenda"), QStringLiteral("..."));
    DBEdit9->SetLookupButton(b_OrdemVenda);
    DBText9 = Texto(painel, QStringLiteral("DBText9"), ds, QStringLiteral("DESC_ORDEM_VENDA"));
    g->addWidget(Label18, 2, 0);
    g->addWidget(DBEdit9, 2, 1);
    g->addWidget(b_OrdemVenda, 2, 2);
    g->addWidget(DBText9, 2, 3);

    Label28 = new TLabel(painel, QStringLiteral("Label28"), QStringLiteral("Mercado Destino"));
    dbedtDestinoAbate = Campo(painel, QStringLiteral("dbedtDestinoAbate"), ds, QStringLiteral("ID_DESTINO_ABATE"));
    btnDestinoAbate = new TSpeedButton(painel, QStringLiteral("btnDestinoAbate"), QStringLiteral("..."));
    dbedtDestinoAbate->SetLookupButton(btnDestinoAbate);
    DBText15 = Texto(painel, QStringLiteral("DBText15"), ds, QStringLiteral("DESCRICAO_DESTINO_ABATE"));
    g->addWidget(Label28, 3, 0);
    g->addWidget(dbedtDestinoAbate, 3, 1);
    g->addWidget(btnDestinoAbate, 3, 2);
    g->addWidget(DBText15, 3, 3);
    // The page's layout must already be a QVBoxLayout, as the cast is not checked. The panel goes
    // below whatever the page holds at this moment, so the order of the creation calls decides the
    // position.
    static_cast<QVBoxLayout *>(TabSheet2->layout())->addWidget(painel);

    b_OrdemVenda->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick);
    DBEdit9->OnExit = Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit);
    DBCheckBox2->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click);
    btnDestinoAbate->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick);
    dbedtDestinoAbate->OnExit = Handler(this, &TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit);
}

// ---- FIFO campaign ---------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::OfereceCampanhaFIFO()
{
    TQuery *i = I();
    TQuery *m = M();
    // Without a product there is nothing to match, so the panel is hidden before the database is
    // asked.
    if (i->FieldByName("CODIGO_PRODUTO")->AsString().trimmed().isEmpty()) {
        PnlItemPedidoCampanhaFIFO->SetVisible(false);
        return;
    }
    // One matching campaign is enough, hence the constant 1 and LIMIT 1. The issue date is cut to
    // a day: an order issued on the 10th at 15:30 compares as the 10th and still matches a
    // campaign ending on the 10th. The order holds the representative's entity while the campaign
    // lists representative codes, so the last EXISTS goes through erp_fin.representante to compare
    // the two.
    const QVariant campanha = Valor(QStringLiteral(
        "SELECT /*PRG# 271*/ 1 FROM erp_ven.campanha_fifo c"
        " WHERE c.codigo_empresa = :EMPRESA"
        "   AND CAST(:EMISSAO AS timestamp)::date BETWEEN c.data_vigencia_inicial AND c.data_vigencia_final"
        "   AND EXISTS (SELECT 1 FROM erp_ven.campanha_fifo_item ci JOIN erp_ven.produto p ON p.sequencial_produto = ci.sequencial_produto"
        "                WHERE ci.id_campanha_fifo = c.id_campanha_fifo AND p.codigo_produto = :PRODUTO)"
        "   AND EXISTS (SELECT 1 FROM erp_ven.campanha_fifo_tabela_preco ct"
        "                WHERE ct.id_campanha_fifo = c.id_campanha_fifo AND ct.numero_tabela = :NUMERO_TABELA)"
        "   AND EXISTS (SELECT 1 FROM erp_ven.campanha_fifo_representante cr"
        "                 JOIN erp_fin.representante r ON r.codigo_representante = cr.codigo_representante"
        "                 JOIN erp_ven.entidade e ON e.codigo_entidade = r.codigo_entidade"
        "                WHERE cr.id_campanha_fifo = c.id_campanha_fifo AND e.codigo_entidade = :ENTIDADE_REPRESENTANTE)"
        " LIMIT 1"),
        {{QStringLiteral("EMPRESA"), m->FieldByName("CODIGO_EMPRESA")->Value()},
         {QStringLiteral("EMISSAO"), m->FieldByName("DATA_EMISSAO")->Value()},
         {QStringLiteral("PRODUTO"), i->FieldByName("CODIGO_PRODUTO")->AsString().trimmed()},
         {QStringLiteral("NUMERO_TABELA"), m->FieldByName("NUMERO_TABELA")->Value()},
         {QStringLiteral("ENTIDADE_REPRESENTANTE"), m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->Value()}});
    if (!campanha.isNull()) {
        // The panel is shown before the focus is moved, because a control on a hidden panel cannot
        // take the focus.
        PnlItemPedidoCampanhaFIFO->SetVisible(true);
        Foca(edtI_CamanhaFIFO);
    } else {
        PnlItemPedidoCampanhaFIFO->SetVisible(false);
        // A field can be written only while the row is in edit or insert, so in browse the stored
        // campaign stays. The null test avoids touching the row when there is nothing to clear.
        if (!i->FieldByName("ID_CAMPANHA_FIFO")->IsNull() && (Editando() || Inserindo()))
            i->FieldByName("ID_CAMPANHA_FIFO")->Clear();
    }
}

// Tests the campaign now on the item row, not one passed in, against the given product. Company,
// period and product must all match; a failure of any of them gives false, and so does an empty
// ID_CAMPANHA_FIFO, since comparing with NULL finds no row. The row's campaign must therefore be
// set before the call.
bool TF_DigitacaoPedidoDetalheProduto::CampanhaValidaParaProduto(const QString &produto)
{
    TQuery *m = M();
    return !Valor(QStringLiteral(
                      "SELECT /*PRG# 271*/ 1 FROM erp_ven.campanha_fifo c"
                      " WHERE c.id_campanha_fifo = :CAMPANHA AND c.codigo_empresa = :EMPRESA"
                      "   AND CAST(:EMISSAO AS timestamp) BETWEEN c.data_vigencia_inicial AND c.data_vigencia_final"
                      "   AND EXISTS (SELECT 1 FROM erp_ven.campanha_fifo_item ci"
                      "                 JOIN erp_ven.produto p ON p.sequencial_produto = ci.sequencial_produto"
                      "                WHERE ci.id_campanha_fifo = c.id_campanha_fifo AND p.codigo_produto = :PRODUTO)"),
                  {{QStringLiteral("CAMPANHA"), I()->FieldByName("ID_CAMPANHA_FIFO")->Value()},
                   {QStringLiteral("EMPRESA"), m->FieldByName("CODIGO_EMPRESA")->Value()},
                   {QStringLiteral("EMISSAO"), m->FieldByName("DATA_EMISSAO")->Value()},
                   {QStringLiteral("PRODUTO"), produto.trimmed()}})
                .isNull();
}

// Lets the user pick a campaign and then passes it through the same checks as a typed one. The
// list is filtered by the row's SEQUENCIAL_PRODUTO, whereas the check on leaving the field uses
// CODIGO_PRODUTO, so both must describe the same product.
void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick(TObject *)
{
    if (!B_Campanha->Enabled())
        return;
    TQuery *m = M();
    Foca(edtI_CamanhaFIFO);
    const QVariant escolhido = Pesquisa(
        U("SELECT c.id_campanha_fifo AS \"Código\", c.descricao AS \"Descrição\","
          "       c.data_vigencia_inicial AS \"Vigência Inicial\", c.data_vigencia_final AS \"Vigência Final\""
          "  FROM erp_ven.campanha_fifo c"
          " WHERE c.codigo_empresa = :EMPRESA"
          "   AND CAST(:EMISSAO AS timestamp) BETWEEN c.data_vigencia_inicial AND c.data_vigencia_final"
          "   AND EXISTS (SELECT 1 FROM erp_ven.campanha_fifo_item ci"
          "                WHERE ci.id_campanha_fifo = c.id_campanha_fifo AND ci.sequencial_produto = :PRODUTO)"
          " ORDER BY c.data_vigencia_inicial DESC, c.id_campanha_fifo DESC"),
        {{QStringLiteral("EMPRESA"), m->FieldByName("CODIGO_EMPRESA")->Value()},
         {QStringLiteral("EMISSAO"), m->FieldByName("DATA_EMISSAO")->Value()},
         {QStringLiteral("PRODUTO"), I()->FieldByName("SEQUENCIAL_PRODUTO")->Value()}},
        QStringLiteral("Pesquisa Campanha FIFO"));
    // Leaving before Edit means that a cancelled lookup does not put the row in edit state.
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    TQuery *i = I();
    // Only a browsed row needs Edit; a row already being inserted or edited keeps its state and
    // its pending values.
    if (i->State() == dsBrowse)
        i->Edit();
    i->FieldByName("ID_CAMPANHA_FIFO")->SetAsVariant(escolhido);
    // Setting the field from code does not make the control lose focus, so the exit handler is
    // called by hand to check the campaign and fill in the description and price. It may abort,
    // and the chosen id is then already on the row.
    edtI_CamanhaFIFOExit(edtI_CamanhaFIFO);
}

// Checks the campaign on the row, then fills in its description, the unit price and the quota. It
// writes item fields, so it does nothing while the row is in browse.
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit(TObject *)
{
    TQuery *i = I();
    if (i->State() == dsBrowse)
        return;
    TField *campanha = i->FieldByName("ID_CAMPANHA_FIFO");
    // Null and 0 both mean that the item has no campaign.
    if (!campanha->IsNull() && campanha->AsFloat() != 0) {
        // The coalesce keeps a campaign without a description apart from an id that does not
        // exist: only the latter is meant to come back as null.
        const QVariant descricao = Valor(
            QStringLiteral("SELECT /*PRG# 271*/ coalesce(descricao, '') FROM erp_ven.campanha_fifo WHERE id_campanha_fifo = :CAMPANHA"),
            {{QStringLiteral("CAMPANHA"), campanha->Value()}});
        if (!descricao.isNull()) {
            const QString produto = i->FieldByName("CODIGO_PRODUTO")->AsString();
            if (!CampanhaValidaParaProduto(produto)) {
                MessageDlg(U("Data de vigência da campanha ") + campanha->AsString()
                               + U(" está fora da data de emissão deste pedido!"),
                           mtWarning, {mbOK});
                Foca(edtI_CamanhaFIFO);
                // Abort raises a silent exception, so neither the description nor the price below
                // is written. The focus is moved first because nothing after Abort runs.
                Abort();
            }
            i->FieldByName("DESCRICAO_CAMPANHA")->SetAsString(descricao.toString());
            // The price is asked for only once the campaign has passed the check, and it replaces
            // whatever unit price the row had, including one typed by hand.
            i->FieldByName("VALOR_UNITARIO")->SetAsFloat(RetornaPrecoTabela(produto));
        } else if (edtI_CamanhaFIFO->CanFocus()) {
            MessageDlg(U("Não foi localizado Campanha. Por favor verifique."), mtWarning, {mbOK});
            i->FieldByName("DESCRICAO_CAMPANHA")->Clear();
            Foca(edtI_CamanhaFIFO);
            Abort();
        }
    } else {
        i->FieldByName("DESCRICAO_CAMPANHA")->SetAsString(QString());
    }
    // Reached with or without a campaign, but not after an Abort. Both product fields are tested
    // so that the quota is not opened for a blank product or for a null sequence read as 0.
    if (!i->FieldByName("CODIGO_PRODUTO")->AsString().trimmed().isEmpty() && !i->FieldByName("SEQUENCIAL_PRODUTO")->IsNull())
        AbreDisponibilidade(i->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt());
}

// ---- sales order (contract) ------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick(TObject *)
{
    // Guards direct calls too: DBCheckBox2Click disables this button when the sales order
    // validation is switched off.
    if (!b_OrdemVenda->Enabled())
        return;
    Foca(DBEdit9);
    // Lists the sales orders with at least one item of this product; EXISTS keeps an order with
    // several such items to one line. The product comes from the member sequencial_produto, not
    // from the row, so it must be up to date before the click. It is held as a double and
    // converted to a whole number for the comparison. With no title passed, the dialog keeps its
    // own caption.
    const QVariant escolhido = Pesquisa(
        U("SELECT o.id_ordem_venda AS \"Código\", o.descricao AS \"Descrição\" FROM erp_ven.ordem_venda o"
          " WHERE EXISTS (SELECT 1 FROM erp_ven.ordem_venda_item oi"
          "                WHERE oi.id_ordem_venda = o.id_ordem_venda AND oi.sequencial_produto = :PRODUTO)"
          " ORDER BY o.id_ordem_venda"),
        {{QStringLiteral("PRODUTO"), qint64(sequencial_produto)}});
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    TQuery *i = I();
    if (i->State() == dsBrowse)
        i->Edit();
    i->FieldByName("ID_ORDEM_VENDA")->SetAsVariant(escolhido);
    // Called by hand because assigning the field does not fire the control's exit; it loads the
    // description of the chosen order.
    DBEdit9Exit(DBEdit9);
}

// Refreshes the description from the sales order's id. An unknown id is not refused here: the
// description is blanked, the id stays on the row and the user may go on.
void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit(TObject *)
{
    if (!Editando() && !Inserindo())
        return;
    TQuery *i = I();
    // A null id skips the query and takes the same path as an order that was not found.
    const QVariant descricao =
        i->FieldByName("ID_ORDEM_VENDA")->IsNull()
            ? QVariant()
            : Valor(QStringLiteral("SELECT /*PRG# 271*/ descricao FROM erp_ven.ordem_venda WHERE id_ordem_venda = :ORDEM"),
                    {{QStringLiteral("ORDEM"), i->FieldByName("ID_ORDEM_VENDA")->Value()}});
    if (descricao.isNull())
        i->FieldByName("DESC_ORDEM_VENDA")->Clear();
    else
        i->FieldByName("DESC_ORDEM_VENDA")->SetAsString(descricao.toString());
}

// Keeps the sales order controls in step with the checkbox. An item whose EXPEDIDO is not 0 is
// left before anything changes, so neither its controls nor its sales order are altered here.
void TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click(TObject *)
{
    TQuery *i = I();
    if (i->FieldByName("EXPEDIDO")->AsInteger() != 0)
        return;
    const bool desativada = DBCheckBox2->Checked();
    for (TControlBase *c : std::initializer_list<TControlBase *>{DBEdit9, DBText9, b_OrdemVenda})
        c->SetEnabled(!desativada);
    DBEdit9->SetColor(desativada ? clMenu : clWindow);
    // In browse only the controls change. While the row is being edited or inserted, switching the
    // validation off also drops the sales order and its description; switching it on again does
    // not bring them back.
    if (desativada && (Editando() || Inserindo())) {
        i->FieldByName("ID_ORDEM_VENDA")->Clear();
        i->FieldByName("DESC_ORDEM_VENDA")->Clear();
    }
}

// ---- destination market ----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::MostraDestinoAbate(bool mostra)
{
    for (TControlBase *c : std::initializer_list<TControlBase *>{Label28, dbedtDestinoAbate, btnDestinoAbate, DBText15})
        c->SetVisible(mostra);
}

void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick(TObject *)
{
    if (!btnDestinoAbate->Enabled())
        return;
    Foca(dbedtDestinoAbate);
    // A null ativo counts as active. The exit handler applies the same condition, so a destination
    // picked here is not rejected there unless it changes in between.
    const QVariant escolhido = Pesquisa(
        U("SELECT d.id_destino_abate AS \"Código\", d.descricao AS \"Descrição\", d.sigla AS \"Sigla\""
          "  FROM erp_pec.destino_abate d WHERE coalesce(d.ativo, 1) = 1 ORDER BY d.descricao"),
        {});
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    TQuery *i = I();
    if (i->State() == dsBrowse)
        i->Edit();
    i->FieldByName("ID_DESTINO_ABATE")->SetAsVariant(escolhido);
    dbedtDestinoAbateExit(dbedtDestinoAbate);
}

// Stricter than the sales order field: a destination that is unknown or inactive is removed from
// the row and the action is aborted, while an empty one is accepted.
void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit(TObject *)
{
    TQuery *i = I();
    if (i->State() == dsBrowse)
        return;
    TField *destino = i->FieldByName("ID_DESTINO_ABATE");
    // An empty destination is valid; its old description is cleared so that it does not stay
    // beside a blank code.
    if (destino->IsNull() || destino->AsString().trimmed().isEmpty()) {
        i->FieldByName("DESCRICAO_DESTINO_ABATE")->Clear();
        return;
    }
    const QVariant descricao = Valor(
        QStringLiteral("SELECT /*PRG# 271*/ coalesce(descricao, '') FROM erp_pec.destino_abate"
                       " WHERE id_destino_abate = :DESTINO AND coalesce(ativo, 1) = 1"),
        {{QStringLiteral("DESTINO"), destino->Value()}});
    // Null stands for no active destination with this code, since the coalesce turns a missing
    // description into text.
    if (descricao.isNull()) {
        MessageDlg(U("Destino Abate não cadastrado ou inativo!"), mtWarning, {mbOK});
        // Both fields are cleared before Abort, which ends the handler by exception; otherwise the
        // refused code would remain on the row.
        destino->Clear();
        i->FieldByName("DESCRICAO_DESTINO_ABATE")->Clear();
        Abort();
    }
    i->FieldByName("DESCRICAO_DESTINO_ABATE")->SetAsString(descricao.toString());
}
