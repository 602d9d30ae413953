#include "ToolEdit.h"

#include "DateTime.h"
#include "Handlers.h"

#include <QAction>
#include <QCalendarWidget>
#include <QStyle>
#include <QVBoxLayout>

TDateEdit::TDateEdit(QWidget *AParent, const QString &Name) : QLineEdit(AParent), TControlBase(this)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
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
