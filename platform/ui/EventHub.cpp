#include "EventHub_p.h"

#include "Controls.h"
#include "Forms.h"
#include "Handlers.h"
#include "Menus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace erp::ui::detail {

WORD VirtualKeyOf(const QKeyEvent *event)
{
    const int key = event->key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        if ((event->modifiers() & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9)
            return WORD(96 + key - Qt::Key_0);  // VK_NUMPAD0..9
        return WORD(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return WORD(VK_F1 + key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return (event->modifiers() & Qt::KeypadModifier) ? VK_ADD : WORD(187);
    case Qt::Key_Minus: return (event->modifiers() & Qt::KeypadModifier) ? VK_SUBTRACT : WORD(189);
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return (event->modifiers() & Qt::KeypadModifier) ? VK_DECIMAL : WORD(190);
    case Qt::Key_Slash: return (event->modifiers() & Qt::KeypadModifier) ? VK_DIVIDE : WORD(193);
    default: return 0;
    }
}

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers)
{
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

namespace {

// The character a key event types, as the original's key-press event sees it; null for keys
// that type nothing (and for Tab, which moves the focus before any key press is seen).
QChar charOf(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return {};
    const QString text = event->text();
    if (text.size() == 1)
        return text[0];
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QLatin1Char('\r');
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QLatin1Char('\b');
    default: return {};
    }
}

// Whether this event reached its first receiver (Qt hands an ignored key or mouse event to the
// parents, through this filter again).
bool isFirstKeyReceiver(QWidget *receiver)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus)
        return receiver == focus;
    return qobject_cast<TForm *>(receiver) != nullptr;
}

struct SeenEvent {
    const QEvent *event = nullptr;
    ulong timestamp = 0;
    QEvent::Type type = QEvent::None;
    bool same(const QInputEvent *e) const
    {
        return e == event && e->timestamp() == timestamp && e->type() == type;
    }
    void remember(const QInputEvent *e)
    {
        event = e;
        timestamp = e->timestamp();
        type = e->type();
    }
};
SeenEvent g_lastMouse;
Qt::FocusReason g_motivoFoco = Qt::OtherFocusReason;

}  // namespace

Qt::FocusReason MotivoDoFoco() { return g_motivoFoco; }

EventHub::EventHub() : QObject(qApp) {}

namespace {
QPointer<EventHub> g_hub;
}

void EventHub::Install()
{
    if (g_hub || !qApp)
        return;
    g_hub = new EventHub;
    qApp->installEventFilter(g_hub);
    connect(qApp, &QApplication::focusChanged, g_hub.data(), &EventHub::focusChanged);
}

void EventHub::Uninstall()
{
    if (!g_hub)
        return;
    if (qApp)
        qApp->removeEventFilter(g_hub);
    delete g_hub.data();
}

bool EventHub::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        break;
    case QEvent::FocusIn:
        m_lastFocusReason = static_cast<QFocusEvent *>(event)->reason();
        return false;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: return keyPress(widget, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease: return keyRelease(widget, static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress: return mousePress(widget, static_cast<QMouseEvent *>(event));
    case QEvent::ContextMenu:
        return contextMenu(widget, static_cast<QContextMenuEvent *>(event)->globalPos());
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonRelease && m_selecionaAoSoltar) {
            QPointer<QWidget> entrado = m_selecionaAoSoltar;
            m_selecionaAoSoltar = nullptr;
            auto *edit = qobject_cast<QLineEdit *>(erp::ui::FocusTarget(entrado));
            // A drag that selected part of the text keeps it.
            if (edit && edit->hasFocus() && !edit->hasSelectedText())
                SelecionaTexto(entrado);
        }
        if (m_eatRelease && event->type() == QEvent::MouseButtonRelease) {
            m_eatRelease = false;
            return true;
        }
        if (me->button() != Qt::LeftButton || g_lastMouse.same(me))
            return false;
        g_lastMouse.remember(me);
        TControlBase *control = ControlOf(widget);
        if (!control || !ParentFormOf(widget))
            return false;
        QWidget *cw = control->Widget();
        if (!cw->rect().contains(cw->mapFromGlobal(me->globalPosition().toPoint())))
            return false;
        QPointer<QWidget> alive(widget);
        if (event->type() == QEvent::MouseButtonDblClick)
            control->UserDblClick();
        else if (control->ClickOnMouseRelease())
            control->UserClick();
        return !alive;
    }
    default: return false;
    }
}

void EventHub::focusChanged(QWidget *, QWidget *now)
{
    if (!now)
        return;
    TForm *form = ParentFormOf(now);
    const Qt::FocusReason reason = m_lastFocusReason;  // the exit may move the focus again
    m_selecionaAoSoltar = nullptr;
    if (!form)
        return;
    g_motivoFoco = reason;
    const bool aceito = form->ControlFocused(now);
    g_motivoFoco = Qt::OtherFocusReason;
    if (aceito) {
        if (reason == Qt::MouseFocusReason && QApplication::focusWidget() == now)
            m_selecionaAoSoltar = now;
        return;
    }
    if (reason == Qt::MouseFocusReason) {
        m_eatMouse = true;
        // Only the press that moved the focus is eaten.
        QTimer::singleShot(0, this, [this] { m_eatMouse = false; });
    }
}

