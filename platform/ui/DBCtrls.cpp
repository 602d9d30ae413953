/*
 * Binds the Qt controls to dataset fields through TDBFieldControl. A change in the data reaches
 * Reload, which calls the control's LoadFromField. On the way back, the user's action first puts
 * the dataset in edit (TryBeginEdit), then marks the control modified, and UpdateRecord calls
 * WriteToField. Text controls write when the focus leaves them, while check box, radio group and
 * combo choices are written at once through WriteChoice. The flags for loading, modified and
 * beginning an edit keep these two directions from setting each other off. The lookup combo has a
 * second link, to the dataset that fills its list.
 */
#include "DBCtrls.h"
#include "ConfereNumero.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "Format.h"
#include "Handlers.h"
#include "ListStrings_p.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "Variants.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>
#include <QSignalBlocker>

namespace {

// Keys that change the text of an edit (the ones that must first put the dataset in edit).
bool changesText(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    default: break;
    }
    const QString t = event->text();
    // Return counts because it puts a line break in a memo. Arrows carry no text and Ctrl+C yields
    // a control character, so moving and copying do not start an edit.
    return !t.isEmpty() && (t[0].isPrint() || t[0] == QLatin1Char('\r'));
}

// The exit of an edit: writes the pending change; a refusal selects the text and goes on.
void updateRecordOnExit(TDBFieldControl &control, QLineEdit &edit)
{
    try {
        control.UpdateRecord();
    } catch (...) {
        edit.selectAll();
        // The exception has to go on, since it is what tells the form to keep the focus here.
        throw;
    }
}

// An empty text still gives one (empty) piece, so taking first() of the result is valid for any
// setting.
QStringList valueList(const QString &values) { return values.split(QLatin1Char(';')); }

bool matchesValue(const QString &values, const QString &text)
{
    for (const QString &v : valueList(values))
        if (v.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

// Decides whether a list key and a field value are the same key although their types differ. Null
// equals only null. If either side is a number both are compared as numbers, so 7 matches "7" and
// "007"; two texts are compared as texts, so "7" and "007" differ.
bool SameKeyValue(const QVariant &a, const QVariant &b)
{
    const bool na = VarIsNull(a), nb = VarIsNull(b);
    if (na || nb)
        return na && nb;
    auto numeric = [](const QVariant &v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong: return true;
        default: return false;
        }
    };
    if (numeric(a) || numeric(b)) {
        bool oka = false, okb = false;
        const double da = a.toDouble(&oka), db = b.toDouble(&okb);
        // A number against a text that is no number falls through to the comparison as text.
        if (oka && okb)
            return da == db;
    }
    return a.toString() == b.toString();
}

// ---- TDBFieldControl ---------------------------------------------------------------------------

TDBFieldControl::TDBFieldControl() : m_link(std::make_unique<TFieldDataLink>())
{
    // The link's events are the control's only source of news: changed data reloads the value,
    // while changes of edit or active state only refresh what the user may do. OnUpdateData makes
    // the control hand over a pending change before the focus leaves it.
    m_link->OnDataChange = [this] { Reload(); };
    m_link->OnEditingChange = [this] { EditStateChanged(); };
    m_link->OnActiveChange = [this] { EditStateChanged(); };
    m_link->OnUpdateData = [this] { UpdateRecord(); };
}

TDBFieldControl::~TDBFieldControl()
{
    // The derived control is already destroyed here. An event arriving while the link goes down
    // would reach Reload and call a LoadFromField that is gone.
    m_link->OnDataChange = nullptr;
    m_link->OnEditingChange = nullptr;
    m_link->OnActiveChange = nullptr;
    m_link->OnUpdateData = nullptr;
}

TDataSource *TDBFieldControl::DataSource() const { return m_link->DataSource(); }

void TDBFieldControl::SetDataSource(TDataSource *source) { m_link->SetDataSource(source); }

QString TDBFieldControl::DataField() const { return m_link->FieldName(); }

void TDBFieldControl::SetDataField(const QString &fieldName)
{
    m_link->SetFieldName(fieldName);
    Reload();
}

TField *TDBFieldControl::Field() const { return m_link->Field(); }

void TDBFieldControl::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    EditStateChanged();
}

