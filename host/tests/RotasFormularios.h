#pragma once
// The roads of the forms' test (rotas_formularios_test.cpp): each area of the libraries lists, in
// its own rotas_<area>.cpp, the road a clerk takes to each of its forms — a menu entry of the
// host's window, then the steps on the screens on the way — and the forms it cannot walk yet,
// each with the reason.
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QWidget;
namespace erp::test {
class DialogScript;
}

namespace rotas {

// In the open form of class `janela`: press the button (or menu item, or action) named
// `controle`; or, where `faz` is given, run it on the form until it returns true (the step is
// done). A step that opens a modal window must post what opens it (QTimer::singleShot(0, ...)):
// the watcher is not called again while a step runs.
struct Clique {
    const char *janela;
    const char *controle = nullptr;
    std::function<bool(QWidget *)> faz = {};
};

// A form and the road to it: a menu of the host's window, its entry, then the steps. Where the
// road asks something a clerk answers otherwise than "No" or Esc (a confirmation, a file, a typed
// value), `prepara` scripts those answers, in order, before the road is walked; every answer
// scripted must be used.
struct Rota {
    const char *formulario;
    const char *menu;
    const char *entrada;
    std::vector<Clique> cliques;
    std::function<void(erp::test::DialogScript &)> prepara = {};
};

// An area's roads, and its forms no road reaches yet (form → why, and what should open it).
struct Area {
    std::vector<Rota> rotas;
    QMap<QString, QString> pendentes;
};

// Steps shared by the areas, each done as the clerk does it so that the screen's handlers run.
// Grids: makes row `linha` (0 the first) current, as a click on it would;
Clique Linha(const char *janela, const char *grade, int linha = 0);
// or the row whose field `campo` holds `valor`;
Clique LinhaDe(const char *janela, const char *grade, const char *campo, const QVariant &valor);
// or that row, made current and clicked (a list that selects on a click);
Clique ClicaLinha(const char *janela, const char *grade, const char *campo, const QVariant &valor);
// double-clicks the current row; clicks its cell of field `campo` (both posted: they may open a
// window); ticks its check box of field `campo` with Space.
Clique DuploClique(const char *janela, const char *grade);
Clique Celula(const char *janela, const char *grade, const char *campo);
Clique Marca(const char *janela, const char *grade, const char *campo);
// Ticks the check box of field `marca` on the row whose field `campo` holds `valor` (the row
// becomes current).
Clique MarcaLinha(const char *janela, const char *grade, const char *marca, const char *campo, const QVariant &valor);
// Pages: a click on the tab of page `indice` of the page control `paginas`, or of the page named
// `aba` (the control's OnChanging, then its OnChange, run).
Clique Aba(const char *janela, const char *paginas, int indice);
Clique Pagina(const char *janela, const char *aba);
// The form's own controls (not one of the same name on a form it owns): types `texto` over what
// it holds; moves the focus to it (the control left runs its exit); presses `tecla` in it
// (posted); picks the entry of a combo box that reads `item` (else the first that contains it), as
// from its list.
Clique Digita(const char *janela, const char *controle, const QString &texto);
Clique Foca(const char *janela, const char *controle);
Clique Tecla(const char *janela, const char *controle, int tecla);
Clique Escolhe(const char *janela, const char *combo, const QString &item);
// Leaves the focused control with Tab (posted: its exit may ask something).
Clique Tab(const char *janela);

// The areas, by the folders of their forms.
Area Vendas();       // sales
Area Faturamento();  // billing, edoc, freight, integration
Area Entradas();     // incoming, invoices
Area Receber();      // receivables, boleto, collection, layouts
Area Pagar();        // payables, framework, host

}  // namespace rotas
