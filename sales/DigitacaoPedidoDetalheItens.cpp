// The order editor's items: adding, changing and deleting them, the checks before an item is
// stored (prices, quantities, limits), what follows storing and deleting one, the rows' colours and
// replacing an item by its composition.
#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DialogService.h"
#include "Dialogs.h"
#include "DigitacaoPedidoDetalheComum.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_RefaturamentoBoletim.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Consultas.h"

namespace {

using pedidodetalhe::U;

// A number read from the text of the average label: the decimal comma, thousands dots removed.
double NumeroDoTexto(QString texto)
{
    // The dots must go before the comma becomes one, or the decimal point would be removed too:
    // "1.234,50" turns into "1234,50", then "1234.50", and gives 1234.5. Text that isn't a number
    // gives 0.
    texto = texto.trimmed();
    texto.remove('.');
    texto.replace(',', '.');
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? v : 0;
}

}  // namespace

// Saves the order, opens the item editor for a new item and reloads the items when the editor
// returns.
void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(TObject *)
{
    // Compares text, so "0,00" passes here; Q_Item_PedidoBeforeInsert tests the stored number and
    // refuses it there.
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
        const QString q = edtQuantidadePrevista->Text().trimmed();
        if (q.isEmpty() || q == "0") {
            MessageDlg(U("Por favor Informe a Quantidade Prevista, não pode ser 0"), mtInformation, {mbOK});
            return;
        }
    }
    if (!B_Adiciona->isEnabled())
        return;
    B_Adiciona->SetEnabled(false);  // one item editor at a time
    try {
        // Tells Q_Item_PedidoAfterPost that this is a new item, so no earlier quantity is added to
        // the available stock.
        modifica_item = false;
        // The order is saved before its items, so a new item has a stored order to belong to. Item
        // changes left pending are then dropped, so they can't be written along with the new one.
        GravaEMantemEdicao();
        Q_Item_Pedido->CancelUpdates();
        if (AbreEditorItem)
            AbreEditorItem(*this, false);
    } catch (...) {
        // A failure frees the button and reloads the items before the error goes on, otherwise no
        // further item could be added.
        B_Adiciona->SetEnabled(true);
        AbreItens();
        throw;
    }
    B_Adiciona->SetEnabled(true);
    AbreItens();
    const bool temItens = !Q_Item_Pedido->IsEmpty();
    // Items are priced and checked against the order's client and representative, so these
    // controls are open only while there are no items.
    DBEdit1->SetEnabled(!temItens);
    DBEdit4->SetEnabled(!temItens);
    B_Cliente->SetEnabled(!temItens);
    b_representante->SetEnabled(!temItens);
    realiza_consulta = 0;
}

// Opens the item editor on the current item. With no items it just sets realiza_consulta to 1 and
// returns.
void TF_DigitacaoPedidoDetalhe::B_AlteraClick(TObject *)
{
    if (Q_Item_Pedido->IsEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    if (!B_Altera->isEnabled())
        return;
    if (EmEdicaoPedido()) {
        // Makes Q_Item_PedidoAfterPost add the item's earlier quantity back to the available
        // stock. It is set only when the order is in edit.
        modifica_item = true;
        if (alterarPedido())
            GravaEMantemEdicao();
    }
    try {
        if (AbreEditorItem)
            AbreEditorItem(*this, true);
    } catch (...) {
        // The items are reloaded on failure as well, so the grid shows what is stored and not a
        // half-made change.
        AbreItens();
        throw;
    }
    AbreItens();
}

// Deleting sets off Q_Item_PedidoBeforeDelete, which lowers the order total and removes the
// dependent rows, and then Q_Item_PedidoAfterDelete, which writes the pending change and refreshes
// the credit.
void TF_DigitacaoPedidoDetalhe::B_ExcluiClick(TObject *)
{
    if (Q_Item_Pedido->IsEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    if (!B_Exclui->isEnabled())
        return;
    // Saved before the question, so the order's changes are stored even if the user answers no.
    GravaEMantemEdicao();
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
        try {
            Q_Item_Pedido->Delete();
        } catch (...) {
            // After a refused or failed delete the items are read again, since the dataset may no
            // longer match the database.
            AbreItens();
            throw;
        }
    }
    AbreItens();
    // Deleting the last item opens the client and representative controls again; B_AdicionaClick
    // applies the same rule.
    const bool temItens = !Q_Item_Pedido->IsEmpty();
    DBEdit1->SetEnabled(!temItens);
    DBEdit4->SetEnabled(!temItens);
    B_Cliente->SetEnabled(!temItens);
    b_representante->SetEnabled(!temItens);
}

// Refuses before the new row exists, so Abort leaves no half-filled item behind.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert(TDataSet *)
{
    TQuery *m = M();
    if (m->FieldByName("SITUACAO_SINTEGRA")->AsString() == "B") {
        MessageDlg(U("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"), mtError, {mbOK});
        Abort();
    }
    // Q_Item_PedidoBeforePost uses the planned quantity to look up the price in this mode, so it
    // must be above zero before the first item. A null one reads as 0 and is refused.
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto && m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() <= 0) {
        MessageDlg(U("Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por Pedido (Mix "
                     "de Produtos) e não foi informado a Quantidade Prevista!"),
                   mtError, {mbOK});
        Abort();
    }
}

// Gives the new row its key, its order and its starting values. The key is drawn now and not at
// the save, because the checks before the post already search by it.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert(TDataSet *)
{
    TQuery *i = Q_Item_Pedido;
    i->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_ven.SQ_ITEM_PEDIDO")));
    i->FieldByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(M()->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    i->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));
    i->FieldByName("DESCONTO")->SetAsFloat(0);
    // "B" when the simplified shipping process is on or the return-note panel is visible,
    // otherwise "L". The mode later decides the shipped flag, the auxiliary quantity check and the
    // stock warning.
    i->FieldByName("MODO_EMBARQUE")->SetAsString(
        F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual || pnlNotaDevolucao->isVisibleTo(this) ? QStringLiteral("B")
                                                                                                      : QStringLiteral("L"));
    i->FieldByName("PRECO_CUSTO")->SetAsFloat(0);
    i->FieldByName("DESATIVAR_CONTRATO")->SetAsInteger(0);
    i->FieldByName("EXPEDIDO_ITEM")->SetAsInteger(0);
    i->FieldByName("ID_CAMPANHA_FIFO")->SetAsInteger(0);
    i->FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA")
        ->SetAsInteger(RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == "METODO_J" ? 1 : 0);
}

