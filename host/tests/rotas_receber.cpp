// The roads to the forms of receivables, boletos, collection parameters, cheque layouts.
#include "RotasFormularios.h"

#include "DBGrids.h"
#include "ExtCtrls.h"
#include "UiTesting.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

namespace rotas {

namespace {

// Makes current the row of the grid `grade` whose column `campo` holds `valor`.
Clique LinhaDe(const char *janela, const char *grade, const char *campo, const QString &valor)
{
    // Yields a step, not an action: the lambda looks the grid up when it runs, by which time the
    // window j exists. The names are copied into QStrings that the lambda owns.
    return {janela, nullptr, [grade = QString::fromLatin1(grade), campo = QString::fromLatin1(campo), valor](QWidget *j) {
                auto *g = j->findChild<TDBGrid *>(grade);
                if (!g || !g->isVisible() || !g->model())
                    return false;
                // Fields are compared as text and the whole text must match: "9940" doesn't find
                // "99401". The first matching row is taken, and an empty grid falls through to
                // false.
                for (int r = 0; r < g->model()->rowCount(); ++r)
                    if (g->ValueAt(r, campo).toString() == valor) {
                        g->setFocus(Qt::MouseFocusReason);
                        // Keeps the current column; when no cell is current yet, column() is -1
                        // and 0 is used, as an index with a negative column would be invalid.
                        g->setCurrentIndex(g->model()->index(r, qMax(0, g->currentIndex().column())));
                        // Reading the row back turns a refused move into a failed step, so later
                        // steps don't act on another title.
                        return g->Row() == r;
                    }
                return false;
            }};
}

// Clicks the cell of column `campo` in the current row of the grid `grade`.
Clique Celula(const char *janela, const char *grade, const char *campo)
{
    return {janela, nullptr, [grade = QString::fromLatin1(grade), campo = QString::fromLatin1(campo)](QWidget *j) {
                auto *g = j->findChild<TDBGrid *>(grade);
                // Needs a current row, so a step such as LinhaDe goes before it: the road to
                // TF_Titulo_Receber_Inconsistencias first makes title 99401 current, then clicks
                // its GERADO cell.
                if (!g || !g->isVisible() || !g->model() || !g->currentIndex().isValid())
                    return false;
                // Finds the column by its field name, ignoring case, so the step doesn't depend on
                // the order in which the grid shows its columns.
                for (int c = 0; c < g->model()->columnCount(); ++c)
                    if (TColumn *col = g->Columns(c); col && col->FieldName.compare(campo, Qt::CaseInsensitive) == 0) {
                        const QModelIndex i = g->model()->index(g->currentIndex().row(), c);
                        QPointer<TDBGrid> p(g);
                        // Posted, so the step has returned before the click handler runs; a modal
                        // window opened there would otherwise keep the step from ending. The timer
                        // is tied to the grid, and p guards against its destruction.
                        QTimer::singleShot(0, g, [p, i] {
                            if (p)
                                emit p->clicked(i);
                        });
                        return true;
                    }
                return false;
            }};
}

// Ticks the check box of column `campo` in the current row of the grid `grade` (Space, as a
// clerk would).
Clique Marca(const char *janela, const char *grade, const char *campo)
{
    return {janela, nullptr, [grade = QString::fromLatin1(grade), campo = QString::fromLatin1(campo)](QWidget *j) {
                auto *g = j->findChild<TDBGrid *>(grade);
                // The row must already be current. Both roads that tick "check" run LinhaDe just
                // before, so that B_Boleto then works on the title meant.
                if (!g || !g->isVisible() || !g->model() || !g->currentIndex().isValid())
                    return false;
                for (int c = 0; c < g->model()->columnCount(); ++c)
                    if (TColumn *col = g->Columns(c); col && col->FieldName.compare(campo, Qt::CaseInsensitive) == 0) {
                        g->setFocus(Qt::OtherFocusReason);
                        // Only the column changes here; the row stays the one chosen before. The
                        // key press acts on the current cell, so this has to come before it.
                        g->setCurrentIndex(g->model()->index(g->currentIndex().row(), c));
                        QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                        // Delivered at once, so the grid has handled the key before the next step,
                        // which clicks B_Boleto in the roads below.
                        QCoreApplication::sendEvent(g, &espaco);
                        return true;
                    }
                return false;
            }};
}

// Moves the focus to the control `controle` (the one left runs its exit).
Clique Foca(const char *janela, const char *controle)
{
    return {janela, nullptr, [controle = QString::fromLatin1(controle)](QWidget *j) {
                QWidget *w = j->findChild<QWidget *>(controle);
                // A control that can't take the focus is refused here, since the one being left
                // would then never run its exit.
                if (!w || !w->isVisible() || !w->isEnabled())
                    return false;
                return erp::test::focus(controle, j);
            }};
}

// "Títulos a Receber" with the title `chave` open in its editor.
std::vector<Clique> Titulo(const char *chave, std::vector<Clique> depois = {})
{
    // The title is found by CHAVE, its key, and not by the number printed on it. The row must be
    // current before B_Altera, which opens the editor for it.
    std::vector<Clique> c = {LinhaDe("TF_Titulo_Receber_Novo", "DBGrid1", "CHAVE", QString::fromLatin1(chave)),
                             {"TF_Titulo_Receber_Novo", "B_Altera"}};
    // The caller's steps go last, when the editor is open, so they address kEditor or windows
    // opened from it. With none given, the road ends at the editor.
    c.insert(c.end(), depois.begin(), depois.end());
    return c;
}

// The page numbers below are positions in the editor's PageControl1, counted from 0 as Aba takes
// them. Moving or inserting a page there shifts them, and the roads would then open the wrong
// page.
constexpr const char *kEditor = "TF_Titulo_Receber_Novo_Detalhe";
// Pages of the title editor.
constexpr int kAbaInstrucoes = 1, kAbaBoleto = 2, kAbaComentarios = 9;

// "Liquidação de Títulos": the collecting company 1, the settlement type, the title `chave` added
// by its key, then "&Baixar".
std::vector<Clique> Baixa(const char *tipo, const char *chave, std::vector<Clique> depois = {})
{
    constexpr const char *l = "TF_Recebimento_Titulo";
    // The focus goes back to Edit_Local after the key is typed, so that Edit1 runs its exit before
    // b_baixar is clicked. The type decides which window follows: in the roads below "1" leads to
    // TF_Recebimento_Titulo_Banco_Detalhe, "2" to TF_Recebimento_Titulo_Banco, "4" to
    // TF_Recebimento_Titulo_Cheque and "9940" to TF_Recebimento_Titulo_Conversao.
    std::vector<Clique> c = {Digita(l, "Edit_Local", QStringLiteral("1")), Digita(l, "Edit3", QString::fromLatin1(tipo)),
                             Digita(l, "Edit1", QString::fromLatin1(chave)), Foca(l, "Edit_Local"), {l, "b_baixar"}};
    // These steps run after b_baixar, so they address the window that the type opened, as the
    // SpeedButton1 step does on TF_Recebimento_Titulo_Cheque.
    c.insert(c.end(), depois.begin(), depois.end());
    return c;
}

// "Impressão de Cheques": Santander's cheque account 6501 (agency 0101) listed.
std::vector<Clique> Cheques(std::vector<Clique> depois = {})
{
    constexpr const char *l = "TF_Impressao_Cheque_Quintelo";
    // Moving to AdrockSpinEdit3 makes the field with "33" run its exit before b_executa lists the
    // cheques. Linha then makes the first row current, and it fails if the listing came out empty,
    // before the caller's steps use it.
    std::vector<Clique> c = {Digita(l, "AdrockSpinEdit1", QStringLiteral("33")), Foca(l, "AdrockSpinEdit3"),
                             {l, "b_executa"}, Linha(l, "DBGrid1")};
    c.insert(c.end(), depois.begin(), depois.end());
    return c;
}

// "Devolução de Mercadoria": invoice 90001 found, two boxes of its first product returned, the
// kind "Instruções", the wizard and its "&Instrução": the collection-instructions screen over the
// returned order's titles. The wizard is left without concluding: nothing is written.
std::vector<Clique> Instrucoes(std::vector<Clique> depois = {})
{
    constexpr const char *d = "TF_HostDevolucaoMercadoria";
    // The focus moves to the grid so that EdtNota runs its exit before BtnLocaliza is clicked. The
    // search must come before the two steps below, which need the rows it brings.
    std::vector<Clique> c = {Digita(d, "EdtNota", QStringLiteral("90001")), Foca(d, "GrdItens"), {d, "BtnLocaliza"},
                             {d, nullptr, [](QWidget *j) {
                                  // This grid is a QTableWidget, so the shared steps that look for
                                  // a TDBGrid wouldn't find it.
                                  auto *g = j->findChild<QTableWidget *>(QStringLiteral("GrdItens"));
                                  // item() gives null for a cell that was never filled, so the
                                  // cell is tested as well as the row count before its text is
                                  // set.
                                  if (!g || g->rowCount() == 0 || !g->item(0, 4))
                                      return false;
                                  // Changing the text makes the table emit its change signals, so
                                  // handlers bound to them run as after an edit.
                                  g->item(0, 4)->setText(QStringLiteral("2"));  // "Devolver"
                                  return true;
                              }},
                             {d, nullptr, [](QWidget *j) {
                                  auto *g = j->findChild<TRadioGroup *>(QStringLiteral("RgTipo"));
                                  // A disabled group is refused, because setting it from code
                                  // would make a choice the clerk couldn't make on the screen.
                                  if (!g || !g->isEnabled())
                                      return false;
                                  // Options count from 0, so 2 is the third. Reading it back on
                                  // the next line shows whether the group took it.
                                  g->SetItemIndex(2);  // "Instruções"
                                  return g->ItemIndex() == 2;
                              }},
                             {d, "BtnAssistente"}, {"TF_DevolucaoMercadoriaAssistente", "SpeedButton4"}};
    // By now SpeedButton4 of the wizard has been clicked, so the caller's steps work on
    // TF_Instrucao_Titulo.
    c.insert(c.end(), depois.begin(), depois.end());
    return c;
}

}  // namespace

// Builds the table of roads and runs nothing: the steps are closures that act only when a road is
// walked. Every road names the form it ends at, the menu and entry it starts from and its steps,
// with a dialog script added where a confirmation is expected.
Area Receber()
{
    Area a;
    // The ampersand is part of the menu caption as this table spells it, marking the shortcut
    // letter, so it has to stay in the text.
    constexpr const char *fin = "F&inanceiro";
    // Order matters here. The last road converts title 99402, so a new road that needs that title
    // unconverted goes above it. The two B_Boleto roads carry a script that answers mrYes to the
    // confirmation. The due date typed for the new title is counted from the day of the run, 30
    // days ahead, so it doesn't grow old.
    a.rotas = {
        {"TF_ParametrosCobranca", fin, "Parâmetros de Cobrança", {}},
        {"TF_Impressao_Cheque_Adiciona_Quintelo", fin, "Impressão de Cheques", {{"TF_Impressao_Cheque_Quintelo", "b_adiciona"}}},
        {"TF_Impressao_Cheque_Quintelo", fin, "Impressão de Cheques", {}},
        {"TF_Impressao_Cheque_Modifica_Quintelo", fin, "Impressão de Cheques", Cheques({{"TF_Impressao_Cheque_Quintelo", "b_modifica"}})},
        {"TF_Impressao_Cheque_Quintelo_Numero", fin, "Impressão de Cheques", Cheques({{"TF_Impressao_Cheque_Quintelo", "SpeedButton1"}})},
        {"TF_Rel_Cheque_Emitido", fin, "Impressão de Cheques", Cheques({{"TF_Impressao_Cheque_Quintelo", "b_relacao"}})},
        {"TF_Relatorio_Recibo", fin, "Impressão de Cheques", Cheques({{"TF_Impressao_Cheque_Quintelo", "SpeedButton2"}})},
        {"TF_Recibo_Cheque", fin, "Impressão de Cheques",
         Cheques({{"TF_Impressao_Cheque_Quintelo", "SpeedButton2"}, {"TF_Relatorio_Recibo", "B_Visualiza"}})},
        {"TF_Recebimento_Titulo", "&Contas", "Liquidação de Títulos", {}},
        {"TF_Recebimento_Titulo_Banco", "&Contas", "Liquidação de Títulos", Baixa("2", "6030")},
        {"TF_Recebimento_Titulo_Banco_Detalhe", "&Contas", "Liquidação de Títulos", Baixa("1", "6030")},
        {"TF_Recebimento_Titulo_Cheque", "&Contas", "Liquidação de Títulos", Baixa("4", "6030")},
        {"TF_Titulo_Receber_Novo", fin, "Títulos a Receber", {}},
        {"TF_Titulo_Receber_Novo_Detalhe", fin, "Títulos a Receber", {{"TF_Titulo_Receber_Novo", "B_Novo"}}},
        {"TF_Rel_Titulos_Receber", fin, "Títulos a Receber", {{"TF_Titulo_Receber_Novo", "B_Print"}}},
        {"TF_Acompanhamento_Titulo_Receber", fin, "Títulos a Receber",
         Titulo("64001", {Aba(kEditor, "PageControl1", kAbaComentarios), {kEditor, "B_AdicionaComentario"}})},
        {"TF_Titulo_Receber_Novo_Detalhe_Instrucao", fin, "Títulos a Receber",
         Titulo("64001", {Aba(kEditor, "PageControl1", kAbaInstrucoes), {kEditor, "B_AdicionaInstrucao"}})},
        {"TF_Titulo_Receber_Novo_Observacao_Instrucao", fin, "Títulos a Receber",
         Titulo("99401", {Aba(kEditor, "PageControl1", kAbaInstrucoes), Linha(kEditor, "Grid_Instrucao"),
                          DuploClique(kEditor, "Grid_Instrucao")})},
        {"TF_Titulo_Receber_Inconsistencias", fin, "Títulos a Receber",
         {LinhaDe("TF_Titulo_Receber_Novo", "DBGrid1", "CHAVE", QStringLiteral("99401")),
          Celula("TF_Titulo_Receber_Novo", "DBGrid1", "GERADO")}},
        // The list's "&Boleto" over a marked title whose boleto is stored: its boleto dialog.
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto", fin, "Títulos a Receber",
         {LinhaDe("TF_Titulo_Receber_Novo", "DBGrid1", "CHAVE", QStringLiteral("99402")),
          Marca("TF_Titulo_Receber_Novo", "DBGrid1", "check"), {"TF_Titulo_Receber_Novo", "B_Boleto"}},
         [](erp::test::DialogScript &d) { d.expectMessage(QStringLiteral("Confirma a geração do boleto"), mrYes); }},
        // A boleto run that meets an account not homologated for boletos lists the homologation
        // divergences; the run records the refusal as an inconsistency of title 99403.
        {"TF_Rel_DivergenciaHomologacao", fin, "Títulos a Receber",
         {LinhaDe("TF_Titulo_Receber_Novo", "DBGrid1", "CHAVE", QStringLiteral("99403")),
          Marca("TF_Titulo_Receber_Novo", "DBGrid1", "check"), {"TF_Titulo_Receber_Novo", "B_Boleto"}},
         [](erp::test::DialogScript &d) { d.expectMessage(QStringLiteral("Confirma a geração do boleto"), mrYes); }},
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", fin, "Títulos a Receber",
         Titulo("99402", {Aba(kEditor, "PageControl1", kAbaBoleto), {kEditor, "B_Substituir"}})},
        {"TF_Instrucao_Titulo", "&Vendas", "Devolução de Mercadoria", Instrucoes()},
        {"TF_Instrucao_Titulo_Detalhe", "&Vendas", "Devolução de Mercadoria",
         Instrucoes({Digita("TF_Instrucao_Titulo", "Edit_Instrucao", QStringLiteral("1")),  // "Protestar"
                     Foca("TF_Instrucao_Titulo", "DBGrid1"),
                     {"TF_Instrucao_Titulo", nullptr,
                      [](QWidget *j) {
                          // Despite its name, DBGrid1 is a QTableWidget on this form, so Linha,
                          // which looks for a TDBGrid, can't choose its row and the step does it
                          // itself.
                          auto *g = j->findChild<QTableWidget *>(QStringLiteral("DBGrid1"));
                          if (!g || !g->isVisible() || g->rowCount() == 0)
                              return false;
                          // Makes the first title current before b_adiciona is clicked. The
                          // instruction code was typed earlier, and the move to this grid made its
                          // field run its exit.
                          g->setCurrentCell(0, 0);
                          return g->currentRow() == 0;
                      }},
                     {"TF_Instrucao_Titulo", "b_adiciona"}})},
        // A new title typed and saved (the instalments need it stored): title "TR9940-9" of
        // client 605, written by this road alone; the instalment dialog is then closed.
        {"TF_GerarParcelasContasReceber", fin, "Títulos a Receber",
         {{"TF_Titulo_Receber_Novo", "B_Novo"}, Digita(kEditor, "DBEdit1", QStringLiteral("TR9940-9")),
          Digita(kEditor, "DBEdit2", QStringLiteral("605")), Digita(kEditor, "DBEdit3", QStringLiteral("3101")),
          Digita(kEditor, "DBEdit8", QStringLiteral("2")), Digita(kEditor, "DBEdit4", QStringLiteral("750,00")),
          // leaving the original due date copies it into the due date and moves on to the currency
          Digita(kEditor, "DBDateEdit_VencimentoOriginal", QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy"))),
          Foca(kEditor, "DBEdit5"),
          {kEditor, "b_parcela"}}},
        {"TF_ParametrosCobrancaDetalhe", fin, "Parâmetros de Cobrança",
         {Linha("TF_ParametrosCobranca", "CXG_ContasDeCobranca"), {"TF_ParametrosCobranca", "B_Altera"}}},
        {"TF_Login_Homologacao", fin, "Parâmetros de Cobrança",
         {LinhaDe("TF_ParametrosCobranca", "CXG_ContasDeCobranca", "SEQUENCIAL_CONTA_CORRENTE", QStringLiteral("9940")),
          {"TF_ParametrosCobranca", "B_Altera"}, Aba("TF_ParametrosCobrancaDetalhe", "PGC_Main", 4),
          Aba("TF_ParametrosCobrancaDetalhe", "PGC_Homolog", 2), {"TF_ParametrosCobrancaDetalhe", "B_FinalizarHomolog"}}},
        {"TF_Login_ParametrosCobranca", fin, "Parâmetros de Cobrança",
         {Aba("TF_ParametrosCobranca", "PGC_Main", 1), {"TF_ParametrosCobranca", "B_Bloqueio"}}},
        {"TF_Recebimento_Titulo_Cheque_Detalhe", "&Contas", "Liquidação de Títulos",
         Baixa("4", "6030", {{"TF_Recebimento_Titulo_Cheque", "SpeedButton1"}})},
        {"TF_Recebimento_Titulo_Conversao", "&Contas", "Liquidação de Títulos", Baixa("9940", "6030")},
        {"TF_Recebimento_Titulo_Conversao_Detalhe", "&Contas", "Liquidação de Títulos",
         Baixa("9940", "6030", {{"TF_Recebimento_Titulo_Conversao", "b_adiciona"}})},
        // The substitute title generated ("&Gravar" converts title 99402 into it, which only this
        // road does, after the others over 99402), then its "Detalhe".
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza", fin, "Títulos a Receber",
         Titulo("99402", {Aba(kEditor, "PageControl1", kAbaBoleto), {kEditor, "B_Substituir"},
                          {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", "B_Gravar"},
                          {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", "b_detalhe"}})},
    };
    // Forms without a road, each with the reason why. A form listed here that gains a road should
    // move to the table above, so that it doesn't stand in both.
    a.pendentes = {
        {"TF_ConfiguraPortaLeitor",
         "\"Configurar\" (B_Porta) of the cheque detail shows only on a workstation that reads cheques with a "
         "serial CMC-7 reader (configuration utiliza_leitor_cheque = 1); the demo has no reader, and switching the "
         "configuration on makes the cheque fields read-only for typed cheques, which other roads and tests type"},
    };
    return a;
}

}  // namespace rotas
