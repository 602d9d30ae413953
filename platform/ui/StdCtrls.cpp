#include "StdCtrls.h"

#include "Forms.h"
#include "Handlers.h"
#include "ListStrings_p.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <functional>

namespace {

class ComboStrings : public TStrings {
public:
    explicit ComboStrings(QComboBox *combo) : m_combo(combo) {}
    int Count() const override { return m_combo->count(); }
    QString Strings(int index) const override
    {
        CheckIndex(index, Count());
        return m_combo->itemText(index);
    }
    void SetStrings(int index, const QString &text) override
    {
        CheckIndex(index, Count());
        m_combo->setItemText(index, text);
    }
    void Insert(int index, const QString &text) override
    {
        CheckIndex(index, Count() + 1);
        QSignalBlocker block(m_combo);
        const QString editText = m_combo->isEditable() ? m_combo->currentText() : QString();
        const bool wasEmpty = m_combo->count() == 0;
        m_combo->insertItem(index, text);
        // The original's list keeps no item chosen when one is added.
        if (wasEmpty) {
            m_combo->setCurrentIndex(-1);
            if (m_combo->isEditable())
                m_combo->setEditText(editText);
        }
    }
    void Delete(int index) override
    {
        CheckIndex(index, Count());
        QSignalBlocker block(m_combo);
        m_combo->removeItem(index);
    }
    void Clear() override
    {
        QSignalBlocker block(m_combo);
        m_combo->clear();
    }

private:
    QComboBox *m_combo;
};

class ListWidgetStrings : public TStrings {
public:
    explicit ListWidgetStrings(QListWidget *list) : m_list(list) {}
    int Count() const override { return m_list->count(); }
    QString Strings(int index) const override
    {
        CheckIndex(index, Count());
        return m_list->item(index)->text();
    }
    void SetStrings(int index, const QString &text) override
    {
        CheckIndex(index, Count());
        m_list->item(index)->setText(text);
    }
    void Insert(int index, const QString &text) override
    {
        CheckIndex(index, Count() + 1);
        m_list->insertItem(index, text);
    }
    void Delete(int index) override
    {
        CheckIndex(index, Count());
        delete m_list->takeItem(index);
    }
    void Clear() override { m_list->clear(); }

private:
    QListWidget *m_list;
};

QString labelDisplayText(const QString &caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

}  // namespace

// ---- TEdit -------------------------------------------------------------------------------------

TEdit::TEdit(QWidget *AParent, const QString &Name) : QLineEdit(AParent), TControlBase(this)
{
    InitControl(Name);
    connect(this, &QLineEdit::textChanged, this, [this] { FireChange(); });
}

void TEdit::SetFontColor(TColor color)
{
    m_fontColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Text, ColorToQColor(color));
    setPalette(p);
}

void TEdit::SetText(const QString &text)
{
    setText(Cased(text));
    setModified(false);
}

int TEdit::MaxLength() const { return maxLength() >= 32767 ? 0 : maxLength(); }

void TEdit::SetMaxLength(int length) { setMaxLength(length <= 0 ? 32767 : length); }

void TEdit::SetCharCase(TEditCharCase charCase)
{
    m_charCase = charCase;
    if (charCase != ecNormal && text() != Cased(text()))
        setText(Cased(text()));
}

QString TEdit::Cased(const QString &text) const
{
    switch (m_charCase) {
    case ecUpperCase: return text.toUpper();
    case ecLowerCase: return text.toLower();
    default: return text;
    }
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_charCase != ecNormal && !event->text().isEmpty() && event->text() != Cased(event->text())) {
        QKeyEvent cased(event->type(), event->key(), event->modifiers(), Cased(event->text()),
                        event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&cased);
        event->setAccepted(cased.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- TMemo -------------------------------------------------------------------------------------

TMemo::TMemo(QWidget *AParent, const QString &Name)
    : QPlainTextEdit(AParent), TControlBase(this),
      Lines(new erp::ui::detail::ListStrings(
          [this] {
              const QString t = toPlainText();
              return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
          },
          [this](const QStringList &l) { setPlainText(l.join(QLatin1Char('\n'))); }))
{
    InitControl(Name);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { FireChange(); });
}

TMemo::~TMemo() { delete Lines; }

void TMemo::SetText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(t);
}