bool EventHub::contextMenu(QWidget *receiver, const QPoint &globalPos)
{
    TForm *form = ParentFormOf(receiver);
    if (!form)
        return false;
    for (QWidget *w = receiver; w; w = w->parentWidget()) {
        TPopupMenu *menu = nullptr;
        if (w == form)
            menu = form->PopupMenu();
        else if (TControlBase *c = AsControl(w))
            menu = c->PopupMenu();
        if (menu && menu->AutoPopup) {
            menu->Popup(globalPos.x(), globalPos.y());
            return true;
        }
        if (w == form)
            break;
    }
    return false;
}

bool EventHub::mousePress(QWidget *, QMouseEvent *)
{
    // Qt gives the focus to the clicked control before the press reaches this filter; when the
    // exit refused that focus change, the click must not happen either.
    if (!m_eatMouse)
        return false;
    m_eatMouse = false;
    m_eatRelease = true;
    return true;
}

bool EventHub::keyPress(QWidget *receiver, QKeyEvent *event)
{
    if (event == m_resent || !isFirstKeyReceiver(receiver))
        return false;
    TForm *form = ParentFormOf(receiver);
    if (!form)
        return false;
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    QPointer<QWidget> target(receiver);
    TControlBase *control = ControlOf(receiver);
    QObject *sender = control ? static_cast<QObject *>(control->Widget()) : form;
    const TShiftState shift = ShiftOf(event->modifiers());
    WORD key = VirtualKeyOf(event);

    // 1. Popup-menu shortcuts of the control, its parents and the form.
    if (key) {
        const TShortCut sc = ShortCut(key, shift);
        for (QWidget *w = receiver; w; w = w->parentWidget()) {
            TPopupMenu *menu = nullptr;
            if (w == form)
                menu = form->PopupMenu();
            else if (TControlBase *c = AsControl(w))
                menu = c->PopupMenu();
            if (menu) {
                if (TMenuItem *item = menu->ShortCutItem(sc)) {
                    RunGuarded(item, [item] { item->Click(); });
                    return true;
                }
            }
            if (w == form)
                break;
        }
    }

    // 2. Key down: the form first (KeyPreview), then the control, then F3's lookup button.
    bool keyDownStopped = false;
    if (key) {
        if (form->KeyPreview() && form->OnKeyDown) {
            TKeyEvent handler = form->OnKeyDown;
            if (!RunGuarded(form, [&] { handler(form, key, shift); }))
                return true;
        }
        if (key && control && control->OnKeyDown) {
            TKeyEvent handler = control->OnKeyDown;
            if (!RunGuarded(sender, [&] { handler(sender, key, shift); }))
                return true;
        }
        if (key == VK_F3 && control && control->LookupButtonUsable()) {
            QAbstractButton *button = control->LookupButton();
            if (TControlBase *b = AsControl(button))
                RunGuarded(button, [b] { b->Click(); });
            else
                button->click();
            key = 0;
        }
        if (!target || QApplication::focusWidget() != target)
            return true;
        keyDownStopped = key == 0;
    }

    // 3. Key press (the character): the form first (KeyPreview), then the control. Selecting
    // all and copying type nothing: a box that takes only some characters still does them.
    QChar ch = charOf(event);
    if (event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy))
        ch = QChar();
    if (ch.isNull())
        return keyDownStopped;
    const QChar typed = ch;
    if (form->KeyPreview() && form->OnKeyPress) {
        TKeyPressEvent handler = form->OnKeyPress;
        if (!RunGuarded(form, [&] { handler(form, ch); }))
            return true;
    }
    if (!ch.isNull() && control && control->OnKeyPress) {
        TKeyPressEvent handler = control->OnKeyPress;
        if (!RunGuarded(sender, [&] { handler(sender, ch); }))
            return true;
    }
    if (ch.isNull() || !target || QApplication::focusWidget() != target)
        return true;
    // A key whose key-down was stopped still types its character, but does nothing else.
    if (keyDownStopped && ch.unicode() < 32)
        return true;
    if (ch != typed) {
        int qtKey = event->key();
        if (ch == QLatin1Char('\r'))
            qtKey = Qt::Key_Return;
        else if (ch.unicode() >= 32)
            qtKey = ch.toUpper().unicode();
        QKeyEvent replaced(QEvent::KeyPress, qtKey, event->modifiers(), QString(ch));
        m_resent = &replaced;
        QCoreApplication::sendEvent(receiver, &replaced);
        m_resent = nullptr;
        return true;
    }
    return false;
}

bool EventHub::keyRelease(QWidget *receiver, QKeyEvent *event)
{
    if (!isFirstKeyReceiver(receiver) || event->isAutoRepeat())
        return false;
    TForm *form = ParentFormOf(receiver);
    if (!form)
        return false;
    TControlBase *control = ControlOf(receiver);
    QObject *sender = control ? static_cast<QObject *>(control->Widget()) : form;
    const TShiftState shift = ShiftOf(event->modifiers());
    WORD key = VirtualKeyOf(event);
    if (!key)
        return false;
    if (form->KeyPreview() && form->OnKeyUp) {
        TKeyEvent handler = form->OnKeyUp;
        if (!RunGuarded(form, [&] { handler(form, key, shift); }))
            return true;
    }
    if (key && control && control->OnKeyUp) {
        TKeyEvent handler = control->OnKeyUp;
        if (!RunGuarded(sender, [&] { handler(sender, key, shift); }))
            return true;
    }
    return key == 0;
}

}  // namespace erp::ui::detail
