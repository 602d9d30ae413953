#pragma once
// TDateEdit: a date edit box with the "dd/mm/yyyy" mask and a calendar button; it may be empty.
#include "Controls.h"

#include <QLineEdit>

using TDateTime = double;  // as in the run-time library's DateTime.h

class TDateEdit : public QLineEdit, public TControlBase {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget *AParent = nullptr, const QString &Name = {});

    // "dd/mm/yyyy" as typed; "" when no digit was typed.
    QString Text() const;
    void SetText(const QString &text);
    // 0 when empty; EConvertError "'<text>' is not a valid date" for a wrong date.
    TDateTime Date() const;
    void SetDate(TDateTime date);  // 0 empties it
    bool IsEmpty() const { return Text().isEmpty(); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly);
    void Clear() { SetText({}); }
    QString DialogTitle;

protected:
    void ShowCalendar();

private:
    QAction *m_calendar;
};
