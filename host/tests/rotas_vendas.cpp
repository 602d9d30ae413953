// The roads to the forms of sales: orders and their editors, load lists.
#include "RotasFormularios.h"

#include "ComCtrls.h"
#include "DBGrids.h"
#include "UiTesting.h"

#include <QWidget>

namespace {
const char *const kLista = "TF_DigitacaoPedidoTela";
const char *const kEditor = "TF_DigitacaoPedidoDetalhe";
const char *const kItem = "TF_DigitacaoPedidoDetalheProduto";
const char *const kMesa = "TF_Faturamento";
const char *const kFechamento = "TF_Faturamento_Detalhe_Romaneio";
const char *const kPagamentoFrete = "TF_Faturamento_Detalhe_RomaneioPagamentoFrete";
const char *const kGeraNota = "TF_Gera_Nota_Saida";

// The billing desk with load list `romaneio` ticked.
std::vector<rotas::Clique> Mesa(qint64 romaneio, std::initializer_list<rotas::Clique> depois)
{
    std::vector<rotas::Clique> r{{kMesa, "B_Localiza"},
                                 rotas::MarcaLinha(kMesa, "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", romaneio)};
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
    // The same on the branch's order list.
    const auto filial = [pedido](const char *numero) {
        std::vector<Clique> r{Escolhe(kLista, "ComboEmpresa", "Filial")};
        for (const Clique &c : pedido(numero))
            r.push_back(c);
        return r;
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
    a.rotas = {
        {"TF_DigitacaoPedidoTela", "&Vendas", "Digitação de Pedidos", {}},
        // The open order 62001 and its editor.
        {"TF_DigitacaoPedidoDetalhe", "&Vendas", "Digitação de Pedidos", mais(pedido("62001"), {{kLista, "B_Altera"}})},
        {"TF_DigitacaoPedidoConsultaSaldo", "&Vendas", "Digitação de Pedidos", {{kLista, "B_Pesquisa_Principal"}}},
        {"TF_DigitacaoPedidoParametroRelatorio", "&Vendas", "Digitação de Pedidos",
         mais(pedido("62001"), {{kLista, "B_Print"}})},
        // In the editor of 62001, its first item.
        {"TF_DigitacaoPedidoDetalheProduto", "&Vendas", "Digitação de Pedidos",
         mais(editor("62001"), {Linha(kEditor, "cxGridItens"), {kEditor, "B_Altera"}})},
        {"TF_LiberacaoPrecoDetalhe", "&Vendas", "Digitação de Pedidos",
         mais(editor("62001"), {Linha(kEditor, "cxGridItens"), {kEditor, "btnLiberarPrecoVenda"}})},
        {"TF_Solicita_Alteracao_Limite_Credito_Detalhe", "&Vendas", "Digitação de Pedidos",
         mais(editor("62001"), {{kEditor, "B_SolicitaCredito"}})},
        // The shipping criteria of an item of the closed order 62002 (its item is not saved first).
        {"TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", "&Vendas", "Digitação de Pedidos",
         mais(editor("62002"),
              {Linha(kEditor, "cxGridItens"), {kEditor, "B_Altera"}, Pagina(kItem, "TabSheet2"), {kItem, "B_Adiciona"}})},
        {"TF_DigitacaoPedidoDetalheReservaCaixa", "&Vendas", "Digitação de Pedidos",
         mais(editor("62001"),
              {Linha(kEditor, "cxGridItens"), {kEditor, "B_Altera"}, Pagina(kItem, "TabSheet2"), {kItem, "btnReservaCaixa"}})},
        {"TF_DigitacaoPedidoDetalheReservaPallet", "&Vendas", "Digitação de Pedidos",
         mais(editor("62001"),
              {Linha(kEditor, "cxGridItens"), {kEditor, "B_Altera"}, Pagina(kItem, "TabSheet2"), {kItem, "btnReservaPallet"}})},
        // The billing desk: load list 8004 (waiting for its seal), its orders and its closing.
        {"TF_Faturamento_Detalhe", "&Faturamento", "Faturamento", Mesa(8004, {{kMesa, "b_Pedidos"}})},
        {"TF_Faturamento_Detalhe_Romaneio", "&Faturamento", "Faturamento", Mesa(8004, {{kMesa, "b_fechamento"}})},
        {"TF_Faturamento_Impressao_Parametros", "&Faturamento", "Faturamento", Mesa(8004, {{kMesa, "b_imprime_duplicata"}})},
        // Billed load list 8801, its invoices authorised and printed: grouping asks first, then
        // shows the load lists to group; nothing is grouped until that screen confirms.
        {"TF_Faturamento_Agrupar_Romaneios", "&Faturamento", "Faturamento",
         {{kMesa, "cbFaturados"}, {kMesa, "cbAutorizados"}, {kMesa, "B_Localiza"},
          MarcaLinha(kMesa, "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", 8801), {kMesa, "b_Agrupar"}},
         [](erp::test::DialogScript &d) { d.expectMessage(QStringLiteral("Deseja agrupar os romaneios?"), mrYes); }},
        // On the closing form of 9910, shipped from the warehouse by a carrier of its own MDF-e:
        // its transport data and its storage shipment.
        {"TF_Faturamento_Detalhe_RomaneioValePedagio", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Pagina(kFechamento, "tbsTransporte"), Pagina(kFechamento, "tbsValePedagio"),
                     {kFechamento, "btnInserirValePedagio"}})},
        {"TF_Faturamento_Detalhe_RomaneioPagamentoFrete", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Pagina(kFechamento, "tbsTransporte"), Pagina(kFechamento, "tbsPagamentoFrete"),
                     {kFechamento, "B_AddPagFrete"}})},
        // The branch's load list 9911, distributed to marchant clients by quantity; adding an item
        // for the supermarket first writes 9911's (empty) distribution to it.
        {"TF_DistribuicaoMarchant", "&Faturamento", "Faturamento",
         {Escolhe(kMesa, "combo_empresas", "Filial"), {kMesa, "B_Localiza"},
          MarcaLinha(kMesa, "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", 9911), {kMesa, "b_distribuir"}}},
        {"TF_DistribuicaoMarchantDetalhe", "&Faturamento", "Faturamento",
         {Escolhe(kMesa, "combo_empresas", "Filial"), {kMesa, "B_Localiza"},
          MarcaLinha(kMesa, "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", 9911), {kMesa, "b_distribuir"},
          Digita("TF_DistribuicaoMarchant", "Edit_Cliente", QStringLiteral("6201")),
          {"TF_DistribuicaoMarchant", "b_adiciona"}}},
        // Billing the branch's sealed load list 9912, whose container is billed in advance: the
        // invoice issued in advance is asked before anything is billed (left without one).
        {"TF_FaturamentoAntecipadoContainer", "&Faturamento", "Faturamento",
         {Escolhe(kMesa, "combo_empresas", "Filial"), {kMesa, "cbAptosFaturar"}, {kMesa, "B_Localiza"},
          MarcaLinha(kMesa, "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", 9912), {kMesa, "b_faturar"}}},
        // Billing the branch's weighed load list 9913 stops at the weight check (its difference
        // is written to 9913 first); left without a release, nothing is billed.
        {"TF_VerificaPeso", "&Faturamento", "Faturamento",
         {Escolhe(kMesa, "combo_empresas", "Filial"), {kMesa, "cbAptosFaturar"}, {kMesa, "B_Localiza"},
          MarcaLinha(kMesa, "cxGrid1", "SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", 9913), {kMesa, "b_faturar"}}},
        // 9910's goods distributed by hand into invoices. Leaving asks "Deseja Sair?": Yes drops the
        // empty invoice headers of 9910 and undoes its billing (none: nothing changes).
        {"TF_Gera_Nota_Saida", "&Faturamento", "Faturamento", Mesa(9910, {{kMesa, "b_distribuir"}}),
         [](erp::test::DialogScript &d) { d.expectMessage(QStringLiteral("Deseja Sair?"), mrYes); }},
        {"TF_FaturamentoRemessaFormacaoLote", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Pagina(kFechamento, "tabRemessaFormacaoLote"),
                     {kFechamento, "btnInserirRemessaFormacaoLote"}})},
        // 9910's freight contract: its components and its instalments.
        {"TF_Faturamento_Detalhe_RomaneioCompPagFrete", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Pagina(kFechamento, "tbsTransporte"), Pagina(kFechamento, "tbsPagamentoFrete"),
                     Linha(kFechamento, "CXG_PagamentoFrete"), {kFechamento, "B_ModPagFrete"},
                     Pagina(kPagamentoFrete, "TabComponentes"), {kPagamentoFrete, "B_AddCompPag"}})},
        {"TF_Faturamento_Detalhe_RomaneioInfoPagPrazo", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Pagina(kFechamento, "tbsTransporte"), Pagina(kFechamento, "tbsPagamentoFrete"),
                     Linha(kFechamento, "CXG_PagamentoFrete"), {kFechamento, "B_ModPagFrete"},
                     Pagina(kPagamentoFrete, "TabPrazo"), {kPagamentoFrete, "B_AddInfoPrazo"}})},
        {"TF_Faturamento_Detalhe_Romaneio_Remessa", "&Faturamento", "Faturamento",
         Mesa(9910, {{kMesa, "b_fechamento"}, Pagina(kFechamento, "TabExpedicaoArmazem"), {kFechamento, "B_Detalhes"}})},
        // The open indirect export order 99111: the incoming invoices its item was bought on.
        {"TF_DigitacaoPedidoDetalheProdutoExportacao", "&Vendas", "Digitação de Pedidos",
         mais(editor("99111"), {Linha(kEditor, "cxGridItens"), {kEditor, "B_Altera"}, Pagina(kItem, "TabSheetExport"),
                                {kItem, "btnincluiNEEXP"}})},
        // The branch's open order 99114 (the branch cuts what stock does not cover): its cuts.
        {"TF_DigitacaoPedidoCorteProduto", "&Vendas", "Digitação de Pedidos",
         mais(filial("99114"), {{kLista, "B_Altera"}, Linha(kEditor, "cxGridItens"), {kEditor, "btnCortarProdutoPedido"}})},
        {"TF_DigitacaoPedidoListaCortesProdutos", "&Vendas", "Digitação de Pedidos",
         mais(filial("99114"), {{kLista, "B_Altera"}, {kEditor, "btnListaCortesProdutos"}})},
        // A load list made from the branch's order list: the branch loads by loading order.
        {"TF_AdicionaPedidoRomaneioCarregamento", "&Vendas", "Digitação de Pedidos",
         mais(filial("99114"), {{kLista, "B_Carregamento"}})},
        // The open network order 99112: the stores its boxes go to.
        {"TF_DigitacaoPedidoDetalhesRedeLojas", "&Vendas", "Digitação de Pedidos",
         mais(editor("99112"), {Pagina(kEditor, "tabDistribuicaoRede"), {kEditor, "btnDestinos"}})},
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
        {"TF_Faturamento_Detalhe_Romaneio_Frete",
         "\"&Alterar\" of the closing form's page \"Frete\" (shown only in freight mode: the company closes freight "
         "before billing) opens it only after TF_Login_Confirmacao has confirmed a supervisor by his database login "
         "and password, which no road can type here (no password is built into the tests)"},
        {"TF_DigitacaoPedido",
         "the order list's rows and actions behind the order list screen TF_DigitacaoPedidoTela (and the billing desk's order "
         "edit), created hidden: it never shows as a window of its own; its screen, its editor and its dialogs are walked"},
        {"TF_DigitacaoPedidoSelecionaRomaneio",
         "the add-order screens open it when the clerk answers No to \"Deseja gerar um novo romaneio? \", asked only of a user "
         "who may alter orders (erp_rh.funcionario.alterar_pedidos); giving the demo users that right would turn \"&Gerar "
         "Romaneio\" into that question for the host's process tests, which make their load lists at once"},
        {"TF_DistribuicaoMarchantDetalhePeso",
         "item dialog of TF_DistribuicaoMarchantPeso (distribution by weight), not walked for the same reason"},
        {"TF_DistribuicaoMarchantPeso",
         "the billing desk's \"Dis&tribuir\" opens it for a company of branch FRIG or SOAP that distributes to marchant "
         "clients by weight (erp_ven.parametros.distribuicao_marchant = 'M'); the demo's two meat packers distribute by "
         "hand (company 1, TF_Gera_Nota_Saida) and by quantity (company 2, TF_DistribuicaoMarchant), and neither can "
         "change without losing those roads"},
        {"TF_Faturamento_Consulta_Pedidos",
         "\"&Faturar\" shows it instead of the billing run only when the installation bills order by order "
         "(erp.config_erp.forma_faturamento = 'P'), a setting of the whole demo that would change every billing road"},
        {"TF_LiberacaoPreco",
         "the price-release list is created hidden by the order editor, which drives its detail (TF_LiberacaoPrecoDetalhe, "
         "walked through \"Liberar Preço de Venda\"); no menu entry, button or export of this system shows the list itself"},
        {"TF_LiberacaoPrecoProduto",
         "opened by \"Planilha de Liberação\" of the price-release list TF_LiberacaoPreco, which never shows (see it)"},
        {"TF_LiberacaoPrecoProdutoPadrao",
         "opened from the release spreadsheet TF_LiberacaoPrecoProduto, reached only from the hidden list TF_LiberacaoPreco"},
        {"TF_MotivoSintegra",
         "\"&Habilitar Pedido\" of the order editor asks it only after TF_Login_Confirmacao has confirmed a supervisor by "
         "his database login and password (none is built into the tests), and then saves the order"},
        {"TF_PesagemJustificativaDivergenciaCarregamento",
         "\"Liberar Divergência\" of the weight check TF_VerificaPeso (walked) asks it only after TF_Login_Confirmacao has "
         "confirmed a supervisor by his database login and password, which no road can type here"},
        {"TF_Solicita_Alteracao_Limite_Credito",
         "the credit-request list is created hidden by the order editor's \"Solicitar &Crédito\", which shows only its "
         "detail (TF_Solicita_Alteracao_Limite_Credito_Detalhe, walked); no control of this system shows the list itself"},
    };
    return a;
}

}  // namespace rotas
