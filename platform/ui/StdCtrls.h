#pragma once
// Standard controls: edit, memo, check box, radio button, combo box, list box, label, button,
// group box. Each is its Qt widget plus TControlBase (Controls.h).
//
// When events fire (as in the original):
//   TEdit / TMemo      OnChange on every change of the text, typed or set by the program.
//   TCheckBox          OnClick whenever Checked changes, by the user or by the program.
//   TRadioButton       OnClick when it becomes checked, by the user or by the program.
//   TComboBox          choosing an item: OnClick, then OnSelect (or OnChange when OnSelect is
//                      empty); typing in an editable one: OnChange. Setting ItemIndex or Text
//                      from the program fires nothing.
//   TButton            OnClick when clicked; Click() from code runs it too (after setting the
//                      form's ModalResult to the button's ModalResult, when that is not mrNone).
#include "Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TEdit : public QLineEdit, public TControlBase {
    Q_OBJECT
public:
    explicit TEdit(QWidget *AParent = nullptr, const QString &Name = {});

    QString Text() const { return text(); }
    void SetText(const QString &text);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    int MaxLength() const;  // 0: no limit
    void SetMaxLength(int length);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase charCase);
    void SetPasswordChar(QChar c) { setEchoMode(c.isNull() ? Normal : Password); }
    bool Modified() const { return isModified(); }
    void SetModified(bool modified) { setModified(modified); }
    void SelectAll() { selectAll(); }
    void Clear() { SetText({}); }
    int SelStart() const { return cursorPosition(); }
    void SetSelStart(int pos) { setCursorPosition(pos); }
    // The colour of the text (Font.Color).
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QString Cased(const QString &text) const;

private:
    TEditCharCase m_charCase = ecNormal;
    TColor m_fontColor = clWindowText;
};

class TMemo : public QPlainTextEdit, public TControlBase {
    Q_OBJECT
public:
    explicit TMemo(QWidget *AParent = nullptr, const QString &Name = {});
    ~TMemo() override;

    // Lines joined by "\n".
    QString Text() const { return toPlainText(); }
    void SetText(const QString &text);
    TStrings *const Lines;
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }  // 0: no limit; typing stops there
    bool WordWrap() const { return lineWrapMode() != NoWrap; }
    void SetWordWrap(bool wrap) { setLineWrapMode(wrap ? WidgetWidth : NoWrap); }
    void SetScrollBars(TScrollStyle style);
    void Clear() { SetText({}); }
    void SelectAll() { selectAll(); }
    bool IsMemo() const override { return true; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_maxLength = 0;
};

class TCheckBox : public QCheckBox, public TControlBase {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget *AParent = nullptr, const QString &Name = {},
                       const QString &Caption = {});

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return checkState() == Qt::Checked; }
    void SetChecked(bool checked) { setCheckState(checked ? Qt::Checked : Qt::Unchecked); }
    TCheckBoxState State() const;
    void SetState(TCheckBoxState state);
    // The user may choose the grayed state too (the program may set it anyway).
    bool AllowGrayed() const { return m_allowGrayed; }
    void SetAllowGrayed(bool allow);
    bool ClickOnMouseRelease() const override { return false; }
    TColor DefaultColor() const override { return clBtnFace; }

protected:
    void nextCheckState() override;

private:
    bool m_allowGrayed = false;
};

class TRadioButton : public QRadioButton, public TControlBase {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget *AParent = nullptr, const QString &Name = {},
                          const QString &Caption = {});

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
    bool ClickOnMouseRelease() const override { return false; }
    TColor DefaultColor() const override { return clBtnFace; }
};

class TComboBox : public QComboBox, public TControlBase {
    Q_OBJECT
public:
    explicit TComboBox(QWidget *AParent = nullptr, const QString &Name = {});
    ~TComboBox() override;

    TStrings *const Items;
    // The chosen item; -1 when none (or, when editable, when the text is no item's).
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString Text() const { return currentText(); }
    // Editable: sets the text; a drop-down list: chooses the item with that text (or none).
    void SetText(const QString &text);
    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle style);
    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int count) { setMaxVisibleItems(count); }
    TNotifyEvent OnSelect;
    bool ClickOnMouseRelease() const override { return false; }

protected:
    // The user chose an item: OnClick, then OnSelect or OnChange.
    virtual void Selected();

private:
    TComboBoxStyle m_style = csDropDown;
};

class TListBox : public QListWidget, public TControlBase {
    Q_OBJECT
public:
    explicit TListBox(QWidget *AParent = nullptr, const QString &Name = {});
    ~TListBox() override;

    TStrings *const Items;
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index) { setCurrentRow(index); }
    bool MultiSelect() const { return selectionMode() == ExtendedSelection; }
    void SetMultiSelect(bool multi) { setSelectionMode(multi ? ExtendedSelection : SingleSelection); }
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const { return int(selectedItems().size()); }
    void Clear() { clear(); }
    bool ClickOnMouseRelease() const override { return false; }
};

class TLabel : public QLabel, public TControlBase {
    Q_OBJECT
public:
    explicit TLabel(QWidget *AParent = nullptr, const QString &Name = {},
                    const QString &Caption = {});

    // The caption as set ("&" marks the accelerator and is not shown; "&&" shows "&").
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    void SetFocusControl(QWidget *control);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);
    void SetBold(bool bold);
    TColor DefaultColor() const override { return clBtnFace; }

private:
    void UpdateText();
    QString m_caption;
    TColor m_fontColor = clWindowText;
};

class TButton : public QPushButton, public TControlBase {
    Q_OBJECT
public:
    explicit TButton(QWidget *AParent = nullptr, const QString &Name = {},
                     const QString &Caption = {});

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    TModalResult ModalResult = mrNone;
    // Sets the form's ModalResult (when not mrNone), then runs OnClick.
    void Click() override;
    bool ClickOnMouseRelease() const override { return false; }
    TColor DefaultColor() const override { return clBtnFace; }
};

class TGroupBox : public QGroupBox, public TControlBase {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget *AParent = nullptr, const QString &Name = {},
                       const QString &Caption = {});

    QString Caption() const { return title(); }
    void SetCaption(const QString &caption) { setTitle(caption); }
    bool IsContainer() const override { return true; }
    TColor DefaultColor() const override { return clBtnFace; }
};
