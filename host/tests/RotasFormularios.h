#pragma once
// The roads of the forms' test (rotas_formularios_test.cpp): each area of the libraries lists, in
// its own rotas_<area>.cpp, the road a clerk takes to each of its forms — a menu entry of the
// host's window, then the steps on the screens on the way — and the forms it cannot walk yet,
// each with the reason.
#include <QMap>
#include <QString>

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

// Steps shared by the areas.
// Makes row `linha` (0 the first) of the grid named `grade` current, as a click on it would.
Clique Linha(const char *janela, const char *grade, int linha = 0);
// Double-clicks the current row of the grid named `grade`.
Clique DuploClique(const char *janela, const char *grade);
// Shows page `indice` of the page control named `paginas`.
Clique Aba(const char *janela, const char *paginas, int indice);
// Focuses the control named `controle` and types `texto` over what it holds.
Clique Digita(const char *janela, const char *controle, const QString &texto);

// The areas, by the folders of their forms.
Area Vendas();       // sales
Area Faturamento();  // billing, edoc, freight, integration
Area Entradas();     // incoming, invoices
Area Receber();      // receivables, boleto, collection, layouts
Area Pagar();        // payables, framework, host

}  // namespace rotas
