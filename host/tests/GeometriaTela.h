#pragma once
// What a clerk sees of a window on a 1366x768 screen: the window with its frame fits, no button
// or label shows its text cut, every button says what it does (a caption or an icon), and no
// grid column is titled with a raw field name or shows its title cut; the window opens at least
// at the size its content asks for and scrolls (when it must) down only; every data-aware control has a size and lies
// inside its window, no control lies over a button or another control, and a click at the
// centre of every tool-bar button reaches that button; every tab shows its caption and can be
// reached.
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "TField.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTabBar>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <QStringList>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <climits>
#include <functional>

namespace erp::test {

inline constexpr int kLarguraTela = 1366;
inline constexpr int kAlturaTela = 768;
// A usual window frame: borders and the title bar.
inline constexpr int kMolduraLados = 2 * 8;
inline constexpr int kMolduraAltura = 31 + 8;

inline QString TextoVisivel(QString texto)
{
    texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return texto.replace(QLatin1String("&&"), QLatin1String("&"));
}

// A control a clerk types in, chooses or clicks (a group box counts: it is drawn over what lies
// under it); the parts of a compound control (a combo's edit, a grid's scroll bars) are not.
inline bool Controle(QWidget *w)
{
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
           || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
           || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QGroupBox *>(w)
           || dynamic_cast<TDBFieldControl *>(w) != nullptr;
}

inline bool ParteDeControle(QWidget *w, QWidget *janela)
{
    for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (Controle(p) && !qobject_cast<QGroupBox *>(p))
            return true;
    return false;
}

inline bool Ascendente(QWidget *a, QWidget *b)
{
    for (QWidget *p = b->parentWidget(); p; p = p->parentWidget())
        if (p == a)
            return true;
    return false;
}

// What part of a control shows: its rectangle in the window's coordinates, cut by every
// scrolling or clipping parent.
inline QRect Visivel(QWidget *w, QWidget *janela)
{
    QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
    for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        r &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
    return r;
}

// The room a button's, a list box's or a line edit's style leaves its text inside the control (its frame,
// margins, check mark or arrow taken off), in the control's coordinates.
inline QRect AreaTexto(QWidget *w)
{
    QStyle *estilo = w->style();
    if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit()) {
        // A box typed in shows its text in its edit, inside the edit's own margins.
        QLineEdit *e = c->lineEdit();
        return QRect(e->mapTo(c, QPoint(0, 0)), e->size()) & AreaTexto(e).translated(e->mapTo(c, QPoint(0, 0)));
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // What a line edit keeps around its text: its frame, its text margins and the small
        // margin it always leaves on either side (two pixels across, one down).
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->hasFrame() ? estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        o.features = QStyleOptionFrame::None;
        const QMargins m = e->textMargins();
        return estilo->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(m).adjusted(2, 1, -2, -1);
    }
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        o.frame = c->hasFrame();
        o.subControls = QStyle::SC_All;
        return estilo->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    }
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        QStyleOptionButton o;
        o.initFrom(w);
        o.text = static_cast<QAbstractButton *>(w)->text();
        return estilo->subElementRect(qobject_cast<QCheckBox *>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, w);
    }
    if (auto *p = qobject_cast<QPushButton *>(w)) {
        QStyleOptionButton o;
        o.initFrom(p);
        o.text = p->text();
        o.features = p->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        // The contents less the margin the style keeps around a button's label.
        const int margem = estilo->pixelMetric(QStyle::PM_ButtonMargin, &o, p) / 2;
        return estilo->subElementRect(QStyle::SE_PushButtonContents, &o, p).adjusted(margem, 0, -margem, 0);
    }
    // A tool button draws its label inside its frame.
    const int moldura = estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    return w->rect().adjusted(moldura, moldura, -moldura, -moldura);
}

