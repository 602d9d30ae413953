#include "UiTypes.h"

#include <QHash>
#include <QStringList>

TModalResult ModalResultOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrHelp;
    case mbClose: return mrClose;
    }
    return mrNone;
}

namespace {

struct KeyName {
    WORD key;
    const char *name;
};

// The names menu items show, first; other accepted spellings after.
constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},    {VK_TAB, "Tab"},       {VK_RETURN, "Enter"},  {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},  {VK_PRIOR, "PgUp"},    {VK_NEXT, "PgDn"},     {VK_END, "End"},
    {VK_HOME, "Home"},    {VK_LEFT, "Left"},     {VK_UP, "Up"},         {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},    {VK_INSERT, "Ins"},    {VK_DELETE, "Del"},    {VK_RETURN, "Return"},
    {VK_ESCAPE, "Escape"}, {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"}, {VK_BACK, "Backspace"},
    {VK_PRIOR, "PageUp"}, {VK_NEXT, "PageDown"},
};

}  // namespace

TShortCut TextToShortCut(const QString &text)
{
    QString rest = text.trimmed();
    TShiftState shift = 0;
    for (;;) {
        if (rest.startsWith(QLatin1String("Ctrl+"), Qt::CaseInsensitive)) {
            shift |= ssCtrl;
            rest = rest.mid(5);
        } else if (rest.startsWith(QLatin1String("Shift+"), Qt::CaseInsensitive)) {
            shift |= ssShift;
            rest = rest.mid(6);
        } else if (rest.startsWith(QLatin1String("Alt+"), Qt::CaseInsensitive)) {
            shift |= ssAlt;
            rest = rest.mid(4);
        } else {
            break;
        }
    }
    if (rest.isEmpty())
        return scNone;
    WORD key = 0;
    for (const KeyName &k : kKeyNames) {
        if (rest.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            key = k.key;
            break;
        }
    }
    if (!key && rest.size() >= 2 && (rest[0] == QLatin1Char('F') || rest[0] == QLatin1Char('f'))) {
        bool ok = false;
        int n = rest.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 24)
            key = WORD(VK_F1 + n - 1);
    }
    if (!key && rest.size() == 1) {
        QChar c = rest[0].toUpper();
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            key = c.unicode();
    }
    return key ? ShortCut(key, shift) : scNone;
}

QString ShortCutToText(TShortCut shortCut)
{
    WORD key = shortCut & 0xFF;
    if (!key)
        return {};
    QString name;
    for (const KeyName &k : kKeyNames) {
        if (k.key == key) {
            name = QLatin1String(k.name);
            break;
        }
    }
    if (name.isEmpty()) {
        if (key >= VK_F1 && key <= VK_F1 + 23)
            name = QStringLiteral("F%1").arg(key - VK_F1 + 1);
        else
            name = QChar(key);
    }
    QString prefix;
    if (shortCut & scShift)
        prefix += QLatin1String("Shift+");
    if (shortCut & scCtrl)
        prefix += QLatin1String("Ctrl+");
    if (shortCut & scAlt)
        prefix += QLatin1String("Alt+");
    return prefix + name;
}