void TMemo::SetScrollBars(TScrollStyle style)
{
    const bool h = style == ssHorizontal || style == ssBoth;
    const bool v = style == ssVertical || style == ssBoth;
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    if (m_maxLength > 0 && !event->text().isEmpty() && event->text()[0].isPrint() &&
        toPlainText().size() - textCursor().selectedText().size() >= m_maxLength) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// ---- TCheckBox, TRadioButton -------------------------------------------------------------------

TCheckBox::TCheckBox(QWidget *AParent, const QString &Name, const QString &Caption)
    : QCheckBox(Caption, AParent), TControlBase(this)
{
    InitControl(Name);
    connect(this, &QCheckBox::stateChanged, this, [this] { FireClick(); });
}

void TCheckBox::SetAllowGrayed(bool allow)
{
    m_allowGrayed = allow;
    setTristate(allow || checkState() == Qt::PartiallyChecked);
}

void TCheckBox::nextCheckState()
{
    // As the original toggles: unchecked to grayed (when allowed) or checked, checked to
    // unchecked, grayed to checked.
    switch (checkState()) {
    case Qt::Unchecked: setCheckState(m_allowGrayed ? Qt::PartiallyChecked : Qt::Checked); break;
    case Qt::Checked: setCheckState(Qt::Unchecked); break;
    default: setCheckState(Qt::Checked); break;
    }
}

TCheckBoxState TCheckBox::State() const
{
    switch (checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TCheckBox::SetState(TCheckBoxState state)
{
    if (state == cbGrayed)
        setTristate(true);
    setCheckState(state == cbChecked ? Qt::Checked
                                     : state == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

TRadioButton::TRadioButton(QWidget *AParent, const QString &Name, const QString &Caption)
    : QRadioButton(Caption, AParent), TControlBase(this)
{
    InitControl(Name);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            FireClick();
    });
}

// ---- TComboBox ---------------------------------------------------------------------------------

TComboBox::TComboBox(QWidget *AParent, const QString &Name)
    : QComboBox(AParent), TControlBase(this), Items(new ComboStrings(this))
{
    InitControl(Name);
    SetStyle(csDropDown);
    // Its choices change as a screen works (the operators follow the field searched): the box
    // keeps the width of its longest choice of now, not of the first it showed.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::activated, this, [this] { Selected(); });
}

TComboBox::~TComboBox() { delete Items; }

void TComboBox::Selected()
{
    FireClick();
    if (OnSelect)
        Fire(OnSelect);
    else
        FireChange();
}

void TComboBox::SetStyle(TComboBoxStyle style)
{
    m_style = style;
    const bool editable = style != csDropDownList;
    if (editable == isEditable())
        return;
    setEditable(editable);
    if (editable) {
        setInsertPolicy(NoInsert);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { FireChange(); });
    }
}

int TComboBox::ItemIndex() const
{
    int index = currentIndex();
    if (index >= 0 && isEditable() && currentText() != itemText(index))
        return -1;
    return index;
}

void TComboBox::SetItemIndex(int index)
{
    QSignalBlocker block(this);
    setCurrentIndex(index < count() ? index : -1);
}

void TComboBox::SetText(const QString &text)
{
    QSignalBlocker block(this);
    if (isEditable()) {
        int index = findText(text);
        setCurrentIndex(index);
        setEditText(text);
    } else {
        setCurrentIndex(findText(text));
    }
}

// ---- TListBox ----------------------------------------------------------------------------------

TListBox::TListBox(QWidget *AParent, const QString &Name)
    : QListWidget(AParent), TControlBase(this), Items(new ListWidgetStrings(this))
{
    InitControl(Name);
    connect(this, &QListWidget::itemClicked, this, [this] { FireClick(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { UserDblClick(); });
}

TListBox::~TListBox() { delete Items; }

bool TListBox::Selected(int index) const
{
    QListWidgetItem *i = item(index);
    return i && i->isSelected();
}

void TListBox::SetSelected(int index, bool selected)
{
    if (QListWidgetItem *i = item(index))
        i->setSelected(selected);
}

// ---- TLabel ------------------------------------------------------------------------------------

TLabel::TLabel(QWidget *AParent, const QString &Name, const QString &Caption)
    : QLabel(AParent), TControlBase(this)
{
    InitControl(Name);
    SetCaption(Caption);
}

void TLabel::SetCaption(const QString &caption)
{
    m_caption = caption;
    UpdateText();
}

void TLabel::SetFocusControl(QWidget *control)
{
    setBuddy(control);
    UpdateText();
}

void TLabel::UpdateText() { setText(buddy() ? m_caption : labelDisplayText(m_caption)); }

void TLabel::SetFontColor(TColor color)
{
    m_fontColor = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ColorToQColor(color));
    setPalette(p);
}

void TLabel::SetBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

// ---- TButton -----------------------------------------------------------------------------------

TButton::TButton(QWidget *AParent, const QString &Name, const QString &Caption)
    : QPushButton(Caption, AParent), TControlBase(this)
{
    InitControl(Name);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { erp::ui::RunGuarded(this, [this] { Click(); }); });
}

void TButton::Click()
{
    if (ModalResult != mrNone)
        if (TForm *form = ParentForm())
            form->SetModalResult(ModalResult);
    TControlBase::Click();
}

// ---- TGroupBox ---------------------------------------------------------------------------------

TGroupBox::TGroupBox(QWidget *AParent, const QString &Name, const QString &Caption)
    : QGroupBox(Caption, AParent), TControlBase(this)
{
    InitControl(Name);
}
