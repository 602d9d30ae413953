// The roads to the forms of incoming invoices, XML import, stand-alone invoices.
#include "RotasFormularios.h"

#include "ComCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "UiTesting.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

namespace rotas {

namespace {

constexpr const char *kLista = "TF_Nota_Entrada_Novo";
constexpr const char *kEditor = "TF_Nota_Entrada_Detalhe_Novo";

// The incoming-invoice list, then invoice `nota` (its internal number) opened in the editor by a
// double-click on its row.
std::vector<Clique> NoEditor(qint64 nota, std::vector<Clique> depois = {})
{
    std::vector<Clique> c = {LinhaDe(kLista, "cxGridNotaEntrada", "SEQUENCIAL_NOTA_ENTRADA", nota),
                             DuploClique(kLista, "cxGridNotaEntrada")};
    c.insert(c.end(), depois.begin(), depois.end());
    return c;
}

constexpr const char *kItem = "TF_Nota_Entrada_Detalhe_Item_Novo";

// Item `item` of invoice `nota` (its first where 0) in the item editor ("Modifica" of the editor's
// items).
std::vector<Clique> NoItem(qint64 nota, std::vector<Clique> depois = {}, qint64 item = 0)
{
    std::vector<Clique> c = NoEditor(nota, {Pagina(kEditor, "TabSheetItens"),
                                            item ? LinhaDe(kEditor, "view_ItensEntrada", "SEQUENCIAL_ITEM_ENTRADA", item)
                                                 : Linha(kEditor, "view_ItensEntrada"),
                                            {kEditor, "b_modifica_item"}});
    c.insert(c.end(), depois.begin(), depois.end());
    return c;
}

constexpr const char *kAvulsas = "TF_Nota_Avulsa";
constexpr const char *kAvulsa = "TF_Nota_Avulsa_Detalhe";

// The stand-alone invoice list, then invoice `nota` opened in its editor by a double-click on its
// row.
std::vector<Clique> NaAvulsa(qint64 nota, std::vector<Clique> depois = {})
{
    std::vector<Clique> c = {LinhaDe(kAvulsas, "DBGrid1", "SEQUENCIAL_NOTA_SAIDA", nota), DuploClique(kAvulsas, "DBGrid1")};
    c.insert(c.end(), depois.begin(), depois.end());
    return c;
}

constexpr const char *kDevolucao = "TF_HostDevolucaoMercadoria";
constexpr const char *kAssistente = "TF_DevolucaoMercadoriaAssistente";

// The first row of the list's "Importação XML" tab (the demo's NF-e 4321 of EMBALAGENS PAULISTA,
// addressed to company 1), made current and, where `marca`, ticked.
Clique Destinada(bool marca)
{
    return {kLista, nullptr, [marca](QWidget *j) {
                auto *g = j->findChild<QTableWidget *>(QStringLiteral("GradeImportacaoXml"));
                if (!g || !g->isVisible() || g->rowCount() == 0 || !g->item(0, 0))
                    return false;
                g->setCurrentCell(0, 1);
                if (marca)
                    g->item(0, 0)->setCheckState(Qt::Checked);
                return true;
            }};
}

// "Importar Arquivo XML..." of the list's "Importação XML" tab answered with the demo's NF-e 4.00
// of EMBALAGENS PAULISTA.
void EscolheNFeDemo(erp::test::DialogScript &d)
{
    d.expectFileDialog(QStringLiteral(ERP_SOURCE_DIR "/db/demo/xml/nfe400-embalagens-paulista-01.xml"));
}

// The wizard's reason typed and left with Enter (901 "Produto fora da temperatura").
Clique Motivo()
{
    return {kAssistente, nullptr, [](QWidget *j) {
                auto *e = j->findChild<QLineEdit *>(QStringLiteral("CurrencyEdit1"));
                if (!e || !e->isVisible() || !e->isEnabled())
                    return false;
                e->setFocus();
                e->setText(QStringLiteral("901"));
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(e, &enter);
                return true;
            }};
}

// The host's goods-return screen: invoice 90001 of order 9001 (the demo's sales return) found, two
// boxes of its first product to come back, then the goods-return wizard.
std::vector<Clique> NoAssistente(std::vector<Clique> depois = {}, int tipo = 0)
{
    std::vector<Clique> c = {
        {kDevolucao, nullptr, [tipo](QWidget *j) {
             auto *r = j->findChild<TRadioGroup *>(QStringLiteral("RgTipo"));
             if (!r)
                 return false;
             r->SetItemIndex(tipo);
             return true;
         }},
        Digita(kDevolucao, "EdtNota", QStringLiteral("90001")),
        {kDevolucao, "BtnLocaliza"},
        {kDevolucao, nullptr, [](QWidget *j) {
             auto *g = j->findChild<QTableWidget *>(QStringLiteral("GrdItens"));
             if (!g || g->rowCount() == 0 || !g->item(0, 4))
                 return false;
             g->item(0, 4)->setText(QStringLiteral("2"));
             return true;
         }},
        {kDevolucao, "BtnAssistente"}};
    c.insert(c.end(), depois.begin(), depois.end());
    return c;
}

// A re-invoicing return in the wizard up to its new order: the reason, the returned order updated
// (inside the wizard's transaction, undone when the wizard is left unfinished), then "Gerar
// Pedido".
std::vector<Clique> NoPedidoDoRefaturamento(std::vector<Clique> depois = {})
{
    std::vector<Clique> c = {Motivo(), {kAssistente, "SpeedButton14"}, {kAssistente, "B_GerarPedido"},
                             {kAssistente, "SpeedButton2"}, {kAssistente, "b_Pedido"}};
    c.insert(c.end(), depois.begin(), depois.end());
    return NoAssistente(c, 1);
}

void ConfirmaPedidoDevolvido(erp::test::DialogScript &d)
{
    d.expectMessage(QStringLiteral("Confirma atualização do pedido?"), mrYes);
}

// Leaving the editor of an invoice with divergences asks whether to leave all the same: yes.
void SaiComDivergencias(erp::test::DialogScript &d)
{
    d.expectMessage(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), mrYes);
}

}  // namespace

