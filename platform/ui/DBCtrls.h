#pragma once
// Data-aware controls: each shows one field of the current record of a TDataSource's dataset
// and writes the user's changes into it.
//
//   DBEdit4 = new TDBEdit(Panel1, "DBEdit4");
//   DBEdit4->SetDataSource(DS_MainTable);
//   DBEdit4->SetDataField("CODIGO_ENTIDADE_CLIENTE");
//
// Following the dataset. The control shows the field of the current record and follows every
// scroll and change (a change of the field from the program shows at once). An edit shows the
// field's DisplayText, and its Text (the edit form) while it has the focus and can modify.
//
// Editing. The user can change the value only when the control is not ReadOnly, the field can
// be modified (not read-only, not calculated, the dataset can modify) and the dataset is in
// edit/insert or the source's AutoEdit is on. The first key typed (or the first click of a
// check box, radio group or list) puts a browsing dataset in edit (AutoEdit); when that is not
// possible the key does nothing.
//
// The read-only look (edits, memos) is brought up to date with each change of the dataset's
// state and each time the control is entered.
//
// Writing. Edits, memos and date edits write their text into the field when the control is
// left (the exit: a refusal, such as a text that is no number or a field OnValidate that raises,
// keeps the focus there) and when the dataset is posted. Check boxes, radio groups, combo boxes
// (choosing an item) and lookup combo boxes write at once, before their OnClick runs. Esc in an
// edit with a pending change shows the field's value again.
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "ToolEdit.h"

#include <QVariant>

#include <memory>

class TDataSource;
class TField;
class TFieldDataLink;

// What the single-field data-aware controls share.
class TDBFieldControl {
public:
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *source);
    QString DataField() const;
    void SetDataField(const QString &fieldName);
    // The field shown (nullptr while the dataset is closed or has no such field).
    TField *Field() const;
    // The control's own read-only setting.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    // Whether the user may change the value now (see the top of this file).
    bool CanEdit() const;
    // A change typed but not yet written into the field.
    bool Modified() const { return m_modified; }
    // Writes a pending change into the field (the exit and the dataset's post call it).
    void UpdateRecord();

protected:
    TDBFieldControl();
    virtual ~TDBFieldControl();
    // Called before the user changes the value: puts the dataset in edit when allowed; false
    // when the value cannot change now.
    bool BeginEdit();
    // BeginEdit with an error shown for `sender` (false for it too).
    bool TryBeginEdit(QObject *sender);
    // The user's choice, already in the control, marked as a change and written into the field
    // at once; an error is shown for `sender`, the field's value shown again, and false returned.
    bool WriteChoice(QObject *sender);
    void MarkModified(bool modified) { m_modified = modified; }
    bool Loading() const { return m_loading; }
    // Shows the field's value (nullptr field: the dataset is closed).
    virtual void LoadFromField(TField *field) = 0;
    // Stores the control's value into the field (raise to refuse it).
    virtual void WriteToField(TField *field) = 0;
    // The read-only look changed (CanEdit()).
    virtual void EditStateChanged() {}
    void Reload();

private:
    std::unique_ptr<TFieldDataLink> m_link;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_loading = false;
    bool m_beginningEdit = false;
};

class TDBEdit : public TEdit, public TDBFieldControl {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *AParent = nullptr, const QString &Name = {});
    using TDBFieldControl::Modified;
    using TDBFieldControl::ReadOnly;
    using TDBFieldControl::SetReadOnly;
    void DoEnter() override;
    void DoExit() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void LoadFromField(TField *field) override;
    void WriteToField(TField *field) override;
    void EditStateChanged() override;

private:
    bool m_focused = false;
};

class TDBMemo : public TMemo, public TDBFieldControl {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget *AParent = nullptr, const QString &Name = {});
    using TDBFieldControl::ReadOnly;
    using TDBFieldControl::SetReadOnly;
    void DoEnter() override;
    void DoExit() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void LoadFromField(TField *field) override;
    void WriteToField(TField *field) override;
    void EditStateChanged() override;
};

class TDBDateEdit : public TDateEdit, public TDBFieldControl {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget *AParent = nullptr, const QString &Name = {});
    using TDBFieldControl::ReadOnly;
    using TDBFieldControl::SetReadOnly;
    void DoEnter() override;
    void DoExit() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void LoadFromField(TField *field) override;
    void WriteToField(TField *field) override;
    void EditStateChanged() override;
};

