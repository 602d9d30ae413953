/*
 * Supplies the behaviour that the screens' controls share on top of their Qt widgets. TStrings
 * builds its whole-list operations from the few primitives a control provides, and TControlBase
 * works on the widget it was given, keeping only what Qt has no place for. Tab order lives in a
 * dynamic property of each child widget: orderedChildren reads it, SetTabOrder and
 * FixaOrdemDosFilhos renumber it, and TabOrderList walks the resulting tree for the form. Click,
 * DoEnter and DoExit let a handler's exception reach the caller, while Fire runs the handler
 * inside the wrapper.
 */
#include "Controls.h"

#include "Forms.h"
#include "Handlers.h"
#include "OrdemTab_p.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QColor>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QVariant>

#include <algorithm>

// ---- TStrings ----------------------------------------------------------------------------------

QStringList TStrings::ToStringList() const
{
    QStringList lines;
    for (int i = 0, n = Count(); i < n; ++i)
        lines << Strings(i);
    return lines;
}

void TStrings::Assign(const QStringList &lines)
{
    Clear();
    for (const QString &line : lines)
        Insert(Count(), line);
}

int TStrings::Add(const QString &text)
{
    // The index is taken before the insertion, since Count() has grown afterwards.
    int index = Count();
    Insert(index, text);
    return index;
}

void TStrings::AddStrings(const QStringList &lines)
{
    // Going through Assign lets a control that overrides it replace all its lines in one step, at
    // the price of clearing the ones already there.
    QStringList all = ToStringList();
    all += lines;
    Assign(all);
}

int TStrings::IndexOf(const QString &text) const
{
    for (int i = 0, n = Count(); i < n; ++i)
        if (Strings(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TStrings::Text() const
{
    QString text;
    for (const QString &line : ToStringList())
        text += line + QLatin1Char('\n');
    return text;
}

void TStrings::SetText(const QString &text)
{
    QString t = text;
    // The pairs must go first: replacing "\r" alone beforehand would turn each "\r\n" into two
    // breaks and add empty lines.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // Splitting leaves an empty last piece after a final break, and for an empty text too. So
    // "a\n" gives one line, "a\n\n" gives "a" and an empty line, and an empty text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    Assign(lines);
}

QString TStrings::CommaText() const
{
    QStringList parts;
    for (const QString &line : ToStringList()) {
        // Quotes inside a line are doubled. The lines a, b c and d"e come out as a,"b c","d""e".
        // An empty line is written as a pair of quotes, so that it still shows as an item.
        bool quote = line.isEmpty() || line.contains(QLatin1Char(',')) ||
                     line.contains(QLatin1Char('"')) || line.contains(QLatin1Char(' '));
        if (quote) {
            QString q = line;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            parts << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            parts << line;
        }
    }
    return parts.join(QLatin1Char(','));
}

// The implementer passes its own count. Valid indexes run from 0 to count - 1, so an empty list
// refuses every index.
void TStrings::CheckIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// ---- lookups -----------------------------------------------------------------------------------

TControlBase *AsControl(QWidget *widget) { return dynamic_cast<TControlBase *>(widget); }

// Climbs from an inner widget, such as the line edit inside a combo box, to the control that owns
// it. Containers are passed over and the climb goes on above them; the window ends it before being
// tested itself.
TControlBase *ControlOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->isWindow())
            break;
        if (TControlBase *c = AsControl(w); c && !c->IsContainer())
            return c;
    }
    return nullptr;
}

TForm *ParentFormOf(QWidget *widget)
{
    return widget ? qobject_cast<TForm *>(widget->window()) : nullptr;
}

