// The roads to the forms of incoming invoices, XML import, stand-alone invoices.
#include "RotasFormularios.h"

#include "ComCtrls.h"
#include "DBGrids.h"
#include "UiTesting.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QWidget>

namespace rotas {

namespace {

// Makes current the row of the grid named `grade` whose field `campo` holds `valor`, as a click
// on it would.
Clique LinhaDe(const char *janela, const char *grade, const char *campo, const QVariant &valor)
{
    return {janela, nullptr, [grade = QString::fromLatin1(grade), campo = QString::fromLatin1(campo), valor](QWidget *j) {
                auto *g = j->findChild<TDBGrid *>(grade);
                if (!g || !g->isVisible() || !g->model())
                    return false;
                for (int r = 0; r < g->model()->rowCount(); ++r)
                    if (g->ValueAt(r, campo).toString() == valor.toString()) {
                        g->setFocus(Qt::MouseFocusReason);
                        g->setCurrentIndex(g->model()->index(r, qMax(0, g->currentIndex().column())));
                        return g->Row() == r;
                    }
                return false;
            }};
}

// Clicks the tab of the page named `aba`: the page control asks whether it may change and shows
// the page as a click does (its OnChanging, then its OnChange).
Clique Pagina(const char *janela, const char *aba)
{
    return {janela, nullptr, [aba = QString::fromLatin1(aba)](QWidget *j) {
                auto *t = j->findChild<TTabSheet *>(aba);
                TPageControl *p = t ? t->PageControl() : nullptr;
                if (!p || !p->isVisible() || !t->TabVisible())
                    return false;
                if (p->currentWidget() != t) {
                    QTabBar *barra = p->tabBar();
                    const QPoint centro = barra->tabRect(p->indexOf(t)).center();
                    QMouseEvent aperta(QEvent::MouseButtonPress, centro, barra->mapToGlobal(centro), Qt::LeftButton,
                                       Qt::LeftButton, Qt::NoModifier);
                    QMouseEvent solta(QEvent::MouseButtonRelease, centro, barra->mapToGlobal(centro), Qt::LeftButton,
                                      Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(barra, &aperta);
                    QCoreApplication::sendEvent(barra, &solta);
                }
                return p->currentWidget() == t;
            }};
}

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

// Leaving the editor of an invoice with divergences asks whether to leave all the same: yes.
void SaiComDivergencias(erp::test::DialogScript &d)
{
    d.expectMessage(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), mrYes);
}

}  // namespace

Area Entradas()
{
    // 70001: an open purchase of supplies (EMBALAGENS PAULISTA), with items.
    Area a;
    a.rotas = {
        {"TF_Nota_Entrada_Detalhe_Novo", "&Entradas", "Notas de Entrada", {{"TF_Nota_Entrada_Novo", "B_Novo"}}},
        {"TF_Nota_Entrada_Novo", "&Entradas", "Notas de Entrada", {}},
        {"TF_Rel_Nota_Entrada_Unica", "&Entradas", "Notas de Entrada",
         {LinhaDe(kLista, "cxGridNotaEntrada", "SEQUENCIAL_NOTA_ENTRADA", 70001), {kLista, "BtnImprime1"}}},
        {"TF_Nota_Entrada_Impressao", "&Entradas", "Notas de Entrada",
         {LinhaDe(kLista, "cxGridNotaEntrada", "SEQUENCIAL_NOTA_ENTRADA", 70001), {kLista, "b_imprime_nota"}}},
        {"TF_Nota_Entrada_ExportarXml", "&Entradas", "Notas de Entrada", {{kLista, "btnExportarXml"}}},
        {"TF_Dados_XML_Novo", "&Entradas", "Notas de Entrada",
         {Pagina(kLista, "tsImportacaoXml"), {kLista, "btnImportarArquivosXml"}}},
        {"TF_Nota_Entrada_Detalhe_Item_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(70001, {Pagina(kEditor, "TabSheetItens"), {kEditor, "b_modifica_item"}})},
        {"TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(70009, {Pagina(kEditor, "TabSheetImpostos"), Linha(kEditor, "view_OutrosImpostos"),
                          {kEditor, "b_modifica_tributacao"}})},
        {"TF_Consulta_Divergencia_Baixar", "&Entradas", "Notas de Entrada",
         NoEditor(70003, {Pagina(kEditor, "TabSheetConferencia"), {kEditor, "b_baixar"}})},
        {"TF_Nota_Entrada_Detalhe_OC_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(70011, {Pagina(kEditor, "TabSheetItens"), Linha(kEditor, "view_ItensEntrada"), {kEditor, "b_Historico_OC"}})},
        {"TF_Nota_Entrada_Detalhe_Custo_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(70011, {Pagina(kEditor, "TabSheetCusto"), {kEditor, "b_AdicionaCusto"}})},
        {"TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(71101, {Pagina(kEditor, "TabSheetEquipamento"), {kEditor, "b_AdicionaHistorico"}})},
        {"TF_Nota_Entrada_Frete_Novo", "&Entradas", "Notas de Entrada",
         NoEditor(72002, {Pagina(kEditor, "TabSheetFrete"), {kEditor, "B_Adiciona_Nota"}})},
        {"TF_Nota_Avulsa", "&Faturamento", "Notas Fiscais Avulsas", {}},
        {"TF_Nota_Avulsa_Detalhe", "&Faturamento", "Notas Fiscais Avulsas", {{"TF_Nota_Avulsa", "B_Novo"}}},
        {"TF_Nota_Avulsa_Detalhe_Item", "&Faturamento", "Notas Fiscais Avulsas",
         NaAvulsa(82005, {Pagina(kAvulsa, "tsItens"), Linha(kAvulsa, "DBGrid1"), {kAvulsa, "b_modifica_item"}})},
        {"TF_Nota_Avulsa_Detalhe_Tributacao", "&Faturamento", "Notas Fiscais Avulsas",
         NaAvulsa(82005, {Pagina(kAvulsa, "tsTributacao"), {kAvulsa, "B_Adiciona_Trib"}})},
    };
    a.pendentes = {
        {"TF_Nota_Avulsa_Detalhe_Container", "not walked yet"},
        {"TF_Nota_Avulsa_Detalhe_Documentos_Referenciados", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Tributacao_Novo", "not walked yet"},
        {"TF_AprovacaoTituloPagarDetalhe", "not walked yet"},
        {"TF_Consulta_Divergencia_Detalhe_Novo", "not walked yet"},
        {"TF_DevolucaoDigitacaoPedido", "not walked yet"},
        {"TF_DevolucaoExportacaoProdutosManual", "not walked yet"},
        {"TF_DevolucaoMercadoriaAssistente", "not walked yet"},
        {"TF_ExportacaoProdutosExpedidos", "not walked yet"},
        {"TF_HistoricoManifesto", "not walked yet"},
        {"TF_MotivoDevolucao", "not walked yet"},
        {"TF_MotivoDevolucaoDetalhe", "not walked yet"},
        {"TF_MsgRegraNaoLocalizada", "not walked yet"},
        {"TF_NotaAvulsaDetalheItemExportacaoRemessa", "not walked yet"},
        {"TF_NotaEntradaDetalheItemAdicao_Novo", "not walked yet"},
        {"TF_Nota_Avulsa_Detalhe_item_exportacao", "not walked yet"},
        {"TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Item_Despesa_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Item_Processos", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Item_RegrasImposto", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Ordem_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Titulo_Adiantamento", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", "not walked yet"},
        {"TF_Nota_Faturada_Detalhe_Impressao", "not walked yet"},
        {"TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", "not walked yet"},
        {"TF_Notas_Destinadas_Mde", "not walked yet"},
        {"TF_Rel_Nota_Avulsa_Certificado_Inspecao", "not walked yet"},
    };
    return a;
}

}  // namespace rotas