// A control that is not read-only, on a field that may be modified, can be edited if the dataset
// is already in edit, or if AutoEdit lets the first keystroke put it there. With AutoEdit off it
// stays locked until the program starts the edit.
bool TDBFieldControl::CanEdit() const
{
    if (m_readOnly || !m_link->CanModify())
        return false;
    return m_link->Editing() || (DataSource() && DataSource()->AutoEdit);
}

bool TDBFieldControl::BeginEdit()
{
    if (!CanEdit())
        return false;
    // Entering edit state tells the controls that the record changed, although its values stay;
    // this control keeps what the user is changing.
    m_beginningEdit = true;
    try {
        const bool editing = m_link->Edit();
        m_beginningEdit = false;
        return editing;
    } catch (...) {
        // The flag must also fall when Edit raises; left on, it would make every later Reload skip
        // the field's value.
        m_beginningEdit = false;
        throw;
    }
}

bool TDBFieldControl::TryBeginEdit(QObject *sender)
{
    bool ok = false;
    // The exception ends in the handler wrapper, since the callers are Qt event handlers. `ok`
    // then stays false, and they drop the key or restore the choice.
    erp::ui::RunGuarded(sender, [&] { ok = BeginEdit(); });
    return ok;
}

bool TDBFieldControl::WriteChoice(QObject *sender)
{
    // UpdateRecord ignores a control that is not marked, so a choice has to be marked before it
    // can be written.
    MarkModified(true);
    if (!erp::ui::RunGuarded(sender, [this] { UpdateRecord(); })) {
        // A refused choice is not kept pending as typed text is: the control goes back to what the
        // field holds.
        Reload();
        return false;
    }
    return true;
}

void TDBFieldControl::Reload()
{
    if (m_beginningEdit) {
        EditStateChanged();
        return;
    }
    // Setting the value makes some widgets report a change. Loading() lets their slots tell this
    // from the user's typing, and the guard makes sure the flag is reset after a failed load.
    m_loading = true;
    erp::ui::RunGuarded(nullptr, [this] { LoadFromField(m_link->Field()); });
    m_loading = false;
    // Whatever was typed and not yet written is given up here, because the control now shows the
    // field's value.
    m_modified = false;
    EditStateChanged();
}

void TDBFieldControl::UpdateRecord()
{
    if (!m_modified)
        return;
    TField *field = m_link->Field();
    // Edit() is called only when the dataset is not editing already. If that is refused too, or
    // there is no field, the typed text has nowhere to go.
    if (!field || (!m_link->Editing() && !m_link->Edit())) {
        // The record moved on (posted, cancelled, scrolled) since the change was typed.
        Reload();
        return;
    }
    WriteToField(field);
    // Reached only when the write succeeded. After an exception the control stays modified, so the
    // next attempt to leave it writes, and checks, the text again.
    m_modified = false;
}

// ---- TDBEdit -----------------------------------------------------------------------------------

TDBEdit::TDBEdit(QWidget *AParent, const QString &Name) : TEdit(AParent, Name)
{
    // textEdited comes only from the user's editing, not from setText, so loading a value does not
    // mark the box.
    connect(this, &QLineEdit::textEdited, this, [this] { MarkModified(true); });
    EditStateChanged();
}

void TDBEdit::LoadFromField(TField *field)
{
    if (!field) {
        setText({});
        return;
    }
    // A limit set by the program is respected; only a box without one takes the size of its text
    // field.
    if (MaxLength() == 0 && field->IsStringField() && field->Size() > 0)
        SetMaxLength(field->Size());
    setAlignment(field->IsNumericField() ? Qt::AlignRight : Qt::AlignLeft);
    // While the box is being edited it shows the field's plain editing text; otherwise it shows
    // the formatted one. DoEnter and DoExit reload to switch between the two.
    const QString shown = m_focused && CanEdit() ? field->Text() : field->DisplayText();
    if (shown == text())  // the same text keeps the cursor and selection
        return;
    // A box with the focus whose text was all selected (or empty) when the program changed its
    // field keeps the new text selected: what the clerk types next still replaces it.
    const bool todoSelecionado = hasFocus() && !isReadOnly() && (text().isEmpty() || selectedText() == text());
    // setText drops the selection, which is why it was examined beforehand.
    setText(shown);
    if (todoSelecionado && CanEdit())
        selectAll();
}

