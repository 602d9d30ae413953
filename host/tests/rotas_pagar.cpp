// The roads to the forms of payables, the shared screens of the framework, the host's own.
#include "RotasFormularios.h"

#include "ComCtrls.h"
#include "DBGrids.h"
#include "UiTesting.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>

namespace rotas {

namespace {

// Makes current the row of the grid named `grade` whose field `campo` holds `valor`, as a click
// on it would.
Clique LinhaOnde(const char *janela, const char *grade, const char *campo, const QString &valor)
{
    return {janela, nullptr, [grade = QString::fromLatin1(grade), campo = QString::fromLatin1(campo), valor](QWidget *j) {
                auto *g = j->findChild<TDBGrid *>(grade);
                if (!g || !g->isVisible() || !g->model())
                    return false;
                for (int linha = 0; linha < g->model()->rowCount(); ++linha)
                    if (g->ValueAt(linha, campo).toString() == valor) {
                        g->setFocus(Qt::MouseFocusReason);
                        g->setCurrentIndex(g->model()->index(linha, qMax(0, g->currentIndex().column())));
                        return g->Row() == linha;
                    }
                return false;
            }};
}

// Shows the page named `aba` of its page control, as a click on its tab would.
Clique Pagina(const char *janela, const char *aba)
{
    return {janela, nullptr, [aba = QString::fromLatin1(aba)](QWidget *j) {
                auto *p = j->findChild<TTabSheet *>(aba);
                if (!p || !p->PageControl() || !p->PageControl()->isVisible() || !p->TabVisible())
                    return false;
                p->PageControl()->setCurrentWidget(p);
                return p->isVisible();
            }};
}

// A click on column `coluna` of the current row of the grid named `grade` (a click that may
// open a modal window: posted).
Clique CliqueCelula(const char *janela, const char *grade, int coluna)
{
    return {janela, nullptr, [grade = QString::fromLatin1(grade), coluna](QWidget *j) {
                auto *g = j->findChild<TDBGrid *>(grade);
                if (!g || !g->isVisible() || !g->model() || g->model()->rowCount() == 0)
                    return false;
                QPointer<TDBGrid> p(g);
                QTimer::singleShot(0, g, [p, coluna] {
                    if (p)
                        emit p->clicked(p->model()->index(qMax(0, p->Row()), coluna));
                });
                return true;
            }};
}

// Picks the item `item` of the combo box named `combo`, as the clerk does from its list.
Clique Escolhe(const char *janela, const char *combo, const QString &item)
{
    return {janela, nullptr, [combo = QString::fromLatin1(combo), item](QWidget *j) {
                auto *c = j->findChild<QComboBox *>(combo);
                const int i = c ? c->findText(item) : -1;
                if (!c || !c->isVisible() || !c->isEnabled() || i < 0)
                    return false;
                c->setCurrentIndex(i);
                emit c->activated(i);
                return true;
            }};
}

// Leaves the focused control with Tab, as the clerk does after typing (its exit handler runs,
// posted: it may ask something).
Clique Tab(const char *janela)
{
    return {janela, nullptr, [](QWidget *) {
                QTimer::singleShot(0, [] { erp::test::key(Qt::Key_Tab); });
                return true;
            }};
}

// The payable title of number `numero`, opened for alteration from the list.
std::vector<Clique> Titulo(const QString &numero, std::vector<Clique> depois)
{
    std::vector<Clique> c = {LinhaOnde("TF_Titulo_Pagar", "DBGrid1", "NUMERO_TITULO", numero), {"TF_Titulo_Pagar", "B_Altera"}};
    c.insert(c.end(), depois.begin(), depois.end());
    return c;
}

// The bank register, from "Cadastrar Bancos" of a payable title's new payment instruction, then
// the bank `banco` opened for alteration.
std::vector<Clique> Banco(const QString &banco, std::vector<Clique> depois)
{
    std::vector<Clique> c = Titulo("CTE-5600", {Pagina("TF_Titulo_Pagar_Detalhe", "tbModalidade"),
                                                {"TF_Titulo_Pagar_Detalhe", "B_AdicionaModalidade"},
                                                {"TF_Titulo_Pagar_Detalhe_Modalidade", "SpeedButton7"},
                                                LinhaOnde("TF_Banco", "DBGrid1", "CODIGO_BANCO", banco), {"TF_Banco", "B_Altera"}});
    c.insert(c.end(), depois.begin(), depois.end());
    return c;
}

}  // namespace

Area Pagar()
{
    Area a;
    a.rotas = {
        {"TF_PesquisaGlobal", "&Faturamento", "Notas Fiscais Avulsas", {{"TF_Nota_Avulsa", "B_Novo"}, {"TF_Nota_Avulsa_Detalhe", "b_categoria"}}},
        {"TF_PesquisaGlobal2", "&Faturamento", "Notas Fiscais Avulsas", {{"TF_Nota_Avulsa", "B_Novo"}, {"TF_Nota_Avulsa_Detalhe", "b_cliente"}}},
        {"TF_HostDevolucaoMercadoria", "&Vendas", "Devolução de Mercadoria", {}},
        {"TF_Titulo_Pagar", "&Contas", "Títulos a Pagar", {}},
        {"TF_Titulo_Pagar_Detalhe", "&Contas", "Títulos a Pagar", {{"TF_Titulo_Pagar", "B_Novo"}}},
        // the receipt of the demo's standard layout goes straight to the preview
        {"TF_Preview", "&Contas", "Títulos a Pagar",
         {LinhaOnde("TF_Titulo_Pagar", "DBGrid1", "NUMERO_TITULO", "GADO-0412"), {"TF_Titulo_Pagar", "B_Recibo"}}},
        {"TF_FiltroGlobal", "&Contas", "Títulos a Pagar", {{"TF_Titulo_Pagar", "B_Filtro"}}},
        {"TF_Titulo_Pagar_Detalhe_Custo", "&Contas", "Títulos a Pagar",
         Titulo("88123-2", {Pagina("TF_Titulo_Pagar_Detalhe", "TabSheet2"), Linha("TF_Titulo_Pagar_Detalhe", "DBGrid_Custo"),
                            {"TF_Titulo_Pagar_Detalhe", "B_ModificaCusto"}})},
        {"TF_Titulo_Pagar_Detalhe_Ocorrencia", "&Contas", "Títulos a Pagar",
         Titulo("CTE-5600", {Pagina("TF_Titulo_Pagar_Detalhe", "TabSheet5"), {"TF_Titulo_Pagar_Detalhe", "B_AdicionaOcorrencia"}})},
        {"TF_Titulo_Pagar_Detalhe_Anexos", "&Contas", "Títulos a Pagar",
         Titulo("CTE-5600", {Pagina("TF_Titulo_Pagar_Detalhe", "tabAnexos"), {"TF_Titulo_Pagar_Detalhe", "B_AdicionaAnexo"}})},
        {"TF_Titulo_Pagar_Vencimentos_Notas_Entrada", "&Contas", "Títulos a Pagar",
         {{"TF_Titulo_Pagar", "CB_Vencidos"}, {"TF_Titulo_Pagar", "B_Pesquisa"},
          LinhaOnde("TF_Titulo_Pagar", "DBGrid1", "NUMERO_TITULO", "88123-1"), {"TF_Titulo_Pagar", "B_Altera"},
          Pagina("TF_Titulo_Pagar_Detalhe", "TabSheet6"), Linha("TF_Titulo_Pagar_Detalhe", "DBGrid_NotaEntrada"),
          {"TF_Titulo_Pagar_Detalhe", "B_Vencimentos"}}},
        {"TF_Titulo_Pagar_Detalhe_Modalidade", "&Contas", "Títulos a Pagar",
         Titulo("CTE-5600", {Pagina("TF_Titulo_Pagar_Detalhe", "tbModalidade"), {"TF_Titulo_Pagar_Detalhe", "B_AdicionaModalidade"}})},
        {"TF_Banco", "&Contas", "Títulos a Pagar",
         Titulo("CTE-5600", {Pagina("TF_Titulo_Pagar_Detalhe", "tbModalidade"), {"TF_Titulo_Pagar_Detalhe", "B_AdicionaModalidade"},
                             {"TF_Titulo_Pagar_Detalhe_Modalidade", "SpeedButton7"}})},
        {"TF_Listagem", "&Contas", "Títulos a Pagar",
         Titulo("CTE-5600", {Pagina("TF_Titulo_Pagar_Detalhe", "tbModalidade"), {"TF_Titulo_Pagar_Detalhe", "B_AdicionaModalidade"},
                             {"TF_Titulo_Pagar_Detalhe_Modalidade", "SpeedButton7"}, {"TF_Banco", "B_Print"}})},
        {"TF_Banco_Detalhe", "&Contas", "Títulos a Pagar", Banco("637", {})},
        {"TF_Detalhe_Banco_Cheque", "&Contas", "Títulos a Pagar",
         Banco("637", {Pagina("TF_Banco_Detalhe", "TS_Cheque"), {"TF_Banco_Detalhe", "b_valor"}})},
        {"TF_TipoCodBar", "&Contas", "Títulos a Pagar",
         Banco("637", {Pagina("TF_Banco_Detalhe", "TS_TipoCodBar"), Linha("TF_Banco_Detalhe", "DBGrid_TipoCodBar"),
                       {"TF_Banco_Detalhe", "bt_ModificaTpCodBar"}})},
        {"TF_Config_Boleto", "&Contas", "Títulos a Pagar",
         Banco("637", {Pagina("TF_Banco_Detalhe", "TS_TipoCodBar"), Linha("TF_Banco_Detalhe", "DBGrid_TipoCodBar"),
                       {"TF_Banco_Detalhe", "bt_ModificaTpCodBar"}, Linha("TF_TipoCodBar", "DBGrid_Campos"),
                       {"TF_TipoCodBar", "B_ModificaCampo"}})},
        {"TF_Copia_Config_Boleto", "&Contas", "Títulos a Pagar",
         Banco("637", {Pagina("TF_Banco_Detalhe", "TS_TipoCodBar"), Linha("TF_Banco_Detalhe", "DBGrid_TipoCodBar"),
                       {"TF_Banco_Detalhe", "b_copiaTpCodBar"}})},
        {"TF_Banco_Detalhe_Extrato_Bancario", "&Contas", "Títulos a Pagar",
         Banco("637", {Pagina("TF_Banco_Detalhe", "TS_Extrato"), {"TF_Banco_Detalhe", "b_adiciona"}})},
        {"TF_PesquisaGlobal5", "&Contas", "Títulos a Pagar",
         Banco("637", {Pagina("TF_Banco_Detalhe", "TS_Produtos"), {"TF_Banco_Detalhe", "SpeedButton2"}})},
        // the note of the title's occurrence, from a click on its description
        {"TF_Titulo_Pagar_Ocorrencia", "&Contas", "Títulos a Pagar",
         Titulo("CTE-5600", {Pagina("TF_Titulo_Pagar_Detalhe", "TabSheet5"), Linha("TF_Titulo_Pagar_Detalhe", "DBGrid_Ocorrencia"),
                             CliqueCelula("TF_Titulo_Pagar_Detalhe", "DBGrid_Ocorrencia", 4)})},
        // the instalments of a new title once its value is typed
        {"TF_GerarParcelasContasPagar", "&Contas", "Títulos a Pagar",
         {{"TF_Titulo_Pagar", "B_Novo"}, Pagina("TF_Titulo_Pagar_Detalhe", "TabSheet1"),
          Digita("TF_Titulo_Pagar_Detalhe", "DBEdit_Valor", QStringLiteral("1200,00")), Tab("TF_Titulo_Pagar_Detalhe"),
          {"TF_Titulo_Pagar_Detalhe", "b_parcela"}}},
        {"TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", "&Contas", "Títulos a Pagar",
         {{"TF_Titulo_Pagar", "CB_Vencidos"}, {"TF_Titulo_Pagar", "B_Pesquisa"},
          LinhaOnde("TF_Titulo_Pagar", "DBGrid1", "NUMERO_TITULO", "88123-1"), {"TF_Titulo_Pagar", "B_Altera"},
          Pagina("TF_Titulo_Pagar_Detalhe", "TabSheet6"), Linha("TF_Titulo_Pagar_Detalhe", "DBGrid_NotaEntrada"),
          {"TF_Titulo_Pagar_Detalhe", "B_AnexosNota"}}},
        // a bank typed again under a code the register already has: the database refuses the key
        // and the error window says so (nothing is stored)
        {"TF_Erro", "&Contas", "Títulos a Pagar",
         Titulo("CTE-5600", {Pagina("TF_Titulo_Pagar_Detalhe", "tbModalidade"), {"TF_Titulo_Pagar_Detalhe", "B_AdicionaModalidade"},
                             {"TF_Titulo_Pagar_Detalhe_Modalidade", "SpeedButton7"}, {"TF_Banco", "B_Novo"},
                             Digita("TF_Banco_Detalhe", "DBEdit1", QStringLiteral("637")), Tab("TF_Banco_Detalhe"),
                             {"TF_Banco_Detalhe", "B_Grava"}})},
        {"TF_Login_Confirmacao", "&Entradas", "Notas de Entrada",
         {{"TF_Nota_Entrada_Novo", "btnLocaliza"}, Linha("TF_Nota_Entrada_Novo", "cxGridNotaEntrada"), {"TF_Nota_Entrada_Novo", "b_recibo"}}},
        // the e-mail of a receivable title's boleto, queued through the notification dialog
        {"TF_Notify", "F&inanceiro", "Títulos a Receber",
         {{"TF_Titulo_Receber_Novo", "CB_Vencidos"}, {"TF_Titulo_Receber_Novo", "B_Pesquisa"},
          LinhaOnde("TF_Titulo_Receber_Novo", "DBGrid1", "NUMERO_TITULO", "TR9950-1"), {"TF_Titulo_Receber_Novo", "B_Altera"},
          Pagina("TF_Titulo_Receber_Novo_Detalhe", "TabBoleto"), {"TF_Titulo_Receber_Novo_Detalhe", "B_Envia"}},
         [](erp::test::DialogScript &d) { d.expectMessage(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"), mrYes); }},
        // the supplier lookup of the invoice list's search by issuer code
        {"TF_PesquisaGlobal5Report", "&Entradas", "Notas de Entrada",
         {Escolhe("TF_Nota_Entrada_Novo", "ComboCampo", QStringLiteral("Código Emitente")),
          {"TF_Nota_Entrada_Novo", "btnPesquisaEmitente"}}},
        {"TF_FiltroGlobal2", "F&inanceiro", "Parâmetros de Cobrança", {{"TF_ParametrosCobranca", "B_Filtro"}}},
        {"TF_Listagem5", "F&inanceiro", "Parâmetros de Cobrança", {{"TF_ParametrosCobranca", "B_Print"}}},
    };
    a.pendentes = {
        {"TF_ProcessarContabilizacaoInconsistencia",
         "opened only by the error window for an error of the database's on-line accounting (a message holding "
         "\"CTB_ONLINE\"); that accounting is the host ERP's, nothing of this system's database raises it, so no "
         "road on the demo database comes to it"},
        {"TF_RelatorioExportar",
         "opened only by TF_Print_Form5.exportar_relatorio, which no screen of either library calls: no print "
         "screen's control exports through it (B_Exportar of the print forms has no handler in the base and no "
         "descendant binds it to the export dialog)"},
        {"TF_Titulo_Pagar_DataPagamento",
         "asked only by the receipts of one day's payments (erp.config_erp.imprime_recibo_pagar LAYOUT_C or LAYOUT_D), "
         "from \"Recibo\" of the payables list on a title with a payment; the demo installation prints the standard "
         "receipt (LAYOUT_A), which goes straight to the preview, and no screen of either library sets that column"},
    };
    return a;
}

}  // namespace rotas
