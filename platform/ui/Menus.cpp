#include "Menus.h"

#include "Exceptions.h"
#include "Handlers.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// The Qt key sequence of a shortcut, to show it in a menu.
QKeySequence keySequenceOf(TShortCut sc)
{
    const QString text = ShortCutToText(sc);
    if (text.isEmpty())
        return {};
    QString qt = text;
    qt.replace(QLatin1String("Ins"), QLatin1String("Insert"));
    qt.replace(QLatin1String("Del"), QLatin1String("Delete"));
    qt.replace(QLatin1String("Esc"), QLatin1String("Escape"));
    qt.replace(QLatin1String("BkSp"), QLatin1String("Backspace"));
    return QKeySequence::fromString(qt, QKeySequence::PortableText);
}

void fillMenu(QMenu *menu, TMenuItem *item)
{
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem *child = item->Items(i);
        if (!child || !child->Visible())
            continue;
        if (child->IsLine()) {
            menu->addSeparator();
        } else if (child->Count() > 0) {
            QMenu *sub = menu->addMenu(child->Caption());
            sub->setEnabled(child->Enabled());
            fillMenu(sub, child);
        } else {
            menu->addAction(child->Action());
        }
    }
}

}  // namespace

TMenuItem::TMenuItem(QObject *AOwner, const QString &Name, const QString &Caption,
                     TShortCut ShortCut)
    : QObject(AOwner), m_action(new QAction(this))
{
    setObjectName(Name);
    SetCaption(Caption);
    SetShortCut(ShortCut);
    // Shortcuts reach the items through the form's key handling; the action only shows it.
    m_action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(m_action, &QAction::triggered, this,
                     [this] { erp::ui::RunGuarded(this, [this] { Click(); }); });
}

TMenuItem::~TMenuItem()
{
    if (m_parentItem)
        m_parentItem->m_items.removeAll(this);
    for (const QPointer<TMenuItem> &child : m_items)
        if (child)
            child->m_parentItem = nullptr;
}

void TMenuItem::SetCaption(const QString &caption)
{
    m_caption = caption;
    m_action->setText(caption);
    m_action->setSeparator(caption == QLatin1String("-"));
}

void TMenuItem::SetShortCut(TShortCut shortCut)
{
    m_shortCut = shortCut;
    m_action->setShortcut(keySequenceOf(shortCut));
}

void TMenuItem::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}

void TMenuItem::SetVisible(bool visible)
{
    m_visible = visible;
    m_action->setVisible(visible);
}

void TMenuItem::SetChecked(bool checked)
{
    m_checked = checked;
    m_action->setCheckable(checked || m_action->isCheckable());
    m_action->setChecked(checked);
}

void TMenuItem::Click()
{
    if (!m_enabled || !OnClick)
        return;
    TNotifyEvent handler = OnClick;
    handler(this);
}

void TMenuItem::Add(TMenuItem *item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem *item)
{
    if (!item || item == this)
        return;
    if (item->m_parentItem)
        item->m_parentItem->Remove(item);
    if (!item->parent())
        item->setParent(this);
    item->m_parentItem = this;
    m_items.insert(qBound(0, index, Count()), item);
}

void TMenuItem::Remove(TMenuItem *item)
{
    m_items.removeAll(item);
    if (item && item->m_parentItem == this)
        item->m_parentItem = nullptr;
}

TMenuItem *TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_items[index].data();
}

TMenuItem *TMenuItem::FindShortCut(TShortCut shortCut)
{
    if (shortCut == scNone)
        return nullptr;
    if (m_shortCut == shortCut && !IsLine())
        return this;
    for (const QPointer<TMenuItem> &child : m_items)
        if (child)
            if (TMenuItem *found = child->FindShortCut(shortCut))
                return found;
    return nullptr;
}

TPopupMenu::TPopupMenu(QObject *AOwner, const QString &Name)
    : QObject(AOwner), m_root(new TMenuItem(this))
{
    setObjectName(Name);
}

TPopupMenu::~TPopupMenu() { delete m_menu; }

TMenuItem *TPopupMenu::Add(const QString &name, const QString &caption, TShortCut shortCut)
{
    auto *item = new TMenuItem(parent() ? parent() : this, name, caption, shortCut);
    m_root->Add(item);
    return item;
}

TMenuItem *TPopupMenu::ShortCutItem(TShortCut shortCut) const
{
    TMenuItem *item = m_root->FindShortCut(shortCut);
    for (TMenuItem *i = item; i && i != m_root; i = i->ParentItem())
        if (!i->Enabled())
            return nullptr;
    return item;
}

void TPopupMenu::Popup(int X, int Y)
{
    if (OnPopup)
        erp::ui::RunGuarded(this, [this] { OnPopup(this); });
    delete m_menu;
    m_menu = new QMenu;
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    fillMenu(m_menu, m_root);
    m_menu->popup(QPoint(X, Y));
}