QColor ColorToQColor(TColor color)
{
    // A high byte of FF marks a system colour whose index is in the low byte. Other values hold
    // red in the lowest byte, then green, then blue: 0x000000FF is pure red and 0x00FF0000 pure
    // blue.
    if ((color & 0xFF000000u) == 0xFF000000u) {
        const QPalette p = QApplication::palette();
        switch (color & 0xFF) {
        case 0x00: return p.color(QPalette::Button);        // scroll bar
        case 0x01: return p.color(QPalette::Dark);          // desktop
        case 0x04: return p.color(QPalette::Window);        // menu
        case 0x05: return p.color(QPalette::Base);          // window
        case 0x07: return p.color(QPalette::WindowText);    // menu text
        case 0x08: return p.color(QPalette::Text);          // window text
        case 0x0D: return p.color(QPalette::Highlight);
        case 0x0E: return p.color(QPalette::HighlightedText);
        case 0x0F: return p.color(QPalette::Button);        // button face
        case 0x10: return p.color(QPalette::Mid);           // button shadow
        case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return p.color(QPalette::ButtonText);
        case 0x17: return p.color(QPalette::ToolTipText);
        case 0x18: return p.color(QPalette::ToolTipBase);
        default: return p.color(QPalette::Window);
        }
    }
    // The invalid QColor means "no colour of its own"; ApplyColor turns it into the application's
    // window colour.
    if (color == clDefault || color == clNone)
        return QColor();
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// ---- TControlBase ------------------------------------------------------------------------------

TControlBase::TControlBase(QWidget *self) : m_self(self) {}

TControlBase::~TControlBase() = default;

void TControlBase::InitControl(const QString &name)
{
    // The name is set before the container is told, so ChildControlCreated already sees it.
    if (!name.isEmpty())
        m_self->setObjectName(name);
    QWidget *p = m_self->parentWidget();
    if (TControlBase *container = AsControl(p))
        container->ChildControlCreated(m_self);
    // Qt leaves a child hidden when it is created on a parent that is already showing, so it has
    // to be shown here.
    if (p && p->isVisible())
        m_self->show();
}

QString TControlBase::Name() const { return m_self->objectName(); }

void TControlBase::SetName(const QString &name) { m_self->setObjectName(name); }

// WA_ForceDisabled records a disabling of this very widget. isEnabled() would also be false when
// only a parent is disabled.
bool TControlBase::Enabled() const { return !m_self->testAttribute(Qt::WA_ForceDisabled); }

void TControlBase::SetEnabled(bool enabled) { m_self->setEnabled(enabled); }

bool TControlBase::Visible() const
{
    // A widget that was merely never shown yet is hidden without the explicit mark, and counts as
    // visible. Only one hidden on purpose has both attributes set.
    return !m_self->testAttribute(Qt::WA_WState_Hidden) ||
           !m_self->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

namespace {

// Searches nested layouts too, because the field side of a form row may be a layout holding an
// edit and its button. A row without a field gives a null item and so false.
bool contemWidget(QLayoutItem *item, QWidget *w)
{
    if (!item)
        return false;
    if (item->widget())
        return item->widget() == w;
    if (QLayout *l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (contemWidget(l->itemAt(i), w))
                return true;
    return false;
}

bool algumVisivel(QLayoutItem *item)
{
    if (!item)
        return false;
    // isHidden asks for the widget's own state, where isVisible would also be false whenever a
    // parent is hidden.
    if (QWidget *w = item->widget())
        return !w->isHidden();
    if (QLayout *l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (algumVisivel(l->itemAt(i)))
                return true;
    return false;
}

// The layouts of a widget: its own and those nested in it (widgets' own layouts not included).
void layoutsDe(QLayout *l, QList<QLayout *> &saida)
{
    if (!l)
        return;
    saida << l;
    for (int i = 0; i < l->count(); ++i)
        if (QLayoutItem *it = l->itemAt(i); it && it->layout())
            layoutsDe(it->layout(), saida);
}

QList<QLayout *> layoutsDe(QWidget *w)
{
    QList<QLayout *> saida;
    layoutsDe(w->layout(), saida);
    return saida;
}

// Whether two widgets of one parent stand in one layout row (the same box layout).
bool mesmaLinha(QWidget *a, QWidget *b)
{
    QWidget *pai = a->parentWidget();
    if (!pai)
        return false;
    // indexOf sees only direct items, so both widgets must stand in the same box layout itself,
    // not in boxes nested inside it.
    for (QLayout *l : layoutsDe(pai))
        if (qobject_cast<QBoxLayout *>(l) && l->indexOf(a) >= 0 && l->indexOf(b) >= 0)
            return true;
    return false;
}

// The caption of a form row goes and comes with the row's fields: a row whose fields are all
// hidden shows no caption of its own.
void acompanhaRotulo(QWidget *w)
{
    QWidget *pai = w->parentWidget();
    if (!pai)
        return;
    for (QLayout *l : layoutsDe(pai)) {
        auto *f = qobject_cast<QFormLayout *>(l);
        if (!f)
            continue;
        for (int r = 0; r < f->rowCount(); ++r) {
            QLayoutItem *campo = f->itemAt(r, QFormLayout::FieldRole);
            if (!contemWidget(campo, w))
                continue;
            QLayoutItem *rotulo = f->itemAt(r, QFormLayout::LabelRole);
            // The caption follows the whole row: with two fields in it, hiding one leaves the
            // caption until the other is hidden as well. A row label that is not a QLabel is left
            // as it is.
            if (auto *l = rotulo ? qobject_cast<QLabel *>(rotulo->widget()) : nullptr)
                l->setVisible(algumVisivel(campo));
            return;
        }
    }
}

}  // namespace

void TControlBase::SetVisible(bool visible)
{
    m_self->setVisible(visible);
    // The lookup button beside its field goes and comes with it: no "..." is left alone.
    if (QAbstractButton *b = m_lookupButton.data(); b && b->parentWidget() == m_self->parentWidget() && mesmaLinha(m_self, b))
        b->setVisible(visible);
    // This comes last because the caption is decided from the new state of the field and its
    // button; a button still showing would keep the caption up.
    acompanhaRotulo(m_self);
}

bool TControlBase::CanFocus() const { return m_self->isEnabled() && m_self->isVisible(); }

bool TControlBase::Focused() const
{
    QWidget *f = QApplication::focusWidget();
    // Qt's focus may be on a widget inside the control, so the owner is looked up instead of
    // comparing widgets.
    return f && ControlOf(f) == this;
}

void TControlBase::SetFocus()
{
    // The form runs the exit of the active control and the entry of this one. Without a form there
    // is no such exchange, and the focus is moved directly through Qt.
    if (TForm *form = ParentForm()) {
        form->SetActiveControl(m_self);
        return;
    }
    erp::ui::FocusTarget(m_self)->setFocus(Qt::OtherFocusReason);
}

TColor TControlBase::Color() const { return m_color == clDefault ? DefaultColor() : m_color; }

void TControlBase::SetColor(TColor color)
{
    m_color = color;
    ApplyColor(color);
}

void TControlBase::ApplyColor(TColor color)
{
    QPalette p = m_self->palette();
    QColor c = ColorToQColor(color);
    if (!c.isValid())
        c = QApplication::palette().color(QPalette::Window);
    // The three roles get the same colour because widgets differ in which one they fill their
    // background with.
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    m_self->setPalette(p);
}

QString TControlBase::Hint() const { return m_self->toolTip(); }

void TControlBase::SetHint(const QString &hint) { m_self->setToolTip(hint); }

namespace {

const char kTabOrderProperty[] = "erpTabOrder";

// The child widgets of `parent` (windows apart) in tab order: by TabOrder where set, else by
// creation.
QList<QWidget *> orderedChildren(QWidget *parent)
{
    QList<QWidget *> kids;
    for (QObject *o : parent->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            kids << w;
    QList<QPair<int, QWidget *>> keyed;
    for (int i = 0; i < kids.size(); ++i) {
        // A child without the property uses its creation index as key, and the stable sort keeps
        // creation order among equal keys. With A, B and C created in that order and only C set to
        // 0, the keys are 0, 1, 0 and the order is A, C, B.
        QVariant v = kids[i]->property(kTabOrderProperty);
        keyed.append({v.isValid() ? v.toInt() : i, kids[i]});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QWidget *> result;
    for (const auto &k : keyed)
        result << k.second;
    return result;
}

// Widgets whose children are part of the widget itself (not separate controls).
bool isLeaf(QWidget *w)
{
    // QScrollArea is itself a QAbstractScrollArea, so it must be excepted first: what it holds are
    // separate controls that have to be walked.
    if (qobject_cast<QScrollArea *>(w))
        return false;
    if (qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QLineEdit *>(w) ||
        qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
        qobject_cast<QAbstractButton *>(w) || qobject_cast<QTabBar *>(w) ||
        qobject_cast<QAbstractSlider *>(w) || qobject_cast<QLabel *>(w) ||
        qobject_cast<QProgressBar *>(w) || qobject_cast<QMenu *>(w))
        return true;
    if (TControlBase *c = AsControl(w))
        return !c->IsContainer() && !c->HasChildControls();
    return false;
}

void collect(QWidget *parent, QList<QWidget *> &out)
{
    for (QWidget *w : orderedChildren(parent)) {
        if (isLeaf(w)) {
            // The focus policy is read from the focus proxy's end, since a control may hand its
            // focus to an inner widget. Tab bars are left out here but still count as leaves, so
            // their inner widgets are not collected.
            if (!qobject_cast<QTabBar *>(w) && erp::ui::FocusTarget(w)->focusPolicy() != Qt::NoFocus)
                out << w;
        } else {
            collect(w, out);
        }
    }
}

// Gives a group one stop in the tab order: its checked button or, with none checked, the first
// usable one. Buttons that are not auto-exclusive belong to no group and stand for themselves.
bool radioStandsForGroup(QRadioButton *r)
{
    if (!r->autoExclusive() || r->isChecked())
        return true;
    QWidget *parent = r->parentWidget();
    if (!parent)
        return true;
    QRadioButton *first = nullptr;
    for (QObject *o : parent->children()) {
        auto *s = qobject_cast<QRadioButton *>(o);
        // Disabled or hidden siblings are skipped before the checked test. If B is checked but
        // disabled while A and C are free, A stands for the group, which stays reachable.
        if (!s || !s->autoExclusive() || !s->isEnabled() || s->isHidden())
            continue;
        if (s->isChecked())
            return false;
        if (!first)
            first = s;
    }
    return first == r;
}

}  // namespace

QList<QWidget *> erp::ui::detail::OrdemDosFilhos(QWidget *pai) { return orderedChildren(pai); }

// Puts the listed children first, in the list's order, and keeps the others behind them in their
// present order. Children A, B, C, D with the list C, A become C, A, B, D.
void erp::ui::detail::FixaOrdemDosFilhos(QWidget *pai, const QList<QWidget *> &ordem)
{
    QList<QWidget *> filhos = orderedChildren(pai);
    auto posicao = [&](QWidget *w) {
        const qsizetype i = ordem.indexOf(w);
        return i < 0 ? ordem.size() : i;
    };
    std::stable_sort(filhos.begin(), filhos.end(), [&](QWidget *a, QWidget *b) { return posicao(a) < posicao(b); });
    // Every child is numbered, not just the listed ones, so that no creation index is left to mix
    // with the new positions.
    for (int i = 0; i < filhos.size(); ++i)
        filhos[i]->setProperty(kTabOrderProperty, i);
}

int TControlBase::TabOrder() const
{
    QWidget *parent = m_self->parentWidget();
    // Without a parent, or for a widget that is a window, the result is -1.
    return parent ? int(orderedChildren(parent).indexOf(m_self)) : -1;
}

void TControlBase::SetTabOrder(int order)
{
    QWidget *parent = m_self->parentWidget();
    if (!parent)
        return;
    QList<QWidget *> kids = orderedChildren(parent);
    kids.removeAll(m_self);
    // The clamp comes after the control was taken out, so a too large order puts it last and a
    // negative one first. Moving C to 0 among A, B, C gives C, A, B, numbered 0 to 2.
    order = std::clamp(order, 0, int(kids.size()));
    kids.insert(order, m_self);
    for (int i = 0; i < kids.size(); ++i)
        kids[i]->setProperty(kTabOrderProperty, i);
}

bool TControlBase::TabStop() const
{
    return erp::ui::FocusTarget(m_self)->focusPolicy() & Qt::TabFocus;
}

void TControlBase::SetTabStop(bool tabStop)
{
    QWidget *t = erp::ui::FocusTarget(m_self);
    // Only the Tab bit changes, so a control taken out of the tab order can still get the focus by
    // a click if it could before.
    int policy = t->focusPolicy();
    if (tabStop)
        policy |= Qt::TabFocus;
    else
        policy &= ~Qt::TabFocus;
    t->setFocusPolicy(Qt::FocusPolicy(policy));
}

TPopupMenu *TControlBase::PopupMenu() const { return m_popupMenu; }

// The menu is kept as a plain pointer and is not deleted by this class.
void TControlBase::SetPopupMenu(TPopupMenu *menu) { m_popupMenu = menu; }

void TControlBase::SetLookupButton(QAbstractButton *button, bool evenWhenDisabled)
{
    m_lookupButton = button;
    m_lookupEvenWhenDisabled = evenWhenDisabled;
}

QAbstractButton *TControlBase::LookupButton() const { return m_lookupButton.data(); }

bool TControlBase::LookupButtonUsable() const
{
    if (!m_lookupButton)
        return false;
    // WA_ForceDisabled looks at the button's own setting. A deleted button has already turned
    // m_lookupButton null above.
    return m_lookupEvenWhenDisabled || !m_lookupButton->testAttribute(Qt::WA_ForceDisabled);
}

TForm *TControlBase::ParentForm() const { return ParentFormOf(m_self); }

void TControlBase::Click()
{
    if (OnClick) {
        // The call goes through a copy, so the handler may replace or clear OnClick while it runs.
        // DoEnter, DoExit and Fire do the same with their events.
        TNotifyEvent handler = OnClick;
        handler(m_self);
    }
}

void TControlBase::DoEnter()
{
    if (OnEnter) {
        TNotifyEvent handler = OnEnter;
        handler(m_self);
    }
}

void TControlBase::DoExit()
{
    if (OnExit) {
        TNotifyEvent handler = OnExit;
        handler(m_self);
    }
}

void TControlBase::Fire(const TNotifyEvent &event)
{
    if (!event)
        return;
    TNotifyEvent handler = event;
    erp::ui::RunGuarded(m_self, [&] { handler(m_self); });
}

namespace erp::ui {

QWidget *FocusTarget(QWidget *widget)
{
    QWidget *w = widget;
    // Proxies may be chained, so they are followed to the end. A null widget gives null.
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w ? w : widget;
}

QList<QWidget *> TabOrderList(QWidget *root, bool checkTabStop, bool focusableOnly)
{
    QList<QWidget *> all;
    if (!root)
        return all;
    collect(root, all);
    if (!focusableOnly)
        return all;
    QList<QWidget *> result;
    for (QWidget *w : all) {
        // isVisibleTo lets the list be built before the window is shown, when isVisible would be
        // false for everything. Once the root is showing, the widget must really be visible too.
        if (!w->isEnabled() || !w->isVisibleTo(root) || (root->isVisible() && !w->isVisible()))
            continue;
        if (checkTabStop && !(FocusTarget(w)->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto *r = qobject_cast<QRadioButton *>(w); r && !radioStandsForGroup(r))
            continue;
        result << w;
    }
    return result;
}

}  // namespace erp::ui
