// The roads to the forms of sales: orders and their editors, load lists.
#include "RotasFormularios.h"

#include "ComCtrls.h"
#include "DBGrids.h"
#include "UiTesting.h"

#include <QComboBox>
#include <QWidget>

namespace {
const char *const kLista = "TF_DigitacaoPedidoTela";
const char *const kEditor = "TF_DigitacaoPedidoDetalhe";
const char *const kItem = "TF_DigitacaoPedidoDetalheProduto";

// Shows the page named `folha` of the window's page control, as a click on its tab does.
rotas::Clique Folha(const char *janela, const char *folha)
{
    return {janela, nullptr, [folha = QString::fromLatin1(folha)](QWidget *j) {
                auto *f = j->findChild<TTabSheet *>(folha);
                TPageControl *p = f ? f->PageControl() : nullptr;
                if (!p || !p->isVisible() || !f->TabVisible())
                    return false;
                p->SetActivePage(f);
                return p->currentWidget() == f;
            }};
}
const char *const kMesa = "TF_Faturamento";
const char *const kFechamento = "TF_Faturamento_Detalhe_Romaneio";
const char *const kPagamentoFrete = "TF_Faturamento_Detalhe_RomaneioPagamentoFrete";
const char *const kGeraNota = "TF_Gera_Nota_Saida";

// Ticks the check cell `marca` of the row of grid `grade` whose `chave` is `valor`, as a click on
// it does (the row becomes current too).
rotas::Clique Marca(const char *janela, const char *grade, const char *marca, const char *chave, qint64 valor)
{
    return {janela, nullptr, [=](QWidget *j) {
                auto *g = j->findChild<TDBGrid *>(QString::fromLatin1(grade));
                TColumn *c = g ? g->ColumnByFieldName(QString::fromLatin1(marca)) : nullptr;
                if (!c || !g->isVisible() || !g->model())
                    return false;
                for (int linha = 0; linha < g->model()->rowCount(); ++linha)
                    if (g->ValueAt(linha, QString::fromLatin1(chave)).toLongLong() == valor) {
                        const QModelIndex celula = g->model()->index(linha, c->Index());
                        g->setFocus(Qt::MouseFocusReason);
                        g->setCurrentIndex(celula);
                        return g->model()->setData(celula, Qt::Checked, Qt::CheckStateRole);
                    }
                return false;
            }};
}

// Chooses, in the combo box named `caixa`, the first entry whose text contains `texto`, as a
// click on it does.
rotas::Clique Escolhe(const char *janela, const char *caixa, const char *texto)
{
    return {janela, nullptr, [=](QWidget *j) {
                auto *c = j->findChild<QComboBox *>(QString::fromLatin1(caixa));
                if (!c || !c->isVisible() || !c->isEnabled())
                    return false;
                for (int i = 0; i < c->count(); ++i)
                    if (c->itemText(i).contains(QString::fromUtf8(texto))) {
                        c->setFocus(Qt::MouseFocusReason);
                        c->setCurrentIndex(i);
                        emit c->activated(i);
                        return true;
                    }
                return false;
            }};
}

// The billing desk with load list `romaneio` ticked.
std::vector<rotas::Clique> Mesa(qint64 romaneio, std::initializer_list<rotas::Clique> depois)
{
    std::vector<rotas::Clique> r{{kMesa, "B_Localiza"}, Marca(kMesa, "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", romaneio)};
    r.insert(r.end(), depois);
    return r;
}
}  // namespace

