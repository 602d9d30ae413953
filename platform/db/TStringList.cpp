#include "TStringList.h"

#include "Exceptions.h"

namespace {
[[noreturn]] void outOfBounds(int index)
{
    throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
}
}  // namespace

TStringList &TStringList::operator=(const TStringList &other)
{
    if (this != &other) {
        m_lines = other.m_lines;
        Changed();
    }
    return *this;
}

TStringList &TStringList::operator=(const QStringList &lines)
{
    m_lines = lines;
    Changed();
    return *this;
}

const QString &TStringList::operator[](int index) const
{
    if (index < 0 || index >= Count())
        outOfBounds(index);
    return m_lines.at(index);
}

void TStringList::SetStrings(int index, const QString &line)
{
    if (index < 0 || index >= Count())
        outOfBounds(index);
    m_lines[index] = line;
    Changed();
}

int TStringList::Add(const QString &line)
{
    m_lines.append(line);
    Changed();
    return Count() - 1;
}

void TStringList::AddStrings(const QStringList &lines)
{
    m_lines.append(lines);
    Changed();
}

void TStringList::Insert(int index, const QString &line)
{
    if (index < 0 || index > Count())
        outOfBounds(index);
    m_lines.insert(index, line);
    Changed();
}

void TStringList::Delete(int index)
{
    if (index < 0 || index >= Count())
        outOfBounds(index);
    m_lines.removeAt(index);
    Changed();
}

void TStringList::Clear()
{
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    Changed();
}

void TStringList::Exchange(int a, int b)
{
    if (a < 0 || a >= Count())
        outOfBounds(a);
    if (b < 0 || b >= Count())
        outOfBounds(b);
    m_lines.swapItemsAt(a, b);
    Changed();
}

int TStringList::IndexOf(const QString &line) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_lines.at(i).compare(line, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TStringList::Text() const
{
    QString out;
    for (const QString &l : m_lines) {
        out += l;
        out += QLatin1Char('\n');
    }
    return out;
}

void TStringList::SetText(const QString &text)
{
    QStringList lines;
    int start = 0;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    m_lines = lines;
    Changed();
}

QString TStringList::CommaText() const
{
    QStringList parts;
    for (const QString &l : m_lines) {
        bool quote = l.isEmpty();
        for (QChar c : l)
            if (c == QLatin1Char(',') || c == QLatin1Char('"') || c.unicode() <= ' ')
                quote = true;
        if (quote) {
            QString q = l;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            parts.append(QLatin1Char('"') + q + QLatin1Char('"'));
        } else {
            parts.append(l);
        }
    }
    return parts.join(QLatin1Char(','));
}

void TStringList::SetCommaText(const QString &text)
{
    QStringList out;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] { while (i < n && text.at(i).unicode() <= ' ') ++i; };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) { item += QLatin1Char('"'); i += 2; continue; }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            while (i < n && text.at(i) != QLatin1Char(',') && text.at(i).unicode() > ' ')
                item += text.at(i++);
        }
        out.append(item);
        skipBlanks();
        if (i < n && text.at(i) == QLatin1Char(',')) {
            ++i;
            skipBlanks();
            if (i == n) out.append(QString());
        }
    }
    m_lines = out;
    Changed();
}

int TStringList::IndexOfName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString &l = m_lines.at(i);
        const int eq = int(l.indexOf(QLatin1Char('=')));
        if (eq >= 0 && QStringView(l).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Values(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : ValueFromIndex(i);
}

void TStringList::SetValues(const QString &name, const QString &value)
{
    const int i = IndexOfName(name);
    if (value.isEmpty()) {
        if (i >= 0) Delete(i);
        return;
    }
    if (i < 0) Add(name + QLatin1Char('=') + value);
    else SetStrings(i, name + QLatin1Char('=') + value);
}

QString TStringList::Names(int index) const
{
    const QString &l = (*this)[index];
    const int eq = int(l.indexOf(QLatin1Char('=')));
    return eq < 0 ? QString() : l.left(eq);
}

QString TStringList::ValueFromIndex(int index) const
{
    const QString &l = (*this)[index];
    const int eq = int(l.indexOf(QLatin1Char('=')));
    return eq < 0 ? QString() : l.mid(eq + 1);
}

void TStringList::EndUpdate()
{
    if (m_updating > 0 && --m_updating == 0 && m_pendingChange) {
        m_pendingChange = false;
        if (OnChange) OnChange();
    }
}

void TStringList::Changed()
{
    if (m_updating > 0) {
        m_pendingChange = true;
        return;
    }
    if (OnChange)
        OnChange();
}
