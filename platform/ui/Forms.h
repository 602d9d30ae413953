#pragma once
// TForm, the base of every screen, and the Application and Screen objects.
//
// Creating, showing, freeing:
//
//   F_Pedido = CreateForm<TF_Pedido>(this);   // owner: freed with it; runs OnCreate
//   F_Pedido->MainTable = ...;
//   if (F_Pedido->ShowModal() == mrOk) ...    // through the dialog service (tests script it)
//   F_Pedido->Release();                      // freed once the current handler returned
//
// Keep instance variables as QPointer<TF_X> (`QPointer<TF_Pedido> F_Pedido;`): they become
// empty when the form is freed. Free forms with Free() or Release() (or let the owner free
// them), not with `delete`: only these run OnDestroy while the form is whole.
//
// Events (slots holding a handler, empty for none; all run inside the handler wrapper when the
// user or Qt triggers them): OnCreate (CreateForm), OnShow (before the window shows), OnActivate
// / OnDeactivate, OnCloseQuery (CanClose) and OnClose (Action) when closing, OnHide, OnDestroy
// (Free), and OnKeyDown / OnKeyPress / OnKeyUp, which see every key of the form's controls
// first when KeyPreview is on.
//
// Keys, in order, for a key pressed in a control of the form:
//   1. shortcuts of the popup menus of the control, its parents and the form (Esc, Ins,
//      Ctrl+S, ...): an enabled item clicks and the key ends there;
//   2. OnKeyDown of the form (KeyPreview), then of the control (Key = 0 stops the key);
//   3. the control's lookup button on F3 (TControlBase::SetLookupButton);
//   4. for a character key: OnKeyPress of the form (KeyPreview), then of the control (Key =
//      #0 stops it; another character replaces it);
//   5. the control's own handling. Tab and Shift+Tab move in the form's tab order.
#include "Controls.h"
#include "Exceptions.h"
#include "UiTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QEventLoop;
class TPopupMenu;

namespace erp::ui::detail {
class EventHub;
}

enum TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter, poMainFormCenter,
                 poOwnerFormCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;

// How Enter in a data grid and in a memo acts in EnterAsTab.
enum class EnterInGrid { NextColumn, NextControl };
enum class EnterInMemo { NextControl, LineBreak };

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QObject *AOwner);
    ~TForm() override;

    QObject *Owner() const;
    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }
    int Tag = 0;

    QString Caption() const;
    void SetCaption(const QString &caption);
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on) { m_keyPreview = on; }
    TPopupMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(TPopupMenu *menu) { m_popupMenu = menu; }
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    bool Visible() const { return isVisible(); }
    bool Enabled() const { return isEnabled(); }
    // Where the form appears when first shown (poScreenCenter: centred on the screen;
    // poOwnerFormCenter / poMainFormCenter: over that form).
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }
    // bsSingle and bsDialog keep the size the form has when first shown.
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    // The form is the application's active window.
    bool Active() const { return m_active; }

    // --- showing and closing ---
    void Show();
    // Shows the form modally through the dialog service and returns its ModalResult. Raises
    // EInvalidOperation "Cannot make a visible window modal" when it is visible already.
    TModalResult ShowModal();
    void Hide();
    // Closes the form: a modal form gets ModalResult mrCancel (its modal loop then closes it);
    // another asks OnCloseQuery, then OnClose with Action caHide, and hides (caHide), frees
    // itself later (caFree) or stays (caNone). OnCloseQuery and OnClose exceptions reach the
    // caller.
    void Close();
    // OnCloseQuery; true when the form may close.
    bool CloseQuery();
    // Frees the form once control returns to the event loop (safe inside its own handlers).
    void Release();
    // Frees the form now: OnDestroy, then the forms it owns, then itself.
    void Free();
    bool Modal() const { return m_modal; }

    TModalResult ModalResult() const { return m_modalResult; }
    // Setting a result other than mrNone on a modal form closes it once the running handler
    // returns (OnCloseQuery/OnClose may refuse: the result goes back to mrNone).
    void SetModalResult(TModalResult result);

    // --- focus ---
    // The control that has (or last had) the focus in this form.
    QWidget *ActiveControl() const;
    // Moves the focus to `control` (nullptr: to the form itself, which ends the active
    // control's edit). The active control's exit runs first; a refusal raises here.
    void SetActiveControl(QWidget *control);
    void FocusControl(QWidget *control) { SetActiveControl(control); }
    // Focus to the next (or previous) control after `current` in tab order, wrapping; with
    // `checkTabStop`, controls with TabStop off are skipped. Exit refusals raise.
    void SelectNext(QWidget *current, bool goForward = true, bool checkTabStop = true);
    // Focus to the first control in tab order.
    void SelectFirst();
    // Enter as Tab, for the OnKeyPress handlers of the base forms. With Key == '\r':
    //   - the active control is a data grid and `grid` is NextColumn: the grid moves to its next
    //     column (from the last to the first) and Key stays (the key goes on to the grid);
    //   - it is a memo and `memo` is LineBreak: nothing (the memo gets its line break);
    //   - otherwise Key becomes #0 and the focus moves to the next control in tab order.
    void EnterAsTab(QChar &Key, EnterInGrid grid = EnterInGrid::NextColumn,
                    EnterInMemo memo = EnterInMemo::NextControl);

    // --- events ---
    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Runs OnCreate once (CreateForm calls it; later calls do nothing).
    void DoCreate();

    // --- the modal seam (used by the dialog services) ---
    // The real modal run: BeginModal, an event loop until the form may close, EndModal.
    TModalResult RunModal();
    // Makes the form modal and shows it (OnShow, OnActivate); ModalResult starts at mrNone.
    void BeginModal();
    // When ModalResult is set: asks OnCloseQuery and OnClose (errors go to the wrapper) and
    // returns true when the form may close; a refusal sets ModalResult back to mrNone. Once
    // it said yes, it says yes until EndModal.
    bool ModalCloseRequested();
    bool ModalClosing() const { return m_modalClosing; }
    // For the innermost modal form whose ModalResult was set: ModalCloseRequested. What a modal
    // loop does after each event; tests that drive a modal form call it after each action.
    static void ProcessModalResult();
    // Hides the modal form, gives the activation back and returns ModalResult.
    TModalResult EndModal();
    // The modal forms now showing, innermost last.
    static QList<TForm *> ModalForms();