namespace {
// The caption of a control: the text of the label of its window that names it as its buddy (the
// label a form layout's row gives it, or a label's FocusControl), without its accelerator mark
// and closing colon.
QString RotuloDoControle(const QWidget *controle)
{
    for (const QLabel *l : controle->window()->findChildren<QLabel *>()) {
        if (l->buddy() != controle)
            continue;
        QString t = l->text();
        // Removes a lone "&" and turns "&&" into "&": "&Valor:" ends up as "Valor", and "A && B"
        // as "A & B".
        t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        t = t.trimmed();
        if (t.endsWith(QLatin1Char(':')))
            t.chop(1);
        // Trimmed again for a caption with a space before its colon.
        return t.trimmed();
    }
    return {};
}
}  // namespace

void TDBEdit::WriteToField(TField *field)
{
    // The check comes before the field is touched, so a number that is too large leaves the
    // field's value as it was and the typed text pending.
    erp::ui::ConfereNumeroDoCampo(field, text(), RotuloDoControle(this));
    field->SetText(text());
}

void erp::ui::ConfereNumeroDoCampo(const TField *field, const QString &text, const QString &rotulo)
{
    if (!field)
        return;
    int decimais = 0;
    switch (field->DataType()) {
    case ftFloat: decimais = 0; break;
    // The decimals are taken off the digits available before the separator: four for currency, the
    // field's Size for BCD, none for a float. Other types leave at the default.
    case ftCurrency: decimais = 4; break;
    case ftBCD:
    case ftFMTBcd: decimais = qMax(0, field->Size()); break;
    default: return;
    }
    double valor = 0;
    if (!TryStrToFloat(text.trimmed(), valor))
        return;
    // A BCD field with precision 10 and size 2 allows 8 digits, so 99999999.99 passes and
    // 100000000 is refused. Without a precision, currency gets 15 - 4 = 11 digits and a float 15.
    // At least one digit is always allowed.
    const int inteiros = field->Precision() > 0 ? qMax(1, field->Precision() - decimais) : qMax(1, 15 - decimais);
    // Ten to the power of `inteiros` is the smallest number with one digit too many; fabs applies
    // the same limit to negative values.
    if (std::fabs(valor) < std::pow(10.0, inteiros))
        return;
    throw EConvertError(QCoreApplication::translate("Conversao", "O valor %1 é grande demais para o campo \"%2\": "
                                                                 "no máximo %3 algarismos antes da vírgula.")
                            .arg(text.trimmed(), rotulo.isEmpty() ? field->DisplayLabel() : rotulo)
                            .arg(inteiros));
}

// Sets the Qt state alone. The program's own read-only wish stays in m_readOnly, which CanEdit
// reads, and must not be overwritten from here.
void TDBEdit::EditStateChanged() { QLineEdit::setReadOnly(!CanEdit()); }

void TDBEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape is used up only when there is typed text to take back. Otherwise it goes on to the
    // ordinary handling below.
    if (event->key() == Qt::Key_Escape && Modified()) {
        Reload();
        selectAll();
        event->accept();
        return;
    }
    // The dataset must be in edit before the character gets into the box. When it can't be, the
    // key is swallowed and the text still matches the field.
    if (changesText(event) && !TryBeginEdit(this)) {
        event->accept();
        return;
    }
    TEdit::keyPressEvent(event);
}

void TDBEdit::DoEnter()
{
    // Set before Reload, since LoadFromField reads it to choose the editing text. Text still
    // pending from a refused exit is not reloaded, so the user can correct it.
    m_focused = true;
    if (!Modified())
        Reload();
    else
        EditStateChanged();
    TEdit::DoEnter();
}

void TDBEdit::DoExit()
{
    // Writing comes first. If it raises, m_focused stays true, the typed text is not reloaded and
    // OnExit does not run.
    updateRecordOnExit(*this, *this);
    m_focused = false;
    if (!Modified())
        Reload();
    TEdit::DoExit();
}

// ---- TDBMemo -----------------------------------------------------------------------------------