inline QStringList ProblemasSobreposicao(QWidget *janela, const QString &nome)
{
    QStringList problemas;
    QList<QWidget *> controles;
    auto quem = [&](QWidget *w) {
        return QStringLiteral("%1.%2").arg(nome, w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                           : w->objectName());
    };
    const QRect area = janela->rect();
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela) || w->window() != janela || !Controle(w) || ParteDeControle(w, janela))
            continue;
        if (qobject_cast<QTabBar *>(w->parentWidget()))
            continue;
        if (auto *t = qobject_cast<TToolButton *>(w); t && (t->Style() == tbsSeparator || t->Style() == tbsDivider))
            continue;
        const QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
        const bool dados = dynamic_cast<TDBFieldControl *>(w) || qobject_cast<TDBGrid *>(w);
        if (dados && (w->width() <= 0 || w->height() <= 0)) {
            problemas << quem(w) + QStringLiteral(": a data control without size");
            continue;
        }
        // Inside a scrolling area a control is reached by scrolling: only what lies outside
        // the window without one is lost.
        bool rolavel = false;
        for (QWidget *p = w->parentWidget(); p && p != janela && !rolavel; p = p->parentWidget())
            rolavel = qobject_cast<QAbstractScrollArea *>(p) != nullptr;
        if (dados && !rolavel && !area.contains(r))
            problemas << QStringLiteral("%1: lies outside its window (%2,%3 %4x%5 in %6x%7)")
                             .arg(quem(w))
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(area.width())
                             .arg(area.height());
        controles << w;
    }
    for (int i = 0; i < controles.size(); ++i)
        for (int j = i + 1; j < controles.size(); ++j) {
            QWidget *a = controles[i], *b = controles[j];
            if (Ascendente(a, b) || Ascendente(b, a))
                continue;
            const QRect comum = Visivel(a, janela) & Visivel(b, janela);
            if (comum.width() > 1 && comum.height() > 1)
                problemas << QStringLiteral("%1 and %2 overlap (%3x%4 at %5,%6)")
                                 .arg(quem(a), quem(b))
                                 .arg(comum.width())
                                 .arg(comum.height())
                                 .arg(comum.x())
                                 .arg(comum.y());
        }
    for (TToolBar *barra : janela->findChildren<TToolBar *>()) {
        if (!barra->isVisibleTo(janela) || barra->window() != janela)
            continue;
        for (QAbstractButton *b : barra->findChildren<QAbstractButton *>()) {
            if (!b->isVisibleTo(janela))
                continue;
            if (auto *t = qobject_cast<TToolButton *>(b); t && (t->Style() == tbsSeparator || t->Style() == tbsDivider))
                continue;
            const QPoint centro = b->mapTo(janela, b->rect().center());
            QWidget *alvo = janela->childAt(centro);
            if (alvo != b && !(alvo && Ascendente(b, alvo)))
                problemas << QStringLiteral("%1: a click at its centre reaches %2")
                                 .arg(quem(b), alvo ? quem(alvo) : QStringLiteral("nothing"));
        }
    }
    return problemas;
}

