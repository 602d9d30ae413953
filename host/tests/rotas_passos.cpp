// The steps the areas' roads share (RotasFormularios.h): what a clerk does on a screen, done as
// the clerk does it, so that the screen's own handlers run.
#include "RotasFormularios.h"

#include "ComCtrls.h"
#include "DBGrids.h"
#include "UiTesting.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

namespace rotas {

namespace {

// The grid named `grade` of the form, when it shows rows.
TDBGrid *Grade(QWidget *j, const QString &grade)
{
    // A grid with a model but no rows still comes back, so a step that needs a row has to test
    // rowCount or the row it found itself.
    auto *g = j->findChild<TDBGrid *>(grade);
    return g && g->isVisible() && g->model() ? g : nullptr;
}

// Makes row `linha` of the grid current, as a click on it would.
bool FazCorrente(TDBGrid *g, int linha)
{
    g->setFocus(Qt::MouseFocusReason);
    // With nothing current yet, column() is -1 and would make an invalid index that selects no
    // row, so column 0 stands in. Otherwise the column the grid was on is kept.
    g->setCurrentIndex(g->model()->index(linha, qMax(0, g->currentIndex().column())));
    // The row is read back, so a grid that refused the move makes the step fail.
    return g->Row() == linha;
}

// The row of the grid whose field `campo` holds `valor`; -1 when none.
int LinhaDoValor(TDBGrid *g, const QString &campo, const QVariant &valor)
{
    // A null grid ends the loop at once and gives -1, which lets callers pass the result of Grade
    // unchecked. Both sides are compared as text, so a number 637 matches "637"; with duplicates
    // the first row wins.
    for (int r = 0; g && r < g->model()->rowCount(); ++r)
        if (g->ValueAt(r, campo).toString() == valor.toString())
            return r;
    return -1;
}

// The column of the grid showing field `campo`; -1 when none.
int Coluna(TDBGrid *g, const QString &campo)
{
    // The same number serves as model column and as index into Columns. Positions without a
    // TColumn are skipped, and the case of the field name doesn't matter. The caller must pass a
    // non-null grid.
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (TColumn *col = g->Columns(c); col && col->FieldName.compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// A click on the tab of `pagina`: the page control asks whether it may change and shows the page
// as a mouse click does (its OnChanging, then its OnChange).
bool ClicaAba(TPageControl *p, QWidget *pagina)
{
    // When the page already shows, no events are sent, so its change handlers don't run again and
    // the result is simply true.
    if (p->currentWidget() != pagina) {
        QTabBar *barra = p->tabBar();
        const QPoint centro = barra->tabRect(p->indexOf(pagina)).center();
        QMouseEvent aperta(QEvent::MouseButtonPress, centro, barra->mapToGlobal(centro), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QMouseEvent solta(QEvent::MouseButtonRelease, centro, barra->mapToGlobal(centro), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        // sendEvent delivers at once, so the change handlers have run by the time currentWidget is
        // read below. Posting the two events would make that test see the old page.
        QCoreApplication::sendEvent(barra, &aperta);
        QCoreApplication::sendEvent(barra, &solta);
    }
    // False when the page control turned the change down and stayed on its old page.
    return p->currentWidget() == pagina;
}

// The form's own control named `nome` that the clerk can use, not one of the same name on a form
// it owns; nullptr when none.
QWidget *Controle(QWidget *j, const QString &nome)
{
    // findChildren goes down through every level, including forms parented to this one, hence the
    // window() test. The first match that belongs to the form decides: if it is hidden or disabled
    // the answer is nullptr, and no later match is tried.
    for (QWidget *c : j->findChildren<QWidget *>(nome))
        if (c->window() == j)
            return c->isVisible() && c->isEnabled() ? c : nullptr;
    return nullptr;
}

}  // namespace

// Rows count from 0: in a grid of three rows, 2 is the last one accepted and 3 makes the step
// return false.
Clique Linha(const char *janela, const char *grade, int linha)
{
    return {janela, nullptr, [grade = QString::fromLatin1(grade), linha](QWidget *j) {
                TDBGrid *g = Grade(j, grade);
                return g && g->model()->rowCount() > linha && FazCorrente(g, linha);
            }};
}

Clique LinhaDe(const char *janela, const char *grade, const char *campo, const QVariant &valor)
{
    return {janela, nullptr, [grade = QString::fromLatin1(grade), campo = QString::fromLatin1(campo), valor](QWidget *j) {
                TDBGrid *g = Grade(j, grade);
                const int linha = LinhaDoValor(g, campo, valor);
                // A row of 0 or more also proves that g isn't null, since LinhaDoValor gives -1
                // for a null grid.
                return linha >= 0 && FazCorrente(g, linha);
            }};
}

Clique ClicaLinha(const char *janela, const char *grade, const char *campo, const QVariant &valor)
{
    return {janela, nullptr, [grade = QString::fromLatin1(grade), campo = QString::fromLatin1(campo), valor](QWidget *j) {
                TDBGrid *g = Grade(j, grade);
                const int linha = LinhaDoValor(g, campo, valor);
                if (linha < 0 || !FazCorrente(g, linha))
                    return false;
                // Emitted directly, so the grid's click handler finishes before the step returns.
                // A click that may open a modal window belongs in Celula, which posts it.
                emit g->clicked(g->currentIndex());
                return true;
            }};
}

Clique DuploClique(const char *janela, const char *grade)
{
    return {janela, nullptr, [grade = QString::fromLatin1(grade)](QWidget *j) {
                TDBGrid *g = Grade(j, grade);
                if (!g || !g->isEnabled() || g->model()->rowCount() == 0)
                    return false;
                QPointer<TDBGrid> p(g);
                // The zero timer fires once control is back in the event loop, so a modal window
                // opened by the handler doesn't hold this step. With the grid as context, and p
                // checked again, nothing is emitted if the grid is gone by then.
                QTimer::singleShot(0, g, [p] {
                    if (p)
                        emit p->doubleClicked(p->currentIndex().isValid() ? p->currentIndex() : p->model()->index(0, 0));
                });
                return true;
            }};
}

Clique Celula(const char *janela, const char *grade, const char *campo)
{
    return {janela, nullptr, [grade = QString::fromLatin1(grade), campo = QString::fromLatin1(campo)](QWidget *j) {
                TDBGrid *g = Grade(j, grade);
                // Coluna dereferences its grid, so it is called only once the grid is known to
                // exist and to have rows.
                const int c = g && g->model()->rowCount() > 0 ? Coluna(g, campo) : -1;
                if (c < 0)
                    return false;
                // The cell is settled now and not when the posted click is delivered. Row 0 is
                // used when no row is current.
                const QModelIndex i = g->model()->index(qMax(0, g->Row()), c);
                QPointer<TDBGrid> p(g);
                QTimer::singleShot(0, g, [p, i] {
                    if (p)
                        emit p->clicked(i);
                });
                return true;
            }};
}

Clique Marca(const char *janela, const char *grade, const char *campo)
{
    return {janela, nullptr, [grade = QString::fromLatin1(grade), campo = QString::fromLatin1(campo)](QWidget *j) {
                TDBGrid *g = Grade(j, grade);
                // Works on the current row and doesn't choose one, so a step such as Linha or
                // LinhaDe has to come first.
                const int c = g && g->currentIndex().isValid() ? Coluna(g, campo) : -1;
                if (c < 0)
                    return false;
                g->setFocus(Qt::OtherFocusReason);
                // Space acts on the current cell, so the check column must be current before the
                // key is sent.
                g->setCurrentIndex(g->model()->index(g->currentIndex().row(), c));
                QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                QCoreApplication::sendEvent(g, &espaco);
                // True means the key was delivered; whether the box changed isn't tested here, as
                // it is in MarcaLinha.
                return true;
            }};
}

Clique MarcaLinha(const char *janela, const char *grade, const char *marca, const char *campo, const QVariant &valor)
{
    return {janela, nullptr,
            [grade = QString::fromLatin1(grade), marca = QString::fromLatin1(marca), campo = QString::fromLatin1(campo), valor](QWidget *j) {
                TDBGrid *g = Grade(j, grade);
                const int linha = LinhaDoValor(g, campo, valor);
                // The column to tick must exist and be a check box column; marca names that
                // column, while campo and valor only find the row.
                TColumn *c = linha < 0 ? nullptr : g->ColumnByFieldName(marca);
                if (!c || !c->CheckBox)
                    return false;
                const QModelIndex i = g->model()->index(linha, c->Index());
                g->setFocus(Qt::MouseFocusReason);
                g->setCurrentIndex(i);
                // Sets the checked state through the model instead of sending Space, so a box
                // already ticked stays ticked and isn't toggled.
                g->model()->setData(i, Qt::Checked, Qt::CheckStateRole);
                // ValueChecked may list several values parted by semicolons, and the first is the
                // one expected: for "S;Y" the field must read "S". A field that reads as 1 also
                // counts as ticked.
                return g->ValueAt(linha, marca).toString() == c->ValueChecked.section(QLatin1Char(';'), 0, 0)
                    || g->ValueAt(linha, marca).toInt() == 1;
            }};
}

Clique Aba(const char *janela, const char *paginas, int indice)
{
    return {janela, nullptr, [paginas = QString::fromLatin1(paginas), indice](QWidget *j) {
                auto *p = j->findChild<TPageControl *>(paginas);
                // Pages count from 0, and a hidden tab is refused because the clerk couldn't click
                // it.
                if (!p || !p->isVisible() || indice >= p->count() || !p->isTabVisible(indice))
                    return false;
                return ClicaAba(p, p->widget(indice));
            }};
}

Clique Pagina(const char *janela, const char *aba)
{
    return {janela, nullptr, [aba = QString::fromLatin1(aba)](QWidget *j) {
                auto *t = j->findChild<TTabSheet *>(aba);
                TPageControl *p = t ? t->PageControl() : nullptr;
                return p && p->isVisible() && t->TabVisible() && ClicaAba(p, t);
            }};
}

Clique Digita(const char *janela, const char *controle, const QString &texto)
{
    return {janela, nullptr, [controle = QString::fromLatin1(controle), texto](QWidget *j) {
                // Checked first, so that a control that is hidden, disabled or on another window
                // gives false and no text is typed.
                if (!Controle(j, controle))
                    return false;
                erp::test::retype(controle, texto, j);
                return true;
            }};
}

Clique Foca(const char *janela, const char *controle)
{
    return {janela, nullptr, [controle = QString::fromLatin1(controle)](QWidget *j) {
                return Controle(j, controle) && erp::test::focus(controle, j);
            }};
}

Clique Tecla(const char *janela, const char *controle, int tecla)
{
    return {janela, nullptr, [controle = QString::fromLatin1(controle), tecla](QWidget *j) {
                QWidget *w = Controle(j, controle);
                if (!w)
                    return false;
                w->setFocus(Qt::OtherFocusReason);
                // The event queue takes ownership of the event, which is why it is created with
                // new. Posting lets the step return before a key handler that may open a window
                // runs.
                QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier));
                return true;
            }};
}

Clique Tab(const char *janela)
{
    return {janela, nullptr, [](QWidget *) {
                // The key goes to whatever has the focus when the timer fires, so the step before
                // must have left the focus on the control to be exited.
                QTimer::singleShot(0, [] { erp::test::key(Qt::Key_Tab); });
                return true;
            }};
}

Clique Escolhe(const char *janela, const char *combo, const QString &item)
{
    return {janela, nullptr, [combo = QString::fromLatin1(combo), item](QWidget *j) {
                auto *c = qobject_cast<QComboBox *>(Controle(j, combo));
                // The exact text is looked for first, so "Banco" picks that item even if "Banco
                // Novo" stands above it; only then does an item that merely contains the text do.
                int i = c ? c->findText(item) : -1;
                if (c && i < 0)
                    i = c->findText(item, Qt::MatchContains);
                if (i < 0)
                    return false;
                c->setFocus(Qt::MouseFocusReason);
                c->setCurrentIndex(i);
                // setCurrentIndex doesn't emit activated, which Qt keeps for a choice by the user,
                // so it is emitted by hand for the handlers bound to it.
                emit c->activated(i);
                return true;
            }};
}

}  // namespace rotas