TDBMemo::TDBMemo(QWidget *AParent, const QString &Name) : TMemo(AParent, Name)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Unlike a line edit's textEdited, textChanged is also emitted by setPlainText, so changes
        // made during a load must be told apart.
        if (!Loading())
            MarkModified(true);
    });
    EditStateChanged();
}

void TDBMemo::LoadFromField(TField *field)
{
    const QString shown = field ? field->AsString() : QString();
    // Setting the text again would throw the cursor back to the start and clear the undo history,
    // so an equal text is left alone.
    if (shown != toPlainText())
        setPlainText(shown);
}

void TDBMemo::WriteToField(TField *field) { field->SetAsString(toPlainText()); }

void TDBMemo::EditStateChanged() { QPlainTextEdit::setReadOnly(!CanEdit()); }

void TDBMemo::keyPressEvent(QKeyEvent *event)
{
    if (changesText(event) && !TryBeginEdit(this)) {
        event->accept();
        return;
    }
    TMemo::keyPressEvent(event);
}

void TDBMemo::DoEnter()
{
    EditStateChanged();
    TMemo::DoEnter();
}

void TDBMemo::DoExit()
{
    // Nothing is selected on a refusal, unlike in the single-line edits; the exception goes
    // straight to the form and the memo stays modified.
    UpdateRecord();
    TMemo::DoExit();
}

// ---- TDBDateEdit -------------------------------------------------------------------------------

TDBDateEdit::TDBDateEdit(QWidget *AParent, const QString &Name) : TDateEdit(AParent, Name)
{
    connect(this, &QLineEdit::textEdited, this, [this] { MarkModified(true); });
    EditStateChanged();
}

void TDBDateEdit::LoadFromField(TField *field)
{
    // A null date is shown as an empty box, and WriteToField turns an empty box back into null.
    const QString shown = !field || field->IsNull() ? QString() : DateToStr(field->AsDateTime());
    if (shown != Text())
        setText(shown);
}

void TDBDateEdit::WriteToField(TField *field)
{
    const QString t = Text();
    if (t.isEmpty())
        field->Clear();
    else
        field->SetAsDateTime(StrToDate(t));
}

void TDBDateEdit::EditStateChanged() { TDateEdit::SetReadOnly(!CanEdit()); }

void TDBDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (changesText(event) && !TryBeginEdit(this)) {
        event->accept();
        return;
    }
    TDateEdit::keyPressEvent(event);
}

void TDBDateEdit::DoEnter()
{
    EditStateChanged();
    TDateEdit::DoEnter();
}

void TDBDateEdit::DoExit()
{
    updateRecordOnExit(*this, *this);
    TDateEdit::DoExit();
}

// ---- TDBCheckBox -------------------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(QWidget *AParent, const QString &Name, const QString &Caption)
    : TCheckBox(AParent, Name, Caption)
{
}

void TDBCheckBox::SetValueChecked(const QString &values)
{
    m_valueChecked = values;
    // The new list can change which state the current field value stands for, so the box is worked
    // out again.
    Reload();
}

void TDBCheckBox::SetValueUnchecked(const QString &values)
{
    m_valueUnchecked = values;
    Reload();
}

void TDBCheckBox::LoadFromField(TField *field)
{
    Qt::CheckState state = Qt::Unchecked;
    if (field) {
        // The grey state stands for null and for a value found in neither list. With "S;1" as
        // checked values, a field holding "s" or "1" shows a tick.
        if (field->IsNull())
            state = Qt::PartiallyChecked;
        else if (field->DataType() == ftBoolean)
            state = field->AsBoolean() ? Qt::Checked : Qt::Unchecked;
        else if (matchesValue(m_valueChecked, field->Text()))
            state = Qt::Checked;
        else if (matchesValue(m_valueUnchecked, field->Text()))
            state = Qt::Unchecked;
        else
            state = Qt::PartiallyChecked;
    }
    setCheckState(state);
}