// The problems of `janela` as it is laid out now (it must be visible, or at least polished and
// its layout activated): one line each, empty when none.
inline QStringList ProblemasGeometria(QWidget *janela)
{
    QStringList problemas;
    const QString nome = janela->objectName().isEmpty() ? QString::fromLatin1(janela->metaObject()->className())
                                                        : janela->objectName();
    const QSize tamanho = janela->size().expandedTo(janela->minimumSize());
    if (tamanho.width() + kMolduraLados > kLarguraTela || tamanho.height() + kMolduraAltura > kAlturaTela)
        problemas << QStringLiteral("%1: %2x%3 with its frame does not fit %4x%5")
                         .arg(nome)
                         .arg(tamanho.width() + kMolduraLados)
                         .arg(tamanho.height() + kMolduraAltura)
                         .arg(kLarguraTela)
                         .arg(kAlturaTela);
    // A window opens at a size where its content shows (what fits the screen of it).
    if (QLayout *l = janela->layout()) {
        const QSize precisa = l->sizeHint().boundedTo(QSize(kLarguraTela - kMolduraLados, kAlturaTela - kMolduraAltura));
        if (janela->width() < precisa.width() || janela->height() < precisa.height())
            problemas << QStringLiteral("%1: opens at %2x%3, its content needs %4x%5")
                             .arg(nome)
                             .arg(janela->width())
                             .arg(janela->height())
                             .arg(precisa.width())
                             .arg(precisa.height());
    }
    // Nothing inside a window is wider than the window itself: its content at its smallest, and
    // each control, panel or caption, reach no further than its right edge (what lies in a
    // scrolling area is reached by scrolling).
    if (QLayout *l = janela->layout(); l && l->minimumSize().width() > janela->width())
        problemas << QStringLiteral("%1: %2 px wide inside, %3 px outside").arg(nome).arg(l->minimumSize().width()).arg(janela->width());
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela) || w->window() != janela || ParteDeControle(w, janela) || qobject_cast<QTabBar *>(w->parentWidget()))
            continue;
        bool rolavel = false;
        for (QWidget *p = w->parentWidget(); p && p != janela && !rolavel; p = p->parentWidget())
            rolavel = qobject_cast<QAbstractScrollArea *>(p) != nullptr || qobject_cast<QTabBar *>(p) != nullptr;
        if (rolavel)
            continue;
        const int direita = w->mapTo(janela, QPoint(w->width(), 0)).x();
        if (direita > janela->width() + 1)
            problemas << QStringLiteral("%1.%2: reaches %3 px past the window's right edge")
                             .arg(nome, w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
                             .arg(direita - janela->width());
    }
    // A window that scrolls to fit the screen scrolls down only: sideways a clerk misses fields.
    if (auto *rolavel = janela->findChild<QAbstractScrollArea *>(QStringLiteral("TelaRolavel"), Qt::FindDirectChildrenOnly))
        if (const int excesso = rolavel->horizontalScrollBar()->maximum(); excesso > 0)
            problemas << QStringLiteral("%1: %2 px wider than the screen (scrolls sideways)").arg(nome).arg(excesso);
    // Nor is any panel of fields inside it wider than the room it has (grids and texts scroll
    // their own rows and lines).
    for (QAbstractScrollArea *a : janela->findChildren<QAbstractScrollArea *>()) {
        if (!a->isVisibleTo(janela) || a->window() != janela || a->objectName() == QLatin1String("TelaRolavel")
            || qobject_cast<QAbstractItemView *>(a) || qobject_cast<QTextEdit *>(a) || qobject_cast<QPlainTextEdit *>(a))
            continue;
        if (const int excesso = a->horizontalScrollBar()->maximum(); excesso > 0)
            problemas << QStringLiteral("%1.%2: %3 px wider inside than its room (scrolls sideways)")
                             .arg(nome, a->objectName().isEmpty() ? QString::fromLatin1(a->metaObject()->className()) : a->objectName())
                             .arg(excesso);
    }
    static const QRegularExpression nomeCampo(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela) || w->window() != janela)
            continue;
        const QString quem = QStringLiteral("%1.%2").arg(nome, w->objectName().isEmpty()
                                                                   ? QString::fromLatin1(w->metaObject()->className())
                                                                   : w->objectName());
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            // Tool-bar separators and the tab bar's own scroll arrows are no buttons to read.
            if (qobject_cast<QTabBar *>(b->parentWidget()))
                continue;
            if (auto *t = qobject_cast<TToolButton *>(b); t && (t->Style() == tbsSeparator || t->Style() == tbsDivider))
                continue;
            const QString texto = TextoVisivel(b->text()).trimmed();
            const bool comum = qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w);
            if (comum && texto.isEmpty() && b->icon().isNull()) {
                problemas << quem + QStringLiteral(": a button without caption or icon");
                continue;
            }
            if (texto.isEmpty())
                continue;
            // The room its style leaves its text, measured with its own font.
            const QRect sala = AreaTexto(b);
            int precisa = b->fontMetrics().horizontalAdvance(texto);
            if (!b->icon().isNull() && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w))
                precisa += b->iconSize().width() + 2;
            if (sala.width() < precisa)
                problemas << QStringLiteral("%1: \"%2\" cut (%3 of %4 px)").arg(quem, texto).arg(sala.width()).arg(precisa);
            // Nor is it cut at the bottom: its text's height shows, inside what holds it (a
            // scrolling area shows the rest by scrolling).
            bool rolavel = false;
            for (QWidget *p = b->parentWidget(); p && p != janela && !rolavel; p = p->parentWidget())
                rolavel = qobject_cast<QAbstractScrollArea *>(p) != nullptr;
            const int alturaTexto = b->fontMetrics().height();
            int altura = sala.height();
            if (!rolavel) {
                // What of its text's room shows inside its window and the panels holding it.
                const QRect r(b->mapTo(janela, sala.topLeft()), sala.size());
                altura = (r & Visivel(b, janela)).height();
            }
            if (altura < alturaTexto)
                problemas << QStringLiteral("%1: \"%2\" cut at the bottom (%3 of %4 px high)").arg(quem, texto).arg(altura).arg(alturaTexto);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            QString texto = l->text();
            if (Qt::mightBeRichText(texto)) {
                QTextDocument d;
                d.setHtml(texto);
                texto = d.toPlainText();
            }
            texto = TextoVisivel(texto).trimmed();
            if (texto.isEmpty() || texto.contains(QLatin1Char('\n')))
                continue;
            const int precisa = l->fontMetrics().horizontalAdvance(texto) + l->margin() * 2;
            if (l->contentsRect().width() < precisa)
                problemas << QStringLiteral("%1: \"%2\" cut (%3 of %4 px)")
                                 .arg(quem, texto)
                                 .arg(l->contentsRect().width())
                                 .arg(precisa);
        } else if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().trimmed().isEmpty()) {
            // A frame's caption shows whole over its frame.
            const QString texto = TextoVisivel(g->title()).trimmed();
            int precisa = g->fontMetrics().horizontalAdvance(texto) + 12;
            if (g->isCheckable())
                precisa += 16;
            if (g->width() < precisa)
                problemas << QStringLiteral("%1: \"%2\" cut (%3 of %4 px)").arg(quem, texto).arg(g->width()).arg(precisa);
        } else if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEnabled()) {
            // A list's choices show whole in the room its style leaves them, measured with the
            // box's own font (a list of many choices may show its longest in its drop-down only).
            int precisa = 0;
            QString maior;
            for (int i = 0; i < c->count(); ++i)
                if (const int l = c->fontMetrics().horizontalAdvance(c->itemText(i)); l > precisa) {
                    precisa = l;
                    maior = c->itemText(i);
                }
            const QRect sala = AreaTexto(c);
            if (c->count() > 0 && c->count() <= 20 && sala.width() < precisa)
                problemas << QStringLiteral("%1: \"%2\" cut (%3 of %4 px)").arg(quem, maior).arg(sala.width()).arg(precisa);
            if (c->count() > 0 && sala.height() < c->fontMetrics().height())
                problemas << QStringLiteral("%1: \"%2\" cut at the bottom (%3 of %4 px high)")
                                 .arg(quem, maior)
                                 .arg(sala.height())
                                 .arg(c->fontMetrics().height());
        } else if (auto *t = qobject_cast<QTableView *>(w)) {
            QAbstractItemModel *m = t->model();
            if (!m || !t->horizontalHeader()->isVisible())
                continue;
            for (int c = 0; c < m->columnCount(); ++c) {
                if (t->isColumnHidden(c) || t->columnWidth(c) == 0)
                    continue;
                const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
                // A grid column without a title of its own shows its field's name as it stands.
                auto *g = qobject_cast<TDBGrid *>(t);
                TColumn *coluna = g ? g->Columns(c) : nullptr;
                const bool semTitulo = coluna && titulo.size() > 2 && titulo.compare(coluna->FieldName, Qt::CaseInsensitive) == 0
                                       && (titulo.contains(QLatin1Char('_')) || titulo == titulo.toUpper());
                if (nomeCampo.match(titulo).hasMatch() || semTitulo)
                    problemas << QStringLiteral("%1: column titled with the field name %2").arg(quem, titulo);
                else if (!titulo.isEmpty() && !titulo.contains(QLatin1Char('\n'))) {
                    const int precisa = t->horizontalHeader()->fontMetrics().horizontalAdvance(titulo) + 8;
                    if (t->columnWidth(c) < precisa)
                        problemas << QStringLiteral("%1: column title \"%2\" cut (%3 of %4 px)")
                                         .arg(quem, titulo)
                                         .arg(t->columnWidth(c))
                                         .arg(precisa);
                }
            }
        }
    }
    problemas << ProblemasSobreposicao(janela, nome);
    return problemas;
}


