#pragma once
// Internal: the application-wide event filter of the screen layer. It turns Qt's key, mouse and
// focus events of the forms into the original's events (popup shortcuts, KeyPreview, OnKeyDown,
// OnKeyPress, OnKeyUp, OnClick/OnDblClick of non-button controls, exits that can refuse).
#include "UiTypes.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMouseEvent;
class QWidget;
class TForm;

namespace erp::ui::detail {

class EventHub : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the application once (forms call it when created).
    static void Install();
    // Removes it (before the library that holds this code is unloaded).
    static void Uninstall();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EventHub();
    void focusChanged(QWidget *old, QWidget *now);
    bool keyPress(QWidget *receiver, QKeyEvent *event);
    bool keyRelease(QWidget *receiver, QKeyEvent *event);
    bool mousePress(QWidget *receiver, QMouseEvent *event);
    bool contextMenu(QWidget *receiver, const QPoint &globalPos);

    QKeyEvent *m_resent = nullptr;
    Qt::FocusReason m_lastFocusReason = Qt::OtherFocusReason;
    bool m_eatMouse = false;
    bool m_eatRelease = false;
    // The box a click just entered: its text is selected when the button is released, the
    // press having placed the cursor.
    QPointer<QWidget> m_selecionaAoSoltar;
};

// Selects all the text of the box `control` stands for (a line edit that is not read-only).
void SelecionaTexto(QWidget *control);
// The reason of the focus change the forms are being told of (Qt::OtherFocusReason outside one).
Qt::FocusReason MotivoDoFoco();

// The original's virtual key code of a Qt key event (0 when it has none).
WORD VirtualKeyOf(const QKeyEvent *event);
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers);

}  // namespace erp::ui::detail