// Replaces Qt's own step on a click: the next state is only noted in m_pending and written to the
// field, and the box itself changes when the field's value is loaded back.
void TDBCheckBox::nextCheckState()
{
    if (!TryBeginEdit(this))
        return;
    switch (checkState()) {
    // The cycle is unchecked, grey, checked, unchecked; the grey step is left out unless
    // AllowGrayed is on.
    case Qt::Unchecked: m_pending = AllowGrayed() ? Qt::PartiallyChecked : Qt::Checked; break;
    case Qt::Checked: m_pending = Qt::Unchecked; break;
    default: m_pending = Qt::Checked; break;
    }
    if (!WriteChoice(this))
        return;
    // Normally the field's change has already reloaded the box. If it shows another state than the
    // one chosen, it is loaded from the field once more.
    if (checkState() != m_pending)
        Reload();
}

void TDBCheckBox::WriteToField(TField *field)
{
    // A grey choice is not a boolean value, so it goes on to the switch below, which clears the
    // field.
    if (field->DataType() == ftBoolean && m_pending != Qt::PartiallyChecked) {
        field->SetAsBoolean(m_pending == Qt::Checked);
        return;
    }
    switch (m_pending) {
    // Of several accepted values the first is the one written: "S;1" stores "S", although "1" is
    // also read as checked.
    case Qt::Checked: field->SetAsString(valueList(m_valueChecked).first()); break;
    case Qt::Unchecked: field->SetAsString(valueList(m_valueUnchecked).first()); break;
    default: field->Clear(); break;
    }
}

// ---- TDBComboBox -------------------------------------------------------------------------------

TDBComboBox::TDBComboBox(QWidget *AParent, const QString &Name) : TComboBox(AParent, Name)
{
    connect(this, &QComboBox::editTextChanged, this, [this] {
        // The text also changes when a value is loaded or an item picked. Only the line edit's own
        // modified mark shows that the user typed.
        if (!Loading() && isEditable() && lineEdit()->isModified())
            MarkModified(true);
    });
}

void TDBComboBox::LoadFromField(TField *field)
{
    QSignalBlocker block(this);
    const QString text = field ? field->Text() : QString();
    // A text that is not in the list gives index -1 and leaves a fixed list blank. An editable box
    // still shows it, and gets it after the index because changing the index replaces the edit
    // text.
    setCurrentIndex(findText(text));
    if (isEditable()) {
        setEditText(text);
        lineEdit()->setModified(false);
    }
}

void TDBComboBox::WriteToField(TField *field) { field->SetText(currentText()); }

void TDBComboBox::Selected()
{
    // Starting the edit does not reload this combo (see BeginEdit), so currentText() is still the
    // user's pick when WriteChoice stores it.
    if (!TryBeginEdit(this)) {
        Reload();
        return;
    }
    if (!WriteChoice(this))
        return;
    // The base class's reaction comes last, when the field already holds the new value.
    TComboBox::Selected();
}

void TDBComboBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Keys that leave, confirm or cancel pass without putting the dataset in edit.
        TComboBox::keyPressEvent(event);
        return;
    default: break;
    }
    // Apart from function keys, every other key starts the edit, arrows included, since they
    // change the choice even with the list closed.
    if ((event->key() < Qt::Key_F1 || event->key() > Qt::Key_F35) && !TryBeginEdit(this)) {
        event->accept();
        return;
    }
    TComboBox::keyPressEvent(event);
}

void TDBComboBox::mousePressEvent(QMouseEvent *event)
{
    // Dropping the press keeps the list from opening when no choice could be stored.
    if (!CanEdit()) {
        event->accept();
        return;
    }
    TComboBox::mousePressEvent(event);
}

void TDBComboBox::DoExit()
{
    UpdateRecord();
    TComboBox::DoExit();
}

// ---- TDBRadioGroup -----------------------------------------------------------------------------

TDBRadioGroup::TDBRadioGroup(QWidget *AParent, const QString &Name, const QString &Caption)
    : TRadioGroup(AParent, Name, Caption),
      Values(new erp::ui::detail::ListStrings([this] { return m_values; },
                                              [this](const QStringList &l) {
                                                  // Changing the values changes which button matches
                                                  // the field, so the field is matched again.
                                                  m_values = l;
                                                  Reload();
                                              }))
{
}

TDBRadioGroup::~TDBRadioGroup() { delete Values; }

