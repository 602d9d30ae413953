#pragma once
// What every control of the screens shares (TControlBase), the line lists of list-like controls
// (TStrings) and the tab order of a form.
//
// The controls (StdCtrls.h, ExtCtrls.h, Buttons.h, ComCtrls.h, ToolEdit.h, DBCtrls.h, DBGrids.h)
// are Qt widgets that also derive from TControlBase, which gives them the original's vocabulary:
// Enabled/Visible/Color/TabOrder/Tag, SetFocus, and the event slots OnEnter, OnExit, OnClick,
// OnChange, OnKeyDown, OnKeyPress. Create them with their parent widget and name:
//
//   DBEdit4 = new TDBEdit(Panel1, "DBEdit4");
//
// Focus and exits. The form keeps its active control. When the focus moves to another control
// of the form, the active control's exit runs first (DoExit: a data-aware control writes its
// text into its field, then OnExit). When the exit raises, the focus stays where it was:
//   - the user moved the focus (click, Tab, Enter): the exception goes to the handler wrapper
//     (EAbort silent, others to Application->OnException);
//   - the program moved it (SetFocus, TForm::SetActiveControl, SelectNext): the exception
//     reaches the caller, so the rest of its handler does not run.
// Then the new control's OnEnter runs. Buttons that take no focus (TSpeedButton) run no exit.
#include "UiTypes.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;
class TForm;
class TPopupMenu;

// ---- TStrings ----------------------------------------------------------------------------------
// The lines of a list-like control (TComboBox::Items, TMemo::Lines, TRadioGroup::Items, ...),
// edited in place: `ComboBox1->Items->Add("Nome")`. Indexes count from 0.
class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    virtual QString Strings(int index) const = 0;  // Exception when out of range
    virtual void SetStrings(int index, const QString &text) = 0;
    virtual void Insert(int index, const QString &text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    // All lines at once (faster than line by line for controls).
    virtual QStringList ToStringList() const;
    virtual void Assign(const QStringList &lines);

    QString operator[](int index) const { return Strings(index); }
    int Add(const QString &text);  // returns the new index
    void AddStrings(const QStringList &lines);
    int IndexOf(const QString &text) const;  // case-insensitive, -1 when absent
    // Lines each followed by "\n"; setting splits at "\r\n", "\n" or "\r" (a final line break
    // adds no empty line).
    QString Text() const;
    void SetText(const QString &text);
    QString CommaText() const;
    operator QStringList() const { return ToStringList(); }

protected:
    void CheckIndex(int index, int count) const;
};

// ---- TControlBase ------------------------------------------------------------------------------
class TControlBase {
public:
    explicit TControlBase(QWidget *self);
    virtual ~TControlBase();
    TControlBase(const TControlBase &) = delete;
    TControlBase &operator=(const TControlBase &) = delete;

    QWidget *Widget() const { return m_self; }
    QString Name() const;
    void SetName(const QString &name);
    int Tag = 0;

    // Enabled and Visible are the control's own settings (not those of its parents).
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Enabled and showing along with all its parents.
    bool CanFocus() const;
    bool Focused() const;
    // Moves the focus here through the form (see the top of this file); raises the active
    // control's exit refusal. Raises Exception "Cannot focus a disabled or invisible window"
    // when the control cannot take the focus.
    void SetFocus();

    TColor Color() const;
    void SetColor(TColor color);
    QString Hint() const;
    void SetHint(const QString &hint);
    // Position among the controls of the same parent for Tab and Enter (0-based); setting it
    // moves the others along, as in the original.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const;
    void SetTabStop(bool tabStop);

    TPopupMenu *PopupMenu() const;
    void SetPopupMenu(TPopupMenu *menu);

    // F3 in this control clicks `button` (only while the button is enabled, unless
    // `evenWhenDisabled`), after OnKeyDown had its say.
    void SetLookupButton(QAbstractButton *button, bool evenWhenDisabled = false);
    QAbstractButton *LookupButton() const;
    bool LookupButtonUsable() const;  // set, and enabled (or allowed while disabled)

    TForm *ParentForm() const;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnChange;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Runs OnClick directly, as code that "clicks" a control does; exceptions reach the caller.
    virtual void Click();
    // The user clicked / double-clicked: OnClick / OnDblClick inside the handler wrapper.
    void UserClick() { Fire(OnClick); }
    void UserDblClick() { Fire(OnDblClick); }

    // --- hooks for the form's focus and key handling ---
    virtual void DoEnter();
    // Leaving the control: data-aware controls write their value first; then OnExit. Raise to
    // keep the focus here.
    virtual void DoExit();
    // Data grids: Enter moves to the next column (wrapping); return true when handled.
    virtual bool SelectNextColumn() { return false; }
    virtual bool IsDataGrid() const { return false; }
    // Multi-line text (Enter may be a line break).
    virtual bool IsMemo() const { return false; }
    // Holds other controls and takes no focus itself (panels, group boxes, tab sheets): the
    // focus belongs to the controls inside.
    virtual bool IsContainer() const { return false; }
    // A control made of child controls that take the focus one by one (a radio group).
    virtual bool HasChildControls() const { return false; }
    // Whether a left-button release on the control is a click (buttons report their own).
    virtual bool ClickOnMouseRelease() const { return true; }
    virtual TColor DefaultColor() const { return clWindow; }
    // A control was created on this one (tool bars place their buttons).
    virtual void ChildControlCreated(QWidget *) {}

protected:
    // Runs an event from a Qt signal or event inside the handler wrapper.
    void Fire(const TNotifyEvent &event);
    void FireClick() { Fire(OnClick); }
    void FireChange() { Fire(OnChange); }
    // Applies the colour to the widget's palette (edits paint their base, others their window).
    virtual void ApplyColor(TColor color);
    // Shows the control when created on a parent that is already visible (as the original does).
    void InitControl(const QString &name);

private:
    QWidget *m_self;
    TColor m_color = clDefault;
    TPopupMenu *m_popupMenu = nullptr;
    QPointer<QAbstractButton> m_lookupButton;
    bool m_lookupEvenWhenDisabled = false;
};

// The TControlBase of a widget, or nullptr.
TControlBase *AsControl(QWidget *widget);
// The control (TControlBase) that contains `widget` (itself included), below the window;
// nullptr when none.
TControlBase *ControlOf(QWidget *widget);
// The form whose window holds `widget`; nullptr when none.
TForm *ParentFormOf(QWidget *widget);

// A colour as Qt paints it (system colours from the application palette).
class QColor;
QColor ColorToQColor(TColor color);

namespace erp::ui {
// The controls of `root` in tab order (the original's tab-order list: each parent's controls by
// TabOrder, a container's controls at its place), that can take the focus now. With
// `checkTabStop`, controls whose TabStop is off are left out. Radio buttons of a group count
// once (the checked one). With `focusableOnly` false: every control that takes focus at all,
// whatever its state now.
QList<QWidget *> TabOrderList(QWidget *root, bool checkTabStop = true, bool focusableOnly = true);
// The focus target that the focus lands on for `widget` (its focus proxy, if any).
QWidget *FocusTarget(QWidget *widget);
}  // namespace erp::ui