protected:
    void showEvent(QShowEvent *event) override;
    void RunOnShow();
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class erp::ui::detail::EventHub;
    void DoClose(TCloseAction &action);
    void Place();
    void SetActiveFlag(bool active);
    // Qt moved the focus to `now`: the exit of the active control runs; false when it refused
    // (the focus went back).
    bool ControlFocused(QWidget *now);
    bool MoveFocus(QWidget *target, bool userInitiated);

    QPointer<QObject> m_owner;
    QPointer<QWidget> m_activeControl;
    QPointer<QWidget> m_exiting;  // the control whose exit is running
    QPointer<QWidget> m_previousWindow;
    QEventLoop *m_modalLoop = nullptr;
    TPopupMenu *m_popupMenu = nullptr;
    TColor m_color = clBtnFace;
    TPosition m_position = poDesigned;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TBorderIcons m_borderIcons = {biSystemMenu, biMinimize, biMaximize};
    bool m_placed = false;
    TModalResult m_modalResult = mrNone;
    bool m_keyPreview = false;
    bool m_created = false;
    bool m_modal = false;
    bool m_active = false;
    bool m_freeing = false;
    bool m_freeAfterModal = false;
    bool m_inShow = false;
    bool m_modalClosing = false;
    int m_focusing = 0;
};

// Creates a form with its owner and runs its OnCreate (bound by the form's constructors).
template <class T, class... Args>
T *CreateForm(QObject *owner, Args &&...args)
{
    T *form = new T(owner, std::forward<Args>(args)...);
    form->DoCreate();
    return form;
}

// ---- Application -----------------------------------------------------------------------------
using TExceptionEvent = std::function<void(TObject *Sender, const Exception &E)>;

class TApplication : public QObject {
    Q_OBJECT
public:
    static TApplication *Instance();

    // Receives every exception that a handler did not handle (EAbort apart). Empty: the error
    // box of ShowException.
    TExceptionEvent OnException;
    QPointer<TForm> MainForm;
    // The caption of ShowMessage and of the error box; the application name unless set.
    QString Title() const;
    void SetTitle(const QString &title) { m_title = title; }
    QString ExeName() const;  // full path of the program

    // Handles the pending window messages (events), as long loops do to stay responsive.
    void ProcessMessages();
    int MessageBox(const QString &Text, const QString &Caption, int Flags = 0);
    // Inside a catch block: the exception in flight goes to OnException (EAbort ignored).
    void HandleException(TObject *Sender);
    // The default error box: the message, caption Title(), OK, error icon. As in the original,
    // a "." is added when the message ends in a character above "." (a letter, a digit, "?").
    void ShowException(const Exception &E);
    // Frees every form the application owns.
    void DestroyComponents();

private:
    TApplication();
    QString m_title;
};

// `Application->OnException = ...;`, `CreateForm<TF_X>(Application)`.
struct TApplicationRef {
    TApplication *operator->() const { return TApplication::Instance(); }
    TApplication &operator*() const { return *TApplication::Instance(); }
    operator TApplication *() const { return TApplication::Instance(); }
    operator QObject *() const { return TApplication::Instance(); }
};
inline constexpr TApplicationRef Application{};

namespace erp::ui {
// For LibExit, before the library is unloaded: frees the forms the application owns, restores
// the cursor and takes the layer's hooks out of Qt's application object (its event filter and
// focus tracking), so that no code of the unloaded library is called afterwards. The layer
// installs them again if it is used after this.
void ShutdownScreens();
}  // namespace erp::ui

// ---- Screen ----------------------------------------------------------------------------------
enum TCursor { crDefault = 0, crArrow = -2, crCross = -3, crIBeam = -4, crHourGlass = -11,
               crNo = -12, crAppStart = -19, crHandPoint = -21, crSQLWait = -17 };

class TScreen {
public:
    static TScreen *Instance();
    TForm *ActiveForm() const;
    QWidget *ActiveControl() const;
    // The application-wide cursor: crDefault restores the normal one.
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor cursor);

private:
    TCursor m_cursor = crDefault;
};

struct TScreenRef {
    TScreen *operator->() const { return TScreen::Instance(); }
};
inline constexpr TScreenRef Screen{};

// Hourglass for a scope: `TWaitCursor wait;` (the previous cursor comes back on exit, also
// when an exception leaves the scope).
class TWaitCursor {
public:
    explicit TWaitCursor(TCursor cursor = crHourGlass);
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
    TCursor m_previous;
};

// Raised by misuse of forms and controls ("Cannot make a visible window modal", ...).
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};