Area Entradas()
{
    // The demo's records on the roads: incoming invoices 70001 (an open purchase of supplies with
    // items), 70003 (held by warnings), 70009 (a service with a withholding typed by hand), 70011
    // and 70012 (purchases through order 7101; 70012 with divergences), 71001 (items of direct
    // application; its supplier has trip expenses to pay), 71101 (a fixed asset), 72002 (a
    // carrier's freight invoice), 99301 (a freight of cattle relating documents); stand-alone
    // invoice 82005; the sales return of invoice 90001.
    // Nothing is confirmed that stays: the add buttons of the editor's tabs save the unchanged
    // header first, as they do for a clerk (70001, 70011, 71101, 72002, 82005, 99301), the
    // retention processes store their item first (70009's service, its contribution ticked),
    // "Fechar Nota" of 70012 confers it again (it stays with its divergences), and the goods
    // return is left unfinished, which undoes it.
    Area a;
    a.rotas = {
        // The incoming-invoice list and what its buttons and tabs open.
        {"TF_Nota_Entrada_Novo", "&Entradas", "Notas de Entrada", {}},
        {"TF_Nota_Entrada_Detalhe_Novo", "&Entradas", "Notas de Entrada", {{"TF_Nota_Entrada_Novo", "B_Novo"}}},
        {"TF_Rel_Nota_Entrada_Unica", "&Entradas", "Notas de Entrada",
         {LinhaDe(kLista, "cxGridNotaEntrada", "SEQUENCIAL_NOTA_ENTRADA", 70001), {kLista, "BtnImprime1"}}},
        {"TF_Nota_Entrada_Impressao", "&Entradas", "Notas de Entrada",
         {LinhaDe(kLista, "cxGridNotaEntrada", "SEQUENCIAL_NOTA_ENTRADA", 70001), {kLista, "b_imprime_nota"}}},
        {"TF_Nota_Entrada_ExportarXml", "&Entradas", "Notas de Entrada", {{kLista, "btnExportarXml"}}},
        {"TF_Dados_XML_Novo", "&Entradas", "Notas de Entrada",
         {Pagina(kLista, "tsImportacaoXml"), {kLista, "btnImportarArquivosXml"}}},
        {"TF_HistoricoManifesto", "&Entradas", "Notas de Entrada",
         {Pagina(kLista, "tsImportacaoXml"), Destinada(false), {kLista, "btnHistoricoManifesto"}}},
        {"TF_Notas_Destinadas_Mde", "&Entradas", "Notas de Entrada",
         {Pagina(kLista, "tsImportacaoXml"), Destinada(true), {kLista, "b_mde"}}},
        {"TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", "&Entradas", "Notas de Entrada",
         {Pagina(kLista, "tsImportacaoXml"), {kLista, "btnImportarArquivoXml"}}, EscolheNFeDemo},
        // The invoice editor's tabs.
        {"TF_Nota_Entrada_Detalhe_Item_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(70001, {Pagina(kEditor, "TabSheetItens"), {kEditor, "b_modifica_item"}})},
        {"TF_Nota_Entrada_Detalhe_Tributacao_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(70001, {Pagina(kEditor, "TabSheetImpostos"), Tecla(kEditor, "view_Tributacao", Qt::Key_Insert)})},
        {"TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(70009, {Pagina(kEditor, "TabSheetImpostos"), Linha(kEditor, "view_OutrosImpostos"),
                          {kEditor, "b_modifica_tributacao"}})},
        {"TF_Consulta_Divergencia_Baixar", "&Entradas", "Notas de Entrada",
         NoEditor(70003, {Pagina(kEditor, "TabSheetConferencia"), {kEditor, "b_baixar"}})},
        {"TF_Nota_Entrada_Detalhe_Ordem_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(70001, {Pagina(kEditor, "TabSheetConferencia"), {kEditor, "b_add_ordem"}}),
         [](erp::test::DialogScript &d) {
             // an order linked to an invoice that has its items already: the clerk goes on
             d.expectMessage(QStringLiteral("Existem itens lançados na Nota de Entrada. Confirmar a Operação ?"), mrYes);
         }},
        {"TF_Consulta_Divergencia_Detalhe_Novo", "&Entradas", "Notas de Entrada", NoEditor(70012, {{kEditor, "b_conferir_nota"}}),
         SaiComDivergencias},
        {"TF_Nota_Entrada_Detalhe_OC_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(70011, {Pagina(kEditor, "TabSheetItens"), Linha(kEditor, "view_ItensEntrada"), {kEditor, "b_Historico_OC"}})},
        {"TF_Nota_Entrada_Detalhe_Custo_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(70011, {Pagina(kEditor, "TabSheetCusto"), {kEditor, "b_AdicionaCusto"}})},
        {"TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(71101, {Pagina(kEditor, "TabSheetEquipamento"), {kEditor, "b_AdicionaHistorico"}})},
        {"TF_Nota_Entrada_Frete_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(72002, {Pagina(kEditor, "TabSheetFrete"), {kEditor, "B_Adiciona_Nota"}})},
        {"TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(99301, {Pagina(kEditor, "TabSheetDocumentos"), {kEditor, "b_addDocumentosRelacionados"}})},
        // The item editor.
        // 710013: an item of direct application (its cost distributed by the item)
        {"TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", "&Entradas", "Notas de Entrada",
         NoItem(71001, {Pagina(kItem, "TabSheet2"), {kItem, "b_add_obj_custo_empenho"}}, 710013)},
        // its supplier has trip expenses to pay: "Despesa" of the distribution page stores the
        // unchanged item first
        {"TF_Nota_Entrada_Detalhe_Item_Despesa_Novo", "&Entradas", "Notas de Entrada",
         NoItem(71001, {Pagina(kItem, "TabSheet2"), {kItem, "btnDespesa"}}, 710013)},
        {"TF_Nota_Entrada_Detalhe_Item_Processos", "&Entradas", "Notas de Entrada",
         NoItem(70009, {Pagina(kItem, "tsPrevidencia"), {kItem, "cbPossuiRetencao"}, Pagina(kItem, "tbPrincipal"),
                        {kItem, "lblPrevProcessoPrincipal"}})},
        // Stand-alone invoices; the boleto printing of the invoiced notes.
        {"TF_Nota_Avulsa", "&Faturamento", "Notas Fiscais Avulsas", {}},
        {"TF_Nota_Avulsa_Detalhe", "&Faturamento", "Notas Fiscais Avulsas", {{"TF_Nota_Avulsa", "B_Novo"}}},
        {"TF_Nota_Avulsa_Detalhe_Item", "&Faturamento", "Notas Fiscais Avulsas",
         NaAvulsa(82005, {Pagina(kAvulsa, "tsItens"), Linha(kAvulsa, "DBGrid1"), {kAvulsa, "b_modifica_item"}})},
        {"TF_Nota_Avulsa_Detalhe_Tributacao", "&Faturamento", "Notas Fiscais Avulsas",
         NaAvulsa(82005, {Pagina(kAvulsa, "tsTributacao"), {kAvulsa, "B_Adiciona_Trib"}})},
        {"TF_Nota_Avulsa_Detalhe_Documentos_Referenciados", "&Faturamento", "Notas Fiscais Avulsas",
         NaAvulsa(82005, {Pagina(kAvulsa, "tsDocumentos"), {kAvulsa, "bAdicionaDocumentosReferenciados"}})},
        {"TF_Nota_Avulsa_Detalhe_Container", "&Faturamento", "Notas Fiscais Avulsas",
         NaAvulsa(82005, {Pagina(kAvulsa, "tsContainer"), {kAvulsa, "b_AddContainer"}})},
        {"TF_Nota_Faturada_Detalhe_Impressao", "&Faturamento", "Faturamento",
         {{"TF_Faturamento", "b_NotasFaturadas"}, {"TF_Nota_Faturada", "b_imprime_boleto"}}},
        // Goods returns.
        {"TF_DevolucaoMercadoriaAssistente", "&Vendas", "Devolução de Mercadoria", NoAssistente()},
        {"TF_MotivoDevolucao", "&Vendas", "Devolução de Mercadoria", NoAssistente({{kAssistente, "SpeedButton21"}})},
        {"TF_MotivoDevolucaoDetalhe", "&Vendas", "Devolução de Mercadoria",
         NoAssistente({{kAssistente, "SpeedButton21"}, {"TF_MotivoDevolucao", "B_Novo"}})},
        {"TF_DevolucaoDigitacaoPedido", "&Vendas", "Devolução de Mercadoria", NoPedidoDoRefaturamento(),
         ConfirmaPedidoDevolvido},
    };
    a.pendentes = {
        {"TF_Rel_Nota_Avulsa_Certificado_Inspecao",
         "not walked yet: \"Certificados\" of the document console (TF_eDoc, from \"eDoc\" of the stand-alone invoice list), "
         "shown only for an authorised NF-e of a stand-alone invoice (origem 'A'); the console opened on the demo's "
         "certificate invoice 9701 (company 97) does not offer it"},
        {"TF_ExportacaoProdutosExpedidos",
         "not walked yet: the wizard's \"Exportação dos Produtos Expedidos\" (page 8) moves the boxes to the "
         "re-invoicing order, which must be saved first, and the order entry refuses the demo return's new order as it "
         "opens (\"Esse Cliente não é desse Representante!\") until its header is typed"},
        {"TF_Nota_Entrada_Detalhe_Item_RegrasImposto",
         "not walked yet: the item editor's and the XML import form's \"Regras de Impostos\", offered only while the "
         "automatic entry-tax rules are in force (erp.config_erp.inicio_imposto_entrada_auto), which the demo leaves off"},
        {"TF_AprovacaoTituloPagarDetalhe",
         "opened by the payables-approval list TF_AprovacaoTituloPagar, and by \"&Devolução\" of the return order entry, "
         "which shows that button only when an order-history screen opened it: neither the list nor that screen is part "
         "of this system, so nothing on screen opens it"},
        {"TF_DevolucaoExportacaoProdutosManual",
         "not walked yet: the wizard's \"Exportação Manual\" on page 8, shown only when calculo_faturamento is METODO_E "
         "(the demo's is METODO_A), after the re-invoicing order is saved (see TF_ExportacaoProdutosExpedidos)"},
        {"TF_MsgRegraNaoLocalizada",
         "not walked yet: shown by the item editor when, with the automatic entry-tax rules in force "
         "(erp.config_erp.inicio_imposto_entrada_auto), no rule fits the item's material; the demo leaves them off"},
        {"TF_NotaAvulsaDetalheItemExportacaoRemessa",
         "not walked yet: the stand-alone item editor's export tab, lot export of a category of sub-operation EXP with "
         "venda_exportacao_lote; the demo's export category 8203 (invoice 82003) has neither indirect nor lot export"},
        {"TF_NotaEntradaDetalheItemAdicao_Novo",
         "not walked yet: \"Adição\" of the item editor's \"Importação\" tab, shown only for a category of imports "
         "(categoria_nota_entrada.importacao = 1); the demo has none. \"Adiciona\" stores the item first, which checks "
         "the header: the NF-e of an import is issued by the importer itself (imprime_nota), so the demo's import must "
         "also be one the document console sends and prints (a foreign recipient and its import declaration)"},
        {"TF_Nota_Avulsa_Detalhe_item_exportacao",
         "not walked yet: the stand-alone item editor's export tab, indirect export of a category of sub-operation EXP with "
         "venda_exportacao_indireta; the demo's export category 8203 (invoice 82003) has neither indirect nor lot export"},
        {"TF_Nota_Entrada_Detalhe_Titulo_Adiantamento",
         "not walked yet: \"Adiciona\" of the editor's due dates, when the supplier has open advances; the demo's only "
         "advance (title 6106, supplier 6104) is of a supplier whose invoice 6101 has no entry date and is not listed, and "
         "the road goes on to create the title"},
        {"TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3",
         "not walked yet: asked by the XML import form when the document's supplier has more than one open advance; the "
         "demo's XML supplier (EMBALAGENS PAULISTA) has none"},
    };
    return a;
}

}  // namespace rotas