QString TDBRadioGroup::Value() const
{
    const int i = ItemIndex();
    if (i < 0)
        return {};
    // A button without a value of its own stands for its caption. With the items Ativo and Inativo
    // and the single value "A", the buttons give "A" and "Inativo".
    if (i < m_values.size() && !m_values[i].isEmpty())
        return m_values[i];
    return ItemTexts().value(i);
}

int TDBRadioGroup::IndexOfValue(const QString &value) const
{
    const QStringList items = ItemTexts();
    for (int i = 0; i < items.size(); ++i) {
        // Must use the same rule as Value(), or a stored choice would not find its button again.
        // The comparison is exact, and of equal values the first wins.
        const QString v = i < m_values.size() && !m_values[i].isEmpty() ? m_values[i] : items[i];
        if (v == value)
            return i;
    }
    return -1;
}

void TDBRadioGroup::LoadFromField(TField *field)
{
    m_shownIndex = field ? IndexOfValue(field->Text()) : -1;
    SetItemIndex(m_shownIndex);
}

void TDBRadioGroup::ItemIndexChanged()
{
    // A new index that comes from showing a record is announced with OnChange but not written
    // back, and it does not count as a click.
    if (Loading()) {
        FireChange();
        return;
    }
    if (!TryBeginEdit(this)) {
        Reload();  // back to the field's value
        return;
    }
    if (!WriteChoice(this))
        return;
    m_shownIndex = ItemIndex();
    // The events come after the write, so their handlers find the new value in the field.
    FireChange();
    FireClick();
}

void TDBRadioGroup::WriteToField(TField *field) { field->SetText(Value()); }

// The buttons are not locked when editing is impossible; ItemIndexChanged refuses the choice and
// puts the old one back.
void TDBRadioGroup::EditStateChanged() {}

// ---- TDBLookupComboBox -------------------------------------------------------------------------

class TDBLookupComboBox::ListLink : public TDataLink {
public:
    explicit ListLink(TDBLookupComboBox *owner) : m_owner(owner) {}

protected:
    void ActiveChanged() override { m_owner->RebuildList(); }
    void DataSetChanged() override { m_owner->RebuildList(); }
    void LayoutChanged() override { m_owner->RebuildList(); }
    // Even a change to one record rebuilds the whole list, so that texts and keys stay in step
    // with the list's dataset.
    void RecordChanged(TField *) override { m_owner->RebuildList(); }

private:
    TDBLookupComboBox *m_owner;
};

namespace {
// The widest a list box grows for its choices.
constexpr int kLarguraMaximaLista = 420;
}  // namespace

TDBLookupComboBox::TDBLookupComboBox(QWidget *AParent, const QString &Name)
    : QComboBox(AParent), TControlBase(this), m_listLink(std::make_unique<ListLink>(this))
{
    InitControl(Name);
    // activated is emitted for the user's picks only; the setCurrentIndex calls in ShowKey do not
    // come back through Chosen.
    connect(this, &QComboBox::activated, this, [this](int index) { Chosen(index); });
}

// The list link is detached while the combo is still whole, because its events call RebuildList on
// the combo.
TDBLookupComboBox::~TDBLookupComboBox() { m_listLink->SetDataSource(nullptr); }

TDataSource *TDBLookupComboBox::ListSource() const { return m_listLink->DataSource(); }

void TDBLookupComboBox::SetListSource(TDataSource *source)
{
    m_listLink->SetDataSource(source);
    RebuildList();
}

void TDBLookupComboBox::SetKeyField(const QString &name)
{
    m_keyField = name;
    RebuildList();
}

void TDBLookupComboBox::SetListField(const QString &names)
{
    m_listField = names;
    RebuildList();
}