// Checked when the field's text is one of ValueChecked (values separated by ";", compared
// ignoring case), unchecked for ValueUnchecked, grayed otherwise (and for Null). Boolean
// fields read and write True/False. Writes the first of the values.
class TDBCheckBox : public TCheckBox, public TDBFieldControl {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget *AParent = nullptr, const QString &Name = {},
                         const QString &Caption = {});
    using TDBFieldControl::ReadOnly;
    using TDBFieldControl::SetReadOnly;
    QString ValueChecked() const { return m_valueChecked; }
    void SetValueChecked(const QString &values);
    QString ValueUnchecked() const { return m_valueUnchecked; }
    void SetValueUnchecked(const QString &values);

protected:
    void nextCheckState() override;
    void LoadFromField(TField *field) override;
    void WriteToField(TField *field) override;

private:
    QString m_valueChecked = QStringLiteral("True");
    QString m_valueUnchecked = QStringLiteral("False");
    Qt::CheckState m_pending = Qt::Unchecked;
};

class TDBComboBox : public TComboBox, public TDBFieldControl {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget *AParent = nullptr, const QString &Name = {});
    using TDBFieldControl::ReadOnly;
    using TDBFieldControl::SetReadOnly;
    void DoExit() override;

protected:
    void Selected() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void LoadFromField(TField *field) override;
    void WriteToField(TField *field) override;
};

// The items are Items; the field holds Values[i] for item i (Items[i] when Values is empty).
// Loading from the field fires OnChange only; the user's choice writes at once, then OnClick.
class TDBRadioGroup : public TRadioGroup, public TDBFieldControl {
    Q_OBJECT
public:
    explicit TDBRadioGroup(QWidget *AParent = nullptr, const QString &Name = {},
                           const QString &Caption = {});
    ~TDBRadioGroup() override;
    using TDBFieldControl::ReadOnly;
    using TDBFieldControl::SetReadOnly;
    TStrings *const Values;
    // The value of the chosen item ("" when none).
    QString Value() const;

protected:
    void ItemIndexChanged() override;
    void LoadFromField(TField *field) override;
    void WriteToField(TField *field) override;
    void EditStateChanged() override;

private:
    int IndexOfValue(const QString &value) const;
    QStringList m_values;
    int m_shownIndex = -1;
};

// Shows ListField of the records of ListSource; the field (DataField of DataSource) holds the
// chosen record's KeyField. Choosing writes the key at once.
class TDBLookupComboBox : public QComboBox, public TControlBase, public TDBFieldControl {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget *AParent = nullptr, const QString &Name = {});
    ~TDBLookupComboBox() override;

    TDataSource *ListSource() const;
    void SetListSource(TDataSource *source);
    QString KeyField() const { return m_keyField; }
    void SetKeyField(const QString &name);
    // "NAME" or "NAME;OTHER": the first one shows.
    QString ListField() const { return m_listField; }
    void SetListField(const QString &names);
    // The key of the chosen record (null when none).
    QVariant KeyValue() const;
    // Shows the record with that key (the field is not written).
    void SetKeyValue(const QVariant &key);
    QString Text() const { return currentText(); }
    bool ClickOnMouseRelease() const override { return false; }

protected:
    void LoadFromField(TField *field) override;
    void WriteToField(TField *field) override;
    void EditStateChanged() override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class ListLink;
    void RebuildList();
    void ShowKey(const QVariant &key);
    void Chosen(int index);
    std::unique_ptr<ListLink> m_listLink;
    QString m_keyField, m_listField;
    QVariant m_key, m_pendingKey;
};

// A label showing the field's DisplayText.
class TDBText : public TLabel, public TDBFieldControl {
    Q_OBJECT
public:
    explicit TDBText(QWidget *AParent = nullptr, const QString &Name = {});

    // The least room the text keeps while empty or short; a longer text asks for its own width
    // (a fixed minimum width would cut it).
    void SetLarguraMinima(int largura);
    QSize minimumSizeHint() const override;

protected:
    void LoadFromField(TField *field) override;
    void WriteToField(TField *) override {}

private:
    int m_larguraMinima = 0;
};

// Same value with the comparison the lookups use (numbers by value, texts as texts, Null only
// equal to Null).
bool SameKeyValue(const QVariant &a, const QVariant &b);