// The common way to refuse an item: message, then the field to focus, then Abort. A statement
// after a call to it doesn't run, so values needed later must be put in order first. The focus
// step is skipped when no item editor is open.
void TF_DigitacaoPedidoDetalhe::RecusaItem(const QString &mensagem, TMsgDlgType tipo, const QString &foco)
{
    MessageDlg(mensagem, tipo, {mbOK});
    if (EditorItem && EditorItem->FocaEditAposMensagem)
        EditorItem->FocaEditAposMensagem(foco);
    Abort();
}

// Opens the price row that Q_Item_PedidoBeforePost reads its limits from. The query is closed
// before its parameters change and stays open afterwards for the caller.
void TF_DigitacaoPedidoDetalhe::AbrePrecoTabelaItem(double tabela, double produto, double empresa, double cliente,
                                                   double condicao, const QVariant &data, double linha, double regiao,
                                                   double representante, double especie, double secao, double peso,
                                                   double quantidadePrevista, double item, double campanhaFifo)
{
    TQuery *q = Q_PPL_TABELA_PRECO;
    q->Close();
    // The keys come as doubles because callers read them with AsFloat. They are cut to whole
    // numbers, not rounded: 12.9 would be sent as 12.
    auto inteiro = [q](const char *nome, double v) { q->ParamByName(QString::fromLatin1(nome))->SetAsLargeInt(qint64(v)); };
    inteiro("SEQ_TABELA_PRECO", tabela);
    inteiro("SEQ_PRODUTO", produto);
    inteiro("CODIGO_EMPRESA", empresa);
    inteiro("CODIGO_CLIENTE", cliente);
    inteiro("SEQ_CONDICAO_PAGAMENTO", condicao);
    q->ParamByName("DATA")->SetAsVariant(data);
    inteiro("SEQUENCIAL_LINHA", linha);
    inteiro("SEQUENCIAL_REGIAO_VENDA", regiao);
    inteiro("CODIGO_REPRESENTANTE", representante);
    inteiro("SEQ_ESPECIE_COBRANCA", especie);
    inteiro("ID_SECAO_COMERCIAL", secao);
    // Weight and planned quantity may have decimals, so they go as floats and not through the
    // helper that cuts to whole numbers.
    q->ParamByName("PESO")->SetAsFloat(peso);
    q->ParamByName("QUANTIDADE_PREVISTA")->SetAsFloat(quantidadePrevista);
    inteiro("SEQUENCIAL_ITEM_PEDIDO", item);
    inteiro("ID_CAMPANHA_FIFO", campanhaFifo);
    q->Open();
}

// Refuses a unit price above the ceiling, or lets it through with a warning when the order is to
// be approved. The third argument has no name and takes no part in the result.
void TF_DigitacaoPedidoDetalhe::VerificaPrecoMaximo(double precoMaximo, double precoLiberado, double,
                                                    double valorUnitario)
{
    Q_Categoria->Close();
    Q_Categoria->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsLargeInt(M()->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsLargeInt());
    Q_Categoria->Open();
    // Set on each call, even if the price turns out to be fine. An order category that isn't found
    // means no approval.
    necessitaAprovacao = !Q_Categoria->IsEmpty() && Q_Categoria->FieldByName("NECESSITA_APROVACAO")->AsString() == "S";
    auto r4 = [](double v) { return pedido::ArredondaCasasDecimais(4, v); };
    // Nothing to check for a zero price, a price within the maximum or a campaign item. Both sides
    // are rounded to 4 decimals, so a tiny remainder in a double doesn't count as above the limit.
    if (valorUnitario == 0 || r4(precoMaximo) >= r4(valorUnitario) || Q_Item_Pedido->FieldByName("ID_CAMPANHA_FIFO")->AsFloat() != 0)
        return;
    // A released price replaces the maximum as the ceiling. With a maximum of 10 and a released
    // price of 12, a price of 11 passes and 12.5 is stopped.
    const double teto = precoLiberado > 0 ? precoLiberado : precoMaximo;
    if (r4(teto) < r4(valorUnitario)) {
        const QString texto = FormatFloat(QStringLiteral("#,##0.0000"), teto);
        // Both conditions are needed to go on with a warning; in the other cases the post is
        // aborted.
        if (necessitaAprovacao && RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == "METODO_O") {
            MessageDlg(U("O valor máximo permitido é de ") + texto + U(". O Pedido será enviado para Aprovação!"), mtWarning, {mbOK});
        } else {
            MessageDlg(U("O valor máximo permitido é de ") + texto, mtWarning, {mbOK});
            Abort();
        }
    }
}

