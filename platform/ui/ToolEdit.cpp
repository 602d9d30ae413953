#include "ToolEdit.h"

#include "DateTime.h"
#include "Handlers.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A click anywhere in a date box with no digit typed yet leaves the cursor on the mask's first
// digit, so that the date typed after it fills the mask from its start (Qt puts the cursor where
// the click falls, and the digits typed from the middle of the mask would be lost).
class CursorNoInicio : public QObject {
public:
    explicit CursorNoInicio(TDateEdit *box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::MouseButtonRelease && m_box->Text().isEmpty()
            && !m_box->hasSelectedText())
            m_box->setCursorPosition(0);
        return false;
    }

private:
    TDateEdit *m_box;
};

}  // namespace

TDateEdit::TDateEdit(QWidget *AParent, const QString &Name) : QLineEdit(AParent), TControlBase(this)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    installEventFilter(new CursorNoInicio(this));
    m_calendar = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), TrailingPosition);
    connect(m_calendar, &QAction::triggered, this, [this] { ShowCalendar(); });
    connect(this, &QLineEdit::textChanged, this, [this] { FireChange(); });
    InitControl(Name);
}

QString TDateEdit::Text() const
{
    const QString t = text();
    for (QChar c : t)
        if (c.isDigit())
            return t;
    return {};
}

void TDateEdit::SetText(const QString &text) { setText(text); }

TDateTime TDateEdit::Date() const
{
    const QString t = Text();
    return t.isEmpty() ? 0 : StrToDate(t);
}

void TDateEdit::SetDate(TDateTime date) { setText(date == 0 ? QString() : DateToStr(date)); }

void TDateEdit::SetReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    m_calendar->setEnabled(!readOnly);
}

void TDateEdit::ShowCalendar()
{
    auto *popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setWindowTitle(DialogTitle);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *calendar = new QCalendarWidget(popup);
    layout->addWidget(calendar);
    TDateTime current = 0;
    if (TryStrToDate(Text(), current))
        calendar->setSelectedDate(DateTimeToQDate(current));
    connect(calendar, &QCalendarWidget::activated, popup, [this, popup](QDate date) {
        SetDate(QDateToDateTime(date));
        popup->close();
    });
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
}