namespace rotas {

Area Vendas()
{
    Area a;
    // The order list, searched by the number of one demo order, that order made current.
    const auto pedido = [](const char *numero) {
        return std::vector<Clique>{Digita(kLista, "Word_Search", QString::fromLatin1(numero)), {kLista, "B_Localiza"},
                                   Linha(kLista, "grd_Pedido")};
    };
    const auto editor = [pedido](const char *numero) {
        std::vector<Clique> r = pedido(numero);
        r.push_back({kLista, "B_Altera"});
        return r;
    };
    const auto mais = [](std::vector<Clique> a, std::initializer_list<Clique> b) {
        a.insert(a.end(), b);
        return a;
    };
    const auto SaiDaNota = [](erp::test::DialogScript &d) { d.expectMessage(QStringLiteral("Deseja Sair?"), mrYes); };
    a.rotas = {
        {"TF_DigitacaoPedidoTela", "&Vendas", "Digitação de Pedidos", {}},
        // The open order 62001 and its editor.
        {"TF_DigitacaoPedidoDetalhe", "&Vendas", "Digitação de Pedidos", mais(pedido("62001"), {{kLista, "B_Altera"}})},
        {"TF_DigitacaoPedidoConsultaSaldo", "&Vendas", "Digitação de Pedidos", {{kLista, "B_Pesquisa_Principal"}}},
        {"TF_DigitacaoPedidoParametroRelatorio", "&Vendas", "Digitação de Pedidos", mais(pedido("62001"), {{kLista, "B_Print"}})},
        // In the editor of 62001, its first item.
        {"TF_DigitacaoPedidoDetalheProduto", "&Vendas", "Digitação de Pedidos", mais(editor("62001"), {Linha(kEditor, "cxGridItens"), {kEditor, "B_Altera"}})},
        {"TF_LiberacaoPrecoDetalhe", "&Vendas", "Digitação de Pedidos", mais(editor("62001"), {Linha(kEditor, "cxGridItens"), {kEditor, "btnLiberarPrecoVenda"}})},
        {"TF_Solicita_Alteracao_Limite_Credito_Detalhe", "&Vendas", "Digitação de Pedidos", mais(editor("62001"), {{kEditor, "B_SolicitaCredito"}})},
        {"TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", "&Vendas", "Digitação de Pedidos", mais(editor("62002"), {Linha(kEditor, "cxGridItens"), {kEditor, "B_Altera"}, Folha(kItem, "TabSheet2"), {kItem, "B_Adiciona"}})},
        {"TF_DigitacaoPedidoDetalheReservaCaixa", "&Vendas", "Digitação de Pedidos", mais(editor("62001"), {Linha(kEditor, "cxGridItens"), {kEditor, "B_Altera"}, Folha(kItem, "TabSheet2"), {kItem, "btnReservaCaixa"}})},
        {"TF_DigitacaoPedidoDetalheReservaPallet", "&Vendas", "Digitação de Pedidos", mais(editor("62001"), {Linha(kEditor, "cxGridItens"), {kEditor, "B_Altera"}, Folha(kItem, "TabSheet2"), {kItem, "btnReservaPallet"}})},
        // The billing desk: load list 8004 (waiting for its seal), its orders and its closing.
        {"TF_Faturamento_Detalhe", "&Faturamento", "Faturamento", Mesa(8004, {{kMesa, "b_Pedidos"}})},
        {"TF_Faturamento_Detalhe_Romaneio", "&Faturamento", "Faturamento", Mesa(8004, {{kMesa, "b_fechamento"}})},
        {"TF_Faturamento_Impressao_Parametros", "&Faturamento", "Faturamento", Mesa(8004, {{kMesa, "b_imprime_duplicata"}})},
        // Billed load list 8801, its invoices authorised and printed: grouping asks first, then
        // shows the load lists to group; nothing is grouped until that screen confirms.
        {"TF_Faturamento_Agrupar_Romaneios", "&Faturamento", "Faturamento",
         {{kMesa, "cbFaturados"}, {kMesa, "cbAutorizados"}, {kMesa, "B_Localiza"},
          Marca(kMesa, "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", 8801), {kMesa, "b_Agrupar"}},
         [](erp::test::DialogScript &d) { d.expectMessage(QStringLiteral("Deseja agrupar os romaneios?"), mrYes); }},
        // On the closing form of 9910, shipped from the warehouse by a carrier of its own MDF-e:
        // its transport data and its storage shipment.
        {"TF_Faturamento_Detalhe_RomaneioValePedagio", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Folha(kFechamento, "tbsTransporte"), Folha(kFechamento, "tbsValePedagio"),
                     {kFechamento, "btnInserirValePedagio"}})},
        {"TF_Faturamento_Detalhe_RomaneioPagamentoFrete", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Folha(kFechamento, "tbsTransporte"), Folha(kFechamento, "tbsPagamentoFrete"),
                     {kFechamento, "B_AddPagFrete"}})},
        // 9910's goods distributed by hand into invoices. Leaving asks "Deseja Sair?": Yes drops the
        // empty invoice headers of 9910 and undoes its billing (none: nothing changes).
        {"TF_Gera_Nota_Saida", "&Faturamento", "Faturamento", Mesa(9910, {{kMesa, "b_distribuir"}}), SaiDaNota},
        {"TF_FaturamentoRemessaFormacaoLote", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Folha(kFechamento, "tabRemessaFormacaoLote"), {kFechamento, "btnInserirRemessaFormacaoLote"}})},
        // 9910's freight contract: its components and its instalments.
        {"TF_Faturamento_Detalhe_RomaneioCompPagFrete", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Folha(kFechamento, "tbsTransporte"), Folha(kFechamento, "tbsPagamentoFrete"),
                     Linha(kFechamento, "CXG_PagamentoFrete"), {kFechamento, "B_ModPagFrete"},
                     Folha(kPagamentoFrete, "TabComponentes"), {kPagamentoFrete, "B_AddCompPag"}})},
        {"TF_Faturamento_Detalhe_RomaneioInfoPagPrazo", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Folha(kFechamento, "tbsTransporte"), Folha(kFechamento, "tbsPagamentoFrete"),
                     Linha(kFechamento, "CXG_PagamentoFrete"), {kFechamento, "B_ModPagFrete"},
                     Folha(kPagamentoFrete, "TabPrazo"), {kPagamentoFrete, "B_AddInfoPrazo"}})},
        {"TF_Faturamento_Detalhe_Romaneio_Remessa", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Folha(kFechamento, "TabExpedicaoArmazem"), {kFechamento, "B_Detalhes"}})},
        // The open indirect export order 99111: the incoming invoices its item was bought on.
        {"TF_DigitacaoPedidoDetalheProdutoExportacao", "&Vendas", "Digitação de Pedidos",
         mais(editor("99111"), {Linha(kEditor, "cxGridItens"), {kEditor, "B_Altera"}, Folha(kItem, "TabSheetExport"),
                                {kItem, "btnincluiNEEXP"}})},
        // The open network order 99112: the stores its boxes go to.
        {"TF_DigitacaoPedidoDetalhesRedeLojas", "&Vendas", "Digitação de Pedidos",
         mais(editor("99112"), {Folha(kEditor, "tabDistribuicaoRede"), {kEditor, "btnDestinos"}})},
        // The closed order 62002 is on no load list: it may move to another company.
        {"TF_DigitacaoPedidoMover", "&Vendas", "Digitação de Pedidos", mais(pedido("62002"), {{kLista, "B_MoverPedido"}})},
        // Cancelling asks first; the reason's dialog is left without confirming.
        {"TF_DigitacaoPedidoCancelamento", "&Vendas", "Digitação de Pedidos", mais(pedido("62001"), {{kLista, "B_Cancela"}}),
         [](erp::test::DialogScript &d) { d.expectMessage(QStringLiteral("Deseja cancelar o pedido selecionado"), mrYes); }},
    };
    a.pendentes = {
        {"TF_Gera_Nota_Saida_Produto",
         "\"&Adiciona\" of TF_Gera_Nota_Saida (billing desk \"Dis&tribuir\" on a load list to distribute by hand) is "
         "enabled only after \"&Gerar Nota\" has written the invoice header, which takes the company's next NF-e number: "
         "a road would use up a number the later roads' invoices expect"},
        {"TF_Faturamento_Detalhe_Romaneio_Frete", "not walked yet"},
        {"TF_DigitacaoPedidoCorteProduto", "not walked yet"},
        {"TF_DigitacaoPedidoListaCortesProdutos", "not walked yet"},
        {"TF_AdicionaPedidoRomaneioCarregamento", "not walked yet"},
        {"TF_DigitacaoPedido", "not walked yet"},
        {"TF_DigitacaoPedidoSelecionaRomaneio", "not walked yet"},
        {"TF_DistribuicaoMarchant", "not walked yet"},
        {"TF_DistribuicaoMarchantDetalhe", "not walked yet"},
        {"TF_DistribuicaoMarchantDetalhePeso", "not walked yet"},
        {"TF_DistribuicaoMarchantPeso", "not walked yet"},
        {"TF_FaturamentoAntecipadoContainer", "not walked yet"},
        {"TF_Faturamento_Consulta_Pedidos", "not walked yet"},
        {"TF_LiberacaoPreco", "not walked yet"},
        {"TF_LiberacaoPrecoProduto", "not walked yet"},
        {"TF_LiberacaoPrecoProdutoPadrao", "not walked yet"},
        {"TF_MotivoSintegra", "not walked yet"},
        {"TF_PesagemJustificativaDivergenciaCarregamento", "not walked yet"},
        {"TF_Solicita_Alteracao_Limite_Credito", "not walked yet"},
        {"TF_VerificaPeso", "not walked yet"},
    };
    return a;
}

}  // namespace rotas