// The gate every post of this dataset goes through. It settles the price table and quantity first,
// because the price row depends on both, then checks price, limits, shipping, grouping and
// invoice, and fills the derived columns near the end. Q_Execucao is shared by many steps, so each
// one copies its results and closes it before the next. The order total changes last, as a refusal
// may come at any earlier step.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(TDataSet *)
{
    TQuery *i = Q_Item_Pedido;
    TQuery *m = M();
    const bool insercao = i->State() == dsInsert;
    auto f = [i](const char *nome) { return i->FieldByName(QString::fromLatin1(nome)); };
    auto antigo = [i](const char *nome) { return i->FieldByName(QString::fromLatin1(nome))->OldValue(); };
    // Holds for changed rows only: on an insert it is false for every field, so steps that matter
    // to new items test insercao as well.
    auto mudou = [&](const char *nome) { return !insercao && f(nome)->Value() != antigo(nome); };
    auto r4 = [](double v) { return pedido::ArredondaCasasDecimais(4, v); };
    auto t4 = [](double v) { return pedido::TruncaCasasDecimais(4, v); };
    // A post made without the item editor works with this default state. Quantidade gets the
    // stored quantity, so the later test for a raised quantity still has something to compare
    // with.
    TEstadoEditorItem padrao;
    padrao.Quantidade = antigo("QUANTIDADE").toDouble();
    const TEstadoEditorItem &ed = EditorItem ? *EditorItem : padrao;

    // 1. Price table of the item: the order's table is stored as null.
    const qint64 tabelaPedido = m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsLargeInt();
    if (!f("SEQUENCIAL_TABELA_PRECO")->IsNull() && f("SEQUENCIAL_TABELA_PRECO")->AsLargeInt() == tabelaPedido)
        f("SEQUENCIAL_TABELA_PRECO")->Clear();
    // The table that really applies. With table 7 on the order, an item set to 7 is stored as null
    // and t is 7; an item set to 9 keeps 9, and t is 9.
    const qint64 t = f("SEQUENCIAL_TABELA_PRECO")->IsNull() ? tabelaPedido : f("SEQUENCIAL_TABELA_PRECO")->AsLargeInt();
    // The editor's own table check runs only for an item whose table differs from the order's.
    if (!f("SEQUENCIAL_TABELA_PRECO")->IsNull() && ed.validaTabelaPrecoItem)
        ed.validaTabelaPrecoItem();
    // 2. (the average label is read as a number below)
    // 3. Credit figures to be refreshed when the value changes.
    if (insercao || f("VALOR_TOTAL")->Value() != antigo("VALOR_TOTAL"))
        vExecutouAtualizacaoLimiteCredCliente = false;
    // 4. Item count limit.
    if (limite_itens_pedido > 0 && insercao
        && QuantidadeItensPedido(m->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat()) >= limite_itens_pedido)
        RecusaItem(U("Quantidade de itens maior que a quantidade permitida."), mtWarning);
    // 5.
    if (old_sequencial_produto == 0)
        old_sequencial_produto = f("SEQUENCIAL_PRODUTO")->AsFloat();
    // 6. Shipping mode of an item already shipped.
    if (mudou("MODO_EMBARQUE")
        && !RetornaCampo(QStringLiteral("erp_ven.item_pedido_lote"), QStringLiteral("1"),
                         QStringLiteral("sequencial_item_pedido"), f("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt())
                .isNull()) {
        // Focus is asked for before the exception, because nothing after the throw runs.
        if (ed.FocaEditAposMensagem)
            ed.FocaEditAposMensagem({});
        throw Exception(U("Existe Expedição efetuada para este item!\rFaça o estorno para poder alterar a \"Forma de "
                          "Expedição\"!"));
    }
    // 7. Quantity.
    const double quantidade = f("QUANTIDADE")->AsFloat();
    // A null quantity reads as 0 and is refused along with negative ones.
    if (quantidade <= 0)
        RecusaItem(U("Valor inválido para o campo quantidade.\rValor informado: ") + f("QUANTIDADE")->AsString(), mtWarning);
    // 8. Product line released to the representative.
    Q_Execucao->Close();
    // The product passes if its line is linked to the order's representative; one matching row is
    // enough.
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT 1 FROM erp_ven.produto p JOIN erp_ven.linha_representante l ON l.sequencial_linha = p.sequencial_linha"
        " WHERE l.codigo_representante = :CODIGO_REPRESENTANTE AND p.codigo_produto = :CODIGO_PRODUTO"));
    Q_Execucao->ParamByName("CODIGO_REPRESENTANTE")->SetAsLargeInt(m->FieldByName("CODIGO_REPRESENTANTE")->AsLargeInt());
    Q_Execucao->ParamByName("CODIGO_PRODUTO")->SetAsString(f("CODIGO_PRODUTO")->AsString());
    Q_Execucao->Open();
    // The answer is copied so that the shared query can be closed before RecusaItem aborts.
    const bool linhaLiberada = !Q_Execucao->IsEmpty();
    Q_Execucao->Close();
    if (!linhaLiberada)
        RecusaItem(U("Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as preferências do "
                     "cadastro do agente."),
                   mtWarning);
    // 9. Item count and weight.
    const QString tipoUnidade = f("TIPO_UNIDADE_MEDIDA")->AsString();
    const bool porUnidade = tipoUnidade == "U" || tipoUnidade == "UN";
    double qtdeItem, pesoItem;
    if (!(tipoUnidade == "U")) {
        // For an item sold by weight the typed quantity is the weight and the pieces come from the
        // average. In unit "P", 50 with MediaQuantidade 4 is stored as QUANTIDADE_ITEM 4 and
        // PESO_ITEM 50. Without an average the quantity serves for both.
        qtdeItem = ed.MediaQuantidade > 0 ? ed.MediaQuantidade : quantidade;
        pesoItem = quantidade;
    } else {
        qtdeItem = quantidade;
        // For an item sold by unit the roles change: 10 units with MediaPeso 25 are stored as
        // QUANTIDADE_ITEM 10 and PESO_ITEM 25.
        pesoItem = ed.MediaPeso;
    }
    // 10. Product and net weight.
    Q_Execucao->Close();
    // The material is joined with LEFT JOIN, so a product without one still returns its row, with
    // an empty material type.
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT p.sequencial_produto, p.peso_liquido, p.sequencial_linha, m.tipo_material FROM erp_ven.produto p"
        " LEFT JOIN erp_mat.material m ON m.codigo_material = p.codigo_material WHERE p.codigo_produto = :CODIGO_PRODUTO"));
    Q_Execucao->ParamByName("CODIGO_PRODUTO")->SetAsString(f("CODIGO_PRODUTO")->AsString());
    Q_Execucao->Open();
    const double pesoLiquido = Q_Execucao->FieldByName("PESO_LIQUIDO")->AsFloat();
    const QString tipoMaterial = Q_Execucao->FieldByName("TIPO_MATERIAL")->AsString();
    if (!Q_Execucao->IsEmpty()) {
        // The product key follows the typed code, so the price and table checks further down look
        // up the same product that the user sees.
        f("SEQUENCIAL_PRODUTO")->SetAsLargeInt(Q_Execucao->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt());
        if (sequencial_linha == 0)
            sequencial_linha = Q_Execucao->FieldByName("SEQUENCIAL_LINHA")->AsInteger();
    }
    Q_Execucao->Close();
    // Material type "S" is exempt from the weight rule. A product that isn't found has no weight
    // or type, so it is refused here too.
    if (pesoLiquido <= 0 && tipoMaterial != "S")
        RecusaItem(U("Produto sem Peso Líquido Cadastrado!"), mtWarning);
    // 11. Quantity for the price.
    double q;
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
        // In this mode the price goes by the larger of the two quantities. With 100 planned, an
        // item of 20 is priced for 100 and an item of 150 for 150.
        q = std::max(quantidade, m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat());
    } else if (insercao || mudou("QUANTIDADE")) {
        // For weight units the quantity shown in the average label is used if there is one, with
        // its decimal comma converted; otherwise the typed quantity is.
        const double base = (tipoUnidade == "KG" || tipoUnidade == "P") && !ed.lbMedia.isEmpty() ? NumeroDoTexto(ed.lbMedia)
                                                                                                   : quantidade;
        Q_Execucao->Close();
        // The database turns the quantity into the one used for pricing, according to the table
        // and product. That is why t and SEQUENCIAL_PRODUTO are settled before this step.
        Q_Execucao->SQL.SetText(QStringLiteral(
            "SELECT erp_ven.pkg_item_preco__calcula_fator(:SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_PRODUTO, :QUANTIDADE)"
            " AS quantidade_fator"));
        Q_Execucao->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsLargeInt(t);
        Q_Execucao->ParamByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(f("SEQUENCIAL_PRODUTO")->AsLargeInt());
        Q_Execucao->ParamByName("QUANTIDADE")->SetAsFloat(base);
        Q_Execucao->Open();
        q = Q_Execucao->FieldByName("QUANTIDADE_FATOR")->AsFloat();
        Q_Execucao->Close();
    } else {
        // An unchanged quantity keeps the factor already on the row, and the function isn't
        // called.
        q = f("QUANTIDADE_ITEM_FATOR")->AsFloat();
    }
    // 12. Price row.
    AbrePrecoTabelaItem(double(t), f("SEQUENCIAL_PRODUTO")->AsFloat(), double(F_DigitacaoPedido->CodigoEmpresa),
                        m->FieldByName("CODIGO_CLIENTE")->AsFloat(), m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(),
                        m->FieldByName("DATA_EMISSAO")->Value(), sequencial_linha,
                        m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsFloat(), m->FieldByName("CODIGO_REPRESENTANTE")->AsFloat(),
                        m->FieldByName("ID_ESPECIE_COBRANCA")->AsFloat(), m->FieldByName("ID_SECAO_COMERCIAL")->AsFloat(), 0,
                        q, f("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(), f("ID_CAMPANHA_FIFO")->AsFloat());
    TQuery *ppl = Q_PPL_TABELA_PRECO;
    // A null price reads as 0, so the tests for "<= 0" below mean that there is no such price.
    auto preco = [ppl](const char *nome) { return ppl->FieldByName(QString::fromLatin1(nome))->AsFloat(); };
    // 13. Sale released on the table.
    if (ppl->IsEmpty() || ppl->FieldByName("VENDA_LIBERADA")->AsInteger() != 1)
        RecusaItem(U("Este produto não está liberado na tabela de preço ! "), mtWarning);
    // 14. FIFO campaign price.
    const bool campanha = f("ID_CAMPANHA_FIFO")->AsFloat() > 0;
    // Stays 0 outside a campaign, so the later step that raises the price to the campaign's has no
    // effect on ordinary items.
    double fifo = 0;
    if (f("CODIGO_PRODUTO")->AsFloat() > 0 && campanha) {
        fifo = preco("PRECO_FIFO");
        if (fifo > 0 && r4(fifo) > r4(f("VALOR_UNITARIO")->AsFloat())) {
            // Quantity and price are emptied before the refusal, so both have to be typed again
            // and the refused pair doesn't stay in the row.
            f("QUANTIDADE")->Clear();
            f("VALOR_UNITARIO")->Clear();
            RecusaItem(Format(U("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ %.4F ) !"),
                              {fifo}),
                       mtWarning);
        }
    }
    // 15. Price band.
    const double unitario = f("VALOR_UNITARIO")->AsFloat();
    // Refusals for a price below its floor share this text and send the focus to DBEdit3.
    auto recusaFaixa = [&](double referencia) {
        RecusaItem(Format(U("Valor unitário não pode ser menor que %.4F !"), {referencia}), mtWarning,
                   QStringLiteral("DBEdit3"));
    };
    TQuery *par = F_DigitacaoPedido->Q_Parametros;
    // Without parameters the value is 0, so the price floors below stay in force.
    const int abaixoTabela = par->Active() && !par->IsEmpty() ? par->FieldByName("ITEM_PEDIDO_ABAIXO_TABELA")->AsInteger() : 0;
    if (abaixoTabela != 0) {
        // Selling below the table is allowed here, so the price isn't compared with any floor or
        // ceiling; the table's minimum is just noted on the item.
        f("VALOR_UNITARIO_TABELA")->SetAsFloat(preco("PRECO_MINIMO_TABELA"));
    } else if (m->FieldByName("CONDICAO_DESCONTO_ACRESCER")->AsInteger() == 1) {
        // The agreed price is the floor unless a released price exists, which then takes its
        // place. The typed price is cut, not rounded, to 4 decimals: against a floor of 10, a
        // price of 9.99996 counts as 9.9999 and is refused. Campaign items skip the floor.
        if (preco("PRECO_LIBERADO") <= 0) {
            if (r4(preco("PRECO_ACORDO")) > r4(t4(unitario)) && !campanha)
                recusaFaixa(r4(preco("PRECO_ACORDO")));
        } else {
            f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
            if (r4(preco("PRECO_LIBERADO")) > r4(t4(unitario)) && !campanha)
                recusaFaixa(r4(preco("PRECO_LIBERADO")));
        }
    } else if (RetornaConfiguracao(QStringLiteral("utiliza_tabela_preco")).toInt() == 1) {
        // A table built on a base table has several floors, tested in turn; a table without one
        // has the single floor PRECO_MINIMO.
        if (ppl->FieldByName("TABELA_PRECO_BASE")->AsFloat() != 0) {
            // Without the product on the base table there is no base price to compare with, so the
            // item is refused before the comparison.
            if (ppl->FieldByName("SEQUENCIAL_PRODUTO_BASE")->IsNull())
                RecusaItem(U("O Produto ") + f("CODIGO_PRODUTO")->AsString() + U(" não está informado na Tabela Base ")
                               + ppl->FieldByName("NUMERO_TABELA_BASE")->AsString() + U(" .Verifique!"),
                           mtWarning, QStringLiteral("Codigo_Produto"));
            // A price that reaches the base price needs no further test. With a base of 10, a
            // price of 10 goes straight on and 9 has to pass the floors inside.
            if (r4(preco("PRECO_BASE")) > r4(t4(unitario))) {
                if (preco("PRECO_LIBERADO") <= 0) {
                    // With no released price, the item has to reach the promotion price, if there
                    // is one, and also the table price.
                    if (preco("PRECO_PROMOCAO") > 0 && r4(preco("PRECO_PROMOCAO")) > r4(unitario) && !campanha)
                        recusaFaixa(r4(preco("PRECO_PROMOCAO")));
                    if (r4(preco("PRECO_TABELA")) > r4(t4(unitario)) && !campanha)
                        recusaFaixa(r4(preco("PRECO_TABELA")));
                } else {
                    // A released price replaces the promotion and table floors: with a base of 10
                    // and a released price of 8, a price of 8.5 passes and 7.9 is refused.
                    f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
                    if (r4(t4(preco("PRECO_LIBERADO"))) > r4(t4(unitario)) && !campanha)
                        recusaFaixa(r4(t4(preco("PRECO_LIBERADO"))));
                }
            }
            // Stored for every price accepted in this branch, including one that reached the base
            // price and skipped the floors.
            f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
            f("VALOR_UNITARIO_TABELA")->SetAsFloat(preco("PRECO_MINIMO_TABELA"));
            f("VALOR_UNITARIO_MINIMO")->SetAsFloat(preco("PRECO_MINIMO"));
        } else {
            // Here the typed price is rounded and not cut, so 9.99996 counts as 10 and passes a
            // minimum of 10.
            if (r4(preco("PRECO_MINIMO")) > r4(unitario) && !campanha)
                recusaFaixa(r4(preco("PRECO_MINIMO")));
            f("VALOR_UNITARIO_TABELA")->SetAsFloat(preco("PRECO_MINIMO_TABELA"));
            f("PESO_MINIMO_NEGOCIADO")->SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
            f("VALOR_UNITARIO_MINIMO")->SetAsFloat(preco("PRECO_MINIMO"));
        }
        // The ceiling is tested only in this price-table branch, after the floor has been met and
        // the reference prices are set on the item.
        VerificaPrecoMaximo(r4(preco("PRECO_MAXIMO")), r4(preco("PRECO_LIBERADO")), r4(preco("PRECO_TABELA")), r4(unitario));
    }
    // 16. Table price by the commission composition of the representative.
    const QVariant composicao = RetornaCampo(
        QStringLiteral("erp_fin.representante r, erp_fin.tipo_comissao tc"), QStringLiteral("tc.composicao"),
        QStringLiteral("r.codigo_representante"), m->FieldByName("CODIGO_REPRESENTANTE")->Value(),
        QStringLiteral("tc.id_tipo_comissao = r.id_tipo_comissao"));
    if (composicao.toString() == "O") {
        // For composition "O" the table price set in the step before is replaced. Setting "T" has
        // the database work it out for this client, line, region and payment condition; another
        // setting takes the minimum from the price row already open.
        if (RetornaConfiguracao(QStringLiteral("valor_unitario_tabela_preco")).toString() == "T") {
            Q_Execucao->Close();
            Q_Execucao->SQL.SetText(QStringLiteral(
                "SELECT erp_ven.pkg_tabela_preco__valor_unitario_tabela(:SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_PRODUTO,"
                " :SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE, :SEQUENCIAL_REGIAO_VENDA) AS valor_tabela"));
            Q_Execucao->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsLargeInt(t);
            Q_Execucao->ParamByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(f("SEQUENCIAL_PRODUTO")->AsLargeInt());
            Q_Execucao->ParamByName("SEQUENCIAL_LINHA")->SetAsLargeInt(sequencial_linha);
            Q_Execucao->ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsLargeInt());
            Q_Execucao->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
            Q_Execucao->ParamByName("SEQUENCIAL_REGIAO_VENDA")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsLargeInt());
            Q_Execucao->Open();
            f("VALOR_UNITARIO_TABELA")->SetAsFloat(Q_Execucao->FieldByName("VALOR_TABELA")->AsFloat());
            Q_Execucao->Close();
        } else {
            f("VALOR_UNITARIO_TABELA")->SetAsFloat(preco("PRECO_MINIMO_TABELA"));
        }
    }
    // 17. Value being added to the order.
    double p = insercao ? f("VALOR_TOTAL")->AsFloat() : f("VALOR_TOTAL")->AsFloat() - antigo("VALOR_TOTAL").toDouble();
    // On a change p is just the difference: a stored 100 raised to 130 gives 30, lowered to 80
    // gives -20. Rounding to cents keeps leftovers of the subtraction out of the limits and the
    // order total.
    p = pedido::ArredondaCasasDecimais(2, p);
    // 18. Credit, order and day limits.
    if (insercao || p > 0)
        VerificaLimitesCliente(p);
    // 20. Product on the table.
    if (RetornaCampo(QStringLiteral("erp_ven.item_preco"), QStringLiteral("1"), QStringLiteral("sequencial_produto"),
                     f("SEQUENCIAL_PRODUTO")->AsLargeInt(), QStringLiteral("sequencial_tabela_preco = :TABELA"),
                     {{"TABELA", t}})
            .isNull())
        RecusaItem(U("Este produto não pertence à esta tabela! "), mtWarning);
    // 21. Shipped state as stored.
    if (Origem() != "BO") {
        // Shipping may have moved on in the database since the item was loaded, so the stored
        // figures are read again before the flags are decided.
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(QStringLiteral(
            "SELECT i.expedido, i.quantidade_expedido, i.quantidade_peso, count(l.sequencial_item_pedido) AS lotes"
            " FROM erp_ven.item_pedido i LEFT JOIN erp_ven.item_pedido_lote l ON l.sequencial_item_pedido = i.sequencial_item_pedido"
            " WHERE i.sequencial_item_pedido = :ITEM GROUP BY i.expedido, i.quantidade_expedido, i.quantidade_peso"));
        Q_Execucao->ParamByName("ITEM")->SetAsLargeInt(f("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt());
        Q_Execucao->Open();
        // Lot rows are the proof of shipping. With at least one, the stored quantity, weight and
        // flag replace those in the row; the LEFT JOIN still returns an item that has none, with a
        // count of 0.
        if (!Q_Execucao->IsEmpty() && Q_Execucao->FieldByName("LOTES")->AsInteger() > 0) {
            f("QUANTIDADE_EXPEDIDO")->SetAsVariant(Q_Execucao->FieldByName("QUANTIDADE_EXPEDIDO")->Value());
            f("QUANTIDADE_PESO")->SetAsVariant(Q_Execucao->FieldByName("QUANTIDADE_PESO")->Value());
            f("EXPEDIDO_ITEM")->SetAsVariant(Q_Execucao->FieldByName("EXPEDIDO")->Value());
        } else {
            // An item without lots, or one not stored yet, starts from zero, and the next step
            // sets the flag from the shipping mode.
            f("QUANTIDADE_EXPEDIDO")->SetAsFloat(0);
            f("QUANTIDADE_PESO")->SetAsFloat(0);
            f("EXPEDIDO_ITEM")->SetAsInteger(0);
        }
        Q_Execucao->Close();
    }
    // 22, 23. Shipped flag.
    if (quantidade > ed.Quantidade)
        f("EXPEDIDO_ITEM")->SetAsInteger(0);
    // Outside the simplified process, mode "B" counts as shipped at once. Mode "L" loses the flag
    // only if neither quantity nor weight has been shipped. This runs after the stored figures are
    // restored, because it depends on them.
    if (!F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual) {
        if (f("MODO_EMBARQUE")->AsString() == "B")
            f("EXPEDIDO_ITEM")->SetAsInteger(1);
        else if (f("MODO_EMBARQUE")->AsString() == "L" && f("QUANTIDADE_EXPEDIDO")->AsFloat() == 0
                 && f("QUANTIDADE_PESO")->AsFloat() == 0)
            f("EXPEDIDO_ITEM")->SetAsInteger(0);
    }
    // 24. Unit price: the campaign price, else the price cut to 4 decimals.
    if (f("VALOR_UNITARIO")->AsFloat() < fifo && campanha)
        f("VALOR_UNITARIO")->SetAsFloat(fifo);
    else
        f("VALOR_UNITARIO")->SetAsFloat(t4(f("VALOR_UNITARIO")->AsFloat()));
    // 25.
    if (f("VALOR_UNITARIO")->AsFloat() == 0)
        RecusaItem(U("O item está com o valor unitário zerado. Verifique!"), mtError, QStringLiteral("DBEdit3"));
    // 26. Billing product.
    if (f("CODIGO_PRODUTO_FATURAMENTO")->IsNull() || f("CODIGO_PRODUTO_FATURAMENTO")->AsString().isEmpty())
        f("SEQUENCIAL_PRODUTO_FATURAMENTO")->Clear();
    else
        f("SEQUENCIAL_PRODUTO_FATURAMENTO")
            ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("sequencial_produto"),
                                        QStringLiteral("codigo_produto"), f("CODIGO_PRODUTO_FATURAMENTO")->AsString()));
    // 28.
    if (ed.vVisualizaCriterioFat == 1 && !f("UNIDADE_MEDIDA_FATURAMENTO")->AsString().isEmpty()
        && f("UNIDADE_MEDIDA_FATURAMENTO")->AsString() == ed.vUnidadeMedida)
        RecusaItem(U("A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida informada no "
                     "folder geral opção \"Tipo de Medida\"."),
                   mtError, QStringLiteral("DBEdit6"));
    // 29, 30.
    if (ed.VerificaExpedicao)
        ed.VerificaExpedicao();
    // A stored item also needs the editor's permission check to agree. New items, orders of origin
    // "BO" and posts where the editor gives no such check go on without it.
    if (!insercao && Origem() != "BO" && ed.ValidaPermissaoComissao && !ed.ValidaPermissaoComissao())
        Abort();
    // 31. Grouped orders: a grouped order (or the order a grouping produced) keeps its items.
    const bool alterouItem = mudou("SEQUENCIAL_PRODUTO_FATURAMENTO") || mudou("UNIDADE_MEDIDA_FATURAMENTO")
                             || mudou("QUANTIDADE_FATURAMENTO") || mudou("VALOR_UNITARIO_FATURAMENTO")
                             || mudou("SEQUENCIAL_PRODUTO") || mudou("QUANTIDADE")
                             || (mudou("VALOR_UNITARIO") && ed.vVisualizaCriterioFat == 1);
    // The grouping tables are read only if a product, quantity or billing value really changed, so
    // other edits of a grouped order are not held back. New items don't enter, as mudou is false
    // for them.
    if (alterouItem && RetornaConfiguracao(QStringLiteral("utiliza_pedido_plataforma")).toString() == "1") {
        const qint64 pedido = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
        Q_Execucao->Close();
        if (RetornaCampo(QStringLiteral("erp_ven.pedido"), QStringLiteral("pedido_plataforma"),
                         QStringLiteral("sequencial_pedido"), pedido).toInt() == 1) {
            // One query returns two counts: the groupings that contain this order, and those among
            // them whose invoice isn't cancelled. The LEFT JOIN and the "X" make a grouping
            // without an invoice count as not cancelled.
            Q_Execucao->SQL.SetText(QStringLiteral(
                "SELECT coalesce((SELECT count(*) FROM erp_ven.distribuicao_pedido d"
                "   JOIN erp_ven.item_distribuicao_pedido i ON i.id_distribuicao_pedido = d.id_distribuicao_pedido"
                "  WHERE i.sequencial_pedido = :PEDIDO), 0) AS tem_distribuicao,"
                " coalesce((SELECT count(*) FROM erp_ven.distribuicao_pedido d"
                "   JOIN erp_ven.item_distribuicao_pedido i ON i.id_distribuicao_pedido = d.id_distribuicao_pedido"
                "   LEFT JOIN erp_mat.nota_saida n ON n.sequencial_pedido = d.sequencial_pedido"
                "  WHERE i.sequencial_pedido = :PEDIDO AND coalesce(n.situacao, 'X') <> 'C'), 0) AS tem_nota"));
            Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(pedido);
            Q_Execucao->Open();
            const bool agrupado = Q_Execucao->FieldByName("TEM_DISTRIBUICAO")->AsInteger() != 0
                                  && Q_Execucao->FieldByName("TEM_NOTA")->AsInteger() == 1;
            // Closed before the refusal, since Abort would otherwise leave the shared query open.
            Q_Execucao->Close();
            if (agrupado) {
                MessageDlg(U("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"),
                           mtError, {mbOK});
                Abort();
            }
        } else {
            // The other side of the grouping: a row here means that this order was produced by
            // one, so the grouping has to be undone before its items change.
            Q_Execucao->SQL.SetText(QStringLiteral(
                "SELECT count(*) AS qtde FROM erp_ven.distribuicao_pedido WHERE sequencial_pedido = :PEDIDO"));
            Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(pedido);
            Q_Execucao->Open();
            const bool gerado = Q_Execucao->FieldByName("QTDE")->AsInteger() > 0;
            Q_Execucao->Close();
            if (gerado) {
                MessageDlg(U("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário "
                             "Desfazer o Agrupamento para efetuar a alteração!"),
                           mtError, {mbOK});
                Abort();
            }
        }
    }
    // 32. Invoiced order.
    if (RetornaCampo(QStringLiteral("erp_ven.pedido"), QStringLiteral("situacao"), QStringLiteral("sequencial_pedido"),
                     m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt())
            .toString()
        == "F") {
        // The situation comes from the database, so an order invoiced while it was open in this
        // form is refused too.
        MessageDlg(U("Alteração não permitida! O Pedido já foi faturado!"), mtError, {mbOK});
        Abort();
    }
    // 34. Items per invoice.
    if (v_codigo_pais_empresa == 5860 && v_total_itens_nota > 0) {
        // Counts the other items and adds 1 for this one, so a new item and a changed one are
        // treated alike. With a limit of 10, nine others pass and ten others give 11, which is
        // refused.
        const double n = RetornaCampo(QStringLiteral("erp_ven.item_pedido"), QStringLiteral("count(1)"),
                                      QStringLiteral("sequencial_pedido"), m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt(),
                                      QStringLiteral("sequencial_item_pedido <> :ITEM"),
                                      {{"ITEM", f("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt()}})
                             .toDouble()
                         + 1;
        if (n > v_total_itens_nota) {
            MessageDlg(U("Este pedido excedeu o total de ") + QString::number(v_total_itens_nota, 'f', 0)
                           + U(" itens! Por favor, gere um novo pedido! "),
                       mtError, {mbOK});
            Abort();
        }
    }
    // 35. The client's purchase-order references.
    if (vExigeInfPedidoCompraXML == 1) {
        // Both references are required, and each refusal sends the focus to its own field. A null
        // or zero item number counts as missing.
        if (f("CODIGO_ITEM_PEDIDO_CLIENTE")->AsFloat() <= 0)
            RecusaItem(U("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!"), mtWarning,
                       QStringLiteral("edtItemPedidoCliente"));
        if (f("CODIGO_PRODUTO_CLIENTE")->AsString().isEmpty())
            RecusaItem(U("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!"), mtWarning,
                       QStringLiteral("edtCodigoProdutoCliente"));
    }
    // 36. Auxiliary quantity.
    if (vExigeInfQtdeAuxiliar == 1 && f("MODO_EMBARQUE")->AsString() == "B" && f("QUANTIDADE_AUXILIAR")->AsFloat() <= 0)
        RecusaItem(U("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!"), mtWarning,
                   QStringLiteral("DBEdit10"));
    // 37, 38. Derived columns and the stored unit code.
    if (tipoUnidade == "P" && ed.xPeso > 0)
        f("PESO_MEDIO_ESTOQUE")->SetAsFloat(ed.xPeso);
    // Writes the count and weight worked out in step 9, now that the checks have passed.
    f("QUANTIDADE_ITEM")->SetAsFloat(qtdeItem);
    f("PESO_ITEM")->SetAsFloat(porUnidade ? pesoItem : quantidade);
    // "KG" and "UN" become "P" and "U" only now. The steps above use tipoUnidade, read before this
    // change, and code that runs after the post can test the short codes.
    if (tipoUnidade == "KG")
        f("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("P"));
    else if (tipoUnidade == "UN")
        f("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));
    // 19. The order total takes the item's value only once every check has passed, so a refused
    // attempt never counts in it.
    if (m->State() == dsBrowse)
        m->Edit();
    // Adds the difference, not the whole value, so changing an item never counts it twice: a total
    // of 1000 becomes 1030 when p is 30, and 980 when p is -20.
    m->FieldByName("VALOR_TOTAL")->SetAsFloat(
        pedido::ArredondaCasasDecimais(2, m->FieldByName("VALOR_TOTAL")->AsFloat() + p));
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(TDataSet *)
{
    // Read before the pending changes are written, as the old value may not be available after
    // that.
    const double quantidadeGravada = Q_Item_Pedido->FieldByName("QUANTIDADE")->OldValue().toDouble();
    GravaPendentesItens(Q_Item_Pedido);
    // Cleared before the call, so the credit figures are brought up to date with the item just
    // stored.
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
    TQuery *m = M();
    // Shortages become automatic cuts: the user is told, the item stays as saved.
    TQuery *par = F_DigitacaoPedido->Q_Parametros;
    // The warning needs an open editor, automatic cuts turned on and mode "L"; otherwise the stock
    // isn't compared.
    if (EditorItem && par->Active() && !par->IsEmpty() && par->FieldByName("CORTE_AUTOMATICO_PEDIDO")->AsInteger() == 1
        && Q_Item_Pedido->FieldByName("MODO_EMBARQUE")->AsString() == "L") {
        const bool porUnidade = Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "U";
        // An item without stock for sale has 0 available. Otherwise the figure follows the item's
        // unit, boxes or weight.
        double disponivel = !EditorItem->TemEstoqueVenda ? 0
                            : porUnidade                 ? EditorItem->DisponivelCaixa
                                                         : EditorItem->DisponivelPeso;
        // The quantity stored earlier is added back, since it already belongs to this item. With 5
        // available and 10 stored, a change to 14 fits in 15, while 16 brings the message.
        if (modifica_item)
            disponivel += quantidadeGravada;
        if (Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat() > disponivel)
            MessageDlg(U("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!"),
                       mtInformation, {mbOK});
    }
    if (m->FieldByName("DISTRIBUICAO_REDE")->AsInteger() == 1) {
        // Every item of a distributed order has its distribution row, with the stores of the
        // order's other rows.
        QStringList colunas, copia;
        // Builds both column lists in the same loop, so the columns written and the columns read
        // keep the same order.
        for (int n = 1; n <= 50; ++n) {
            colunas << QStringLiteral("codigo_cliente_%1").arg(n);
            copia << QStringLiteral("o.codigo_cliente_%1").arg(n);
        }
        TTransactionScope transacao(m->Database());
        Q_Execucao->Close();
        // The one-row subquery with LEFT JOIN LATERAL yields a row even if no other item has a
        // distribution; the stores are then null. The NOT EXISTS test stops a second row when the
        // same item is posted again.
        Q_Execucao->SQL.SetText(
            QStringLiteral("INSERT INTO erp_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido, %1)"
                           " SELECT nextval('erp_ven.sq_pedido_distribuicao_rede'), :ITEM, %2"
                           " FROM (SELECT 1) x LEFT JOIN LATERAL (SELECT d.* FROM erp_ven.pedido_distribuicao_rede d"
                           " JOIN erp_ven.item_pedido i ON i.sequencial_item_pedido = d.sequencial_item_pedido"
                           " WHERE i.sequencial_pedido = :PEDIDO ORDER BY d.id_pedido_distribuicao_rede LIMIT 1) o ON true"
                           " WHERE NOT EXISTS (SELECT 1 FROM erp_ven.pedido_distribuicao_rede e WHERE e.sequencial_item_pedido = :ITEM)")
                .arg(colunas.join(", "), copia.join(", ")));
        Q_Execucao->ParamByName("ITEM")->SetAsLargeInt(Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt());
        Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_Execucao->ExecSQL();
        transacao.Commit();
    }
}

// Prepares the removal while the row can still be read: it keeps the product, takes the value off
// the order and clears the dependent tables.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete(TDataSet *)
{
    TQuery *m = M();
    old_sequencial_produto = Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat();
    // Read before the order is saved, so that the amount taken off is the one the item has now.
    const double valor = Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat();
    GravaEMantemEdicao();
    if (m->State() == dsBrowse)
        m->Edit();
    // The reverse of what Q_Item_PedidoBeforePost does: an item of 30 brings a total of 1030 back
    // to 1000.
    m->FieldByName("VALOR_TOTAL")->SetAsFloat(pedido::ArredondaCasasDecimais(2, m->FieldByName("VALOR_TOTAL")->AsFloat() - valor));
    TTransactionScope transacao(m->Database());
    // These rows refer to the item by its key, so they go before the item itself. Both deletes are
    // committed together.
    for (const char *tabela : {"erp_ven.item_pedido_exportacao", "erp_ven.pedido_distribuicao_rede"}) {
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(QStringLiteral("DELETE FROM %1 WHERE sequencial_item_pedido = :ITEM").arg(QString::fromLatin1(tabela)));
        Q_Execucao->ParamByName("ITEM")->SetAsLargeInt(Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt());
        Q_Execucao->ExecSQL();
    }
    transacao.Commit();
}

// Sends the item's removal on to the database, after its dependent rows are gone, and then brings
// the credit figures up to date.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete(TDataSet *)
{
    GravaPendentesItens(Q_Item_Pedido);
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

// Picks the text colour of one grid row. Later tests override earlier ones, so a price below the
// minimum shows red even on a row that was turned green for its cut.
TColor TF_DigitacaoPedidoDetalhe::CorLinhaItem(int row, TColor atual)
{
    TQuery *i = Q_Item_Pedido;
    // A closed dataset or a row outside the loaded ones keeps the colour it came with.
    if (!i->Active() || row < 0 || row >= i->RecordCount())
        return atual;
    // Reads by row index, so painting the grid doesn't move the dataset's current record.
    auto valor = [i, row](const char *campo) { return i->ValueAt(row, i->FieldByName(QString::fromLatin1(campo))); };
    TColor cor = clBlack;
    if (valor("ROTULO").toString() == "CANCELADO")
        cor = clRed;
    else if (valor("QUANTIDADE").toDouble() == 0 && valor("QUANTIDADE_CORTE").toDouble() > 0)
        cor = clGreen;
    // The row being typed is left out, since its price may be unfinished and would turn red in the
    // middle of an edit.
    const bool editando = (i->State() == dsEdit || i->State() == dsInsert) && row == i->CurrentRow();
    // With a minimum of 10, a price of 9.5 turns red and 10 doesn't. A row without a minimum price
    // isn't tested.
    if (vPERMITE_LIBERAR_PRECO_VENDA && !editando && valor("PRECO_MINIMO").isValid()
        && valor("VALOR_UNITARIO").toDouble() < valor("PRECO_MINIMO").toDouble())
        cor = clRed;
    return cor;
}

// Replaces the current item by the components of its product. Everything needed from the item is
// read first, then the item is deleted, the components are inserted and the items are loaded
// again.
void TF_DigitacaoPedidoDetalhe::b_ComposicaoClick(TObject *)
{
    if (!b_Composicao->isEnabled() || Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->State() == dsInsert)
        return;
    TQuery *m = M();
    if (EmEdicaoPedido()) {
        // The order is saved before its items are replaced, and the rebilling context, if there is
        // one, is pointed at this order.
        GravaEMantemEdicao();
        if (ContextoRefaturamento)
            ContextoRefaturamento->Pedido = m;
    }
    const qint64 produto = Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt();
    // The component keys are copied to a list because Q_Execucao is used again by the item's
    // deletion and by each insert below; reading on from the query would not work.
    QList<qint64> componentes;
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral("SELECT /*PRG# 8339*/ sequencial_produto_filho, quantidade FROM erp_ven.composicao"
                                           " WHERE sequencial_produto = :PRODUTO ORDER BY sequencial_produto_filho"));
    Q_Execucao->ParamByName("PRODUTO")->SetAsLargeInt(produto);
    Q_Execucao->Open();
    for (Q_Execucao->First(); !Q_Execucao->Eof(); Q_Execucao->Next())
        componentes << Q_Execucao->FieldByName("SEQUENCIAL_PRODUTO_FILHO")->AsLargeInt();
    Q_Execucao->Close();
    // Tested before the delete, so a product without components keeps its item.
    if (componentes.isEmpty()) {
        MessageDlg(U("Este produto não possui composição!"), mtInformation, {mbOK});
        return;
    }
    // The unit type of the report's current product, or the item's own when no report is open.
    const QString tipo = Q_boletim_ocorrencia_dev_item->Active() && !Q_boletim_ocorrencia_dev_item->IsEmpty()
                             ? Q_boletim_ocorrencia_dev_item->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString()
                             : (Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "KG" ? QStringLiteral("P")
                                                                                                      : QStringLiteral("U"));
    // Goes through the dataset, so the delete events lower the order total and remove the
    // dependent rows.
    Q_Item_Pedido->Delete();
    {
        TTransactionScope transacao(m->Database());
        for (qint64 filho : componentes) {
            Q_Execucao->Close();
            // Each component starts with quantity and price 0, to be filled in later. The rows are
            // inserted by SQL, so the dataset's insert and post events don't run for them. For
            // orders of origin "BO", FormCloseQuery asks about items whose price is still zero.
            Q_Execucao->SQL.SetText(QStringLiteral(
                "INSERT INTO erp_ven.item_pedido /*PRG# 8339*/ (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                " quantidade, quantidade_original, valor_unitario, tipo_unidade_medida, modo_embarque)"
                " VALUES (nextval('erp_ven.sq_item_pedido'), :PEDIDO, :PRODUTO, 0, 0, 0, :TIPO, 'B')"));
            Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
            Q_Execucao->ParamByName("PRODUTO")->SetAsLargeInt(filho);
            Q_Execucao->ParamByName("TIPO")->SetAsString(tipo);
            Q_Execucao->ExecSQL();
        }
        // One commit covers the whole list, so a failure halfway doesn't leave just some of the
        // components stored.
        transacao.Commit();
    }
    // The new rows were written outside the item dataset, so it has to be loaded again to show
    // them.
    AbreItens();
}