// A window placed on the screen shows whole on it, its frame included (one the system places
// on its first showing is not measured, unless `mostradaAntes`: shown again where it was).
inline QStringList ProblemasPosicao(QWidget *janela, bool mostradaAntes = false)
{
    QStringList problemas;
    const QScreen *tela = janela->screen();
    if (!tela || (!mostradaAntes && !janela->testAttribute(Qt::WA_Moved)))
        return problemas;
    const QString nome = janela->objectName().isEmpty() ? QString::fromLatin1(janela->metaObject()->className())
                                                        : janela->objectName();
    QRect r = janela->frameGeometry();
    if (r == janela->geometry())
        r.adjust(-kMolduraLados / 2, -(kMolduraAltura - kMolduraLados / 2), kMolduraLados / 2, kMolduraLados / 2);
    const QRect area = tela->availableGeometry();
    if (!area.contains(r))
        problemas << QStringLiteral("%1: placed at %2,%3 %4x%5, past the edge of the %6x%7 screen")
                         .arg(nome)
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(area.width())
                         .arg(area.height());
    return problemas;
}

// What a clerk reads beside the fields: every lookup button ("...") stands on the row of its
// field, just right of it (not under it, not alone); no caption stays on screen when the fields
// of its row are hidden; no amount is shown with a decimal point (the session's language writes
// a decimal comma: "750,00", never "750.00").
inline QStringList ProblemasRotulosEBotoes(QWidget *janela)
{
    QStringList problemas;
    const QString nome = janela->objectName().isEmpty() ? QString::fromLatin1(janela->metaObject()->className())
                                                        : janela->objectName();
    auto quem = [&](QWidget *w) {
        return QStringLiteral("%1.%2").arg(nome, w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                           : w->objectName());
    };
    auto visivel = [janela](QWidget *w) { return w && w->isVisibleTo(janela) && w->window() == janela; };
    const QList<QWidget *> todos = janela->findChildren<QWidget *>();
    // A field a lookup button serves: something typed or chosen.
    auto campo = [](QWidget *w) {
        return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
               || (dynamic_cast<TDBFieldControl *>(w) && !qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLabel *>(w));
    };
    for (QWidget *w : todos) {
        auto *b = qobject_cast<QAbstractButton *>(w);
        if (!b || !visivel(b) || TextoVisivel(b->text()).trimmed() != QLatin1String("..."))
            continue;
        if (qobject_cast<QComboBox *>(b->parentWidget()) || qobject_cast<QLineEdit *>(b->parentWidget()))
            continue;  // a button drawn inside its field
        const QRect rb(b->mapTo(janela, QPoint(0, 0)), b->size());
        bool aoLado = false;
        QString perto;  // the nearest field on its row to the left, to say how far it is
        int menor = INT_MAX;
        for (QWidget *c : todos) {
            if (c == b || !visivel(c) || !campo(c) || ParteDeControle(c, janela))
                continue;
            const QRect rc(c->mapTo(janela, QPoint(0, 0)), c->size());
            const bool mesmaLinha = rb.center().y() >= rc.top() && rb.center().y() <= rc.bottom();
            const int folga = rb.left() - rc.right() - 1;
            if (mesmaLinha && folga >= -2 && folga <= 48) {
                aoLado = true;
                break;
            }
            if (mesmaLinha && folga > 48 && folga < menor) {
                menor = folga;
                perto = QStringLiteral(", %1 px right of %2").arg(folga).arg(quem(c));
            }
        }
        if (!aoLado)
            problemas << quem(b) + QStringLiteral(": a lookup button not beside a field (%1,%2%3)").arg(rb.x()).arg(rb.y()).arg(perto);
    }
    // Captions whose row shows nothing else: a caption in a form or grid row (or alone in a row
    // of controls) whose controls are hidden.
    for (QLayout *l : janela->findChildren<QLayout *>()) {
        auto rotuloSozinho = [&](const QList<QLayoutItem *> &linha) {
            QWidget *rotulo = nullptr;
            bool outro = false, escondido = false;
            std::function<void(QLayoutItem *)> olha = [&](QLayoutItem *it) {
                if (!it)
                    return;
                if (QLayout *sub = it->layout()) {
                    for (int i = 0; i < sub->count(); ++i)
                        olha(sub->itemAt(i));
                    return;
                }
                QWidget *w = it->widget();
                if (!w)
                    return;
                auto *lbl = qobject_cast<QLabel *>(w);
                if (lbl && !lbl->text().trimmed().isEmpty() && visivel(lbl) && !rotulo)
                    rotulo = lbl;
                else if (visivel(w))
                    outro = true;
                else if (!lbl)
                    escondido = true;
            };
            for (QLayoutItem *it : linha)
                olha(it);
            if (rotulo && !outro && escondido)
                problemas << quem(rotulo) + QStringLiteral(": \"%1\" shown without its field")
                                                .arg(TextoVisivel(static_cast<QLabel *>(rotulo)->text()).trimmed());
        };
        if (auto *g = qobject_cast<QGridLayout *>(l)) {
            for (int r = 0; r < g->rowCount(); ++r) {
                QList<QLayoutItem *> linha;
                for (int c = 0; c < g->columnCount(); ++c)
                    if (QLayoutItem *it = g->itemAtPosition(r, c); it && !linha.contains(it))
                        linha << it;
                rotuloSozinho(linha);
            }
        } else if (auto *f = qobject_cast<QFormLayout *>(l)) {
            for (int r = 0; r < f->rowCount(); ++r)
                rotuloSozinho({f->itemAt(r, QFormLayout::LabelRole), f->itemAt(r, QFormLayout::FieldRole)});
        } else if (auto *h = qobject_cast<QHBoxLayout *>(l)) {
            QList<QLayoutItem *> linha;
            for (int i = 0; i < h->count(); ++i)
                linha << h->itemAt(i);
            rotuloSozinho(linha);
        }
    }
    // Amounts in the session's language.
    static const QRegularExpression ponto(QStringLiteral("^-?\\d{1,3}(\\d{3})*\\.\\d{1,4}$"));
    for (QWidget *w : todos) {
        auto *e = qobject_cast<QLineEdit *>(w);
        if (!e || !visivel(e) || ParteDeControle(e, janela))
            continue;
        if (ponto.match(e->text().trimmed()).hasMatch())
            problemas << quem(e) + QStringLiteral(": \"%1\" shown with a decimal point").arg(e->text().trimmed());
    }
    // Every decimal number of the data (an amount, a quantity, a rate: a numeric, currency or
    // float field whatever its name) shows as the session writes it, grouped by thousands with
    // the decimal comma and two decimals at least ("4.050,00", "42,60"), never its stored text
    // ("4050", "21887,5", "940.00"), in its box and in a grid's column alike. A field or column
    // with a display format of its own shows what its format says, but never a decimal point.
    static const QRegularExpression formatado(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2,}( ?%)?$"));
    static const QRegularExpression pontoDecimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    static const QRegularExpression milhares(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    auto malFormado = [&](TField *f, const QString &formato, const QString &texto) -> QString {
        if (!f || !f->IsDecimalField() || texto.isEmpty())
            return {};
        // A text of the program's own (OnGetText) counts as a format of its own.
        if (formato.isEmpty() && !f->OnGetText && !formatado.match(texto).hasMatch())
            return QStringLiteral("the amount \"%1\" raw").arg(texto);
        if (pontoDecimal.match(texto).hasMatch() && !milhares.match(texto).hasMatch())
            return QStringLiteral("the amount \"%1\" with a decimal point").arg(texto);
        return {};
    };
    for (QWidget *w : todos) {
        auto *e = qobject_cast<QLineEdit *>(w);
        auto *d = dynamic_cast<TDBFieldControl *>(w);
        if (!e || !d || !visivel(e) || e->hasFocus() || !d->Field())
            continue;
        if (const QString mal = malFormado(d->Field(), d->Field()->DisplayFormat(), e->text().trimmed()); !mal.isEmpty())
            problemas << quem(e) + QStringLiteral(": shows ") + mal;
    }
    for (QLabel *l : janela->findChildren<QLabel *>()) {
        auto *d = dynamic_cast<TDBFieldControl *>(l);
        if (!d || !d->Field() || !visivel(l))
            continue;
        if (const QString mal = malFormado(d->Field(), d->Field()->DisplayFormat(), l->text().trimmed()); !mal.isEmpty())
            problemas << quem(l) + QStringLiteral(": shows ") + mal;
    }
    for (TDBGrid *g : janela->findChildren<TDBGrid *>()) {
        if (!visivel(g) || !g->model())
            continue;
        for (int c = 0; c < g->ColumnCount() && c < g->model()->columnCount(); ++c) {
            TColumn *col = g->Columns(c);
            if (!col || !col->Visible())
                continue;
            for (int r = 0; r < std::min(g->model()->rowCount(), 50); ++r) {
                const QString texto = g->model()->index(r, c).data().toString().trimmed();
                const QString formato = col->DisplayFormat.isEmpty() && col->Field() ? col->Field()->DisplayFormat() : col->DisplayFormat;
                if (const QString mal = malFormado(col->Field(), formato, texto); !mal.isEmpty()) {
                    problemas << quem(g) + QStringLiteral(": column \"%1\" shows %2").arg(col->FieldName, mal);
                    break;
                }
            }
        }
    }
    return problemas;
}

// Every tab a clerk may choose can be reached and read on the screen: its caption shows whole;
// tabs that fit the screen side by side all show at once, and of more than that a tab past the
// end of its bar comes into view with the bar's arrows.
inline QStringList ProblemasAbas(QWidget *janela)
{
    QStringList problemas;
    const QString nome = janela->objectName().isEmpty() ? QString::fromLatin1(janela->metaObject()->className())
                                                        : janela->objectName();
    for (QTabBar *barra : janela->findChildren<QTabBar *>()) {
        if (!barra->isVisibleTo(janela) || barra->window() != janela || barra->count() == 0)
            continue;
        QWidget *dono = barra->parentWidget();
        const QString quem = QStringLiteral("%1.%2").arg(
            nome, dono && !dono->objectName().isEmpty() ? dono->objectName() : QString::fromLatin1(barra->metaObject()->className()));
        QToolButton *esquerda = nullptr, *direita = nullptr;
        for (QToolButton *b : barra->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (b->arrowType() == Qt::LeftArrow)
                esquerda = b;
            else if (b->arrowType() == Qt::RightArrow)
                direita = b;
        }
        // The part of the bar that shows tabs: up to its arrows when they show, and no further
        // than the window itself.
        auto fimVisivel = [&] {
            int fim = barra->width();
            for (QToolButton *b : {esquerda, direita})
                if (b && b->isVisibleTo(barra))
                    fim = std::min(fim, b->x());
            const int direitaJanela = barra->mapFrom(janela, QPoint(janela->width(), 0)).x();
            return std::min(fim, direitaJanela);
        };
        auto aVista = [&](int i) {
            const QRect r = barra->tabRect(i);
            return r.left() >= 0 && r.right() < fimVisivel();
        };
        // Tabs that fit the screen side by side all show at once: arrows are for more than that.
        int larguraAbas = 0;
        for (int i = 0; i < barra->count(); ++i)
            if (barra->isTabVisible(i))
                larguraAbas += barra->tabRect(i).width();
        const bool cabem = larguraAbas <= kLarguraTela - kMolduraLados - 64;
        for (int i = 0; i < barra->count(); ++i) {
            if (!barra->isTabVisible(i))
                continue;
            const QString texto = TextoVisivel(barra->tabText(i)).trimmed();
            const int precisa = barra->fontMetrics().horizontalAdvance(texto);
            if (barra->tabRect(i).width() < precisa)
                problemas << QStringLiteral("%1: tab \"%2\" cut (%3 of %4 px)").arg(quem, texto).arg(barra->tabRect(i).width()).arg(precisa);
            bool alcancada = aVista(i);
            if (!alcancada && cabem) {
                problemas << QStringLiteral("%1: tab \"%2\" hidden past the end of its bar, though its tabs fit the screen (%3 px)")
                                 .arg(quem, texto)
                                 .arg(larguraAbas);
                continue;
            }
            for (int passo = 0; !alcancada && passo <= 2 * barra->count(); ++passo) {
                QToolButton *seta = barra->tabRect(i).left() < 0 ? esquerda : direita;
                if (!seta || !seta->isVisibleTo(barra) || !seta->isEnabled())
                    break;
                seta->click();
                QCoreApplication::processEvents();
                alcancada = aVista(i);
            }
            if (!alcancada)
                problemas << QStringLiteral("%1: tab \"%2\" past the end of its bar cannot be reached").arg(quem, texto);
        }
        // Back to the first tabs, as the window opened.
        for (int passo = 0; esquerda && esquerda->isVisibleTo(barra) && esquerda->isEnabled() && passo <= barra->count(); ++passo) {
            esquerda->click();
            QCoreApplication::processEvents();
        }
    }
    return problemas;
}

}  // namespace erp::test