void TDBLookupComboBox::RebuildList()
{
    // clear() and addItem move the current index, and those moves are not choices anyone should
    // hear about.
    QSignalBlocker block(this);
    clear();
    TDataSet *ds = m_listLink->Active() ? m_listLink->DataSet() : nullptr;
    if (ds) {
        TField *key = ds->FindField(m_keyField);
        // ListField may name several fields separated by ";", but only the first is shown. If it
        // or the key field is not found, the list stays empty.
        TField *list = ds->FindField(m_listField.section(QLatin1Char(';'), 0, 0));
        if (key && list)
            for (int row = 0, n = ds->RowCountForView(); row < n; ++row)
                addItem(ds->DisplayTextAt(row, list), ds->ValueAt(row, key));
    }
    // A short list (companies, operation types) shows its longest choice whole in the box; a long
    // one shows it in its drop-down.
    if (count() > 0 && count() <= 20) {
        int texto = 0;
        for (int i = 0; i < count(); ++i)
            texto = std::max(texto, fontMetrics().horizontalAdvance(itemText(i)));
        QStyleOptionComboBox o;
        initStyleOption(&o);
        const int precisa = style()->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(texto, fontMetrics().height()), this).width();
        // The width is measured with the style's frame and arrow included. A choice needing 300
        // pixels in a 200 pixel box raises the minimum to 300; one needing 500 is held at 420.
        if (precisa > minimumWidth())
            setMinimumWidth(std::min(precisa, kLarguraMaximaLista));
    }
    // m_key outlives the rebuild, even when no row matches it. A field loaded before its list is
    // filled gets its row selected here as soon as the row appears.
    ShowKey(m_key);
}

void TDBLookupComboBox::ShowKey(const QVariant &key)
{
    QSignalBlocker block(this);
    int index = -1;
    // A null key shows an empty box without searching. A key missing from the list does the same
    // through index -1.
    if (!VarIsNull(key))
        for (int i = 0; i < count() && index < 0; ++i)
            if (SameKeyValue(itemData(i), key))
                index = i;
    setCurrentIndex(index);
}

QVariant TDBLookupComboBox::KeyValue() const { return m_key; }

void TDBLookupComboBox::SetKeyValue(const QVariant &key)
{
    // Changes only what the combo holds and shows; the field is not written. Only a choice by the
    // user goes there, through Chosen.
    m_key = key;
    ShowKey(key);
}

void TDBLookupComboBox::LoadFromField(TField *field)
{
    // Without a data source the key belongs to the program, and a reload must not wipe it.
    if (!DataSource())
        return;
    m_key = field ? field->Value() : QVariant();
    ShowKey(m_key);
}

void TDBLookupComboBox::WriteToField(TField *field) { field->SetAsVariant(m_pendingKey); }

void TDBLookupComboBox::EditStateChanged() {}

void TDBLookupComboBox::Chosen(int index)
{
    // The pick is kept apart from m_key because WriteToField reads it from here, while m_key must
    // still hold the old key in case the choice is refused.
    m_pendingKey = itemData(index);
    if (DataSource()) {
        if (!TryBeginEdit(this)) {
            // Qt has already moved the box to the picked row, so the previous key has to be shown
            // again.
            ShowKey(m_key);
            return;
        }
        if (!WriteChoice(this))
            return;
    }
    // Also covers a combo without a data source, where no reload would bring the new key in.
    m_key = m_pendingKey;
    ShowKey(m_key);
    FireClick();
    FireChange();
}

void TDBLookupComboBox::mousePressEvent(QMouseEvent *event)
{
    // A combo that is not tied to a field is always free to choose; one tied to a field that can't
    // be edited does not even open.
    if (DataSource() && !CanEdit()) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void TDBLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // These keys move the choice without opening the list, so they are held back under the
        // same condition as the mouse.
        if (DataSource() && !CanEdit()) {
            event->accept();
            return;
        }
        break;
    default: break;
    }
    QComboBox::keyPressEvent(event);
}

// ---- TDBText -----------------------------------------------------------------------------------

TDBText::TDBText(QWidget *AParent, const QString &Name) : TLabel(AParent, Name) {}

// Shows the formatted text only; a missing field gives an empty label.
void TDBText::LoadFromField(TField *field) { setText(field ? field->DisplayText() : QString()); }

void TDBText::SetLarguraMinima(int largura)
{
    m_larguraMinima = largura;
    // Makes the layout ask for the size hint again; otherwise the new width would wait for some
    // other change.
    updateGeometry();
}

QSize TDBText::minimumSizeHint() const
{
    QSize s = TLabel::minimumSizeHint();
    // The label's own hint still wins when it is wider, so this minimum can only widen the text's
    // place.
    s.setWidth(std::max(s.width(), m_larguraMinima));
    return s;
}
