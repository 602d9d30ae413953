#pragma once
// TStringList: a list of text lines with the original platform's TStrings verbs. It holds the
// SQL of queries (edited line by line by the business code) and "NAME=value" parameter lists.
// Indexes count from 0, as in the original.
#include <QString>
#include <QStringList>
#include <functional>

class TStringList {
public:
    TStringList() = default;
    TStringList(const QStringList &lines) : m_lines(lines) {}
    // Copying copies the lines only; the OnChange handler stays with its own list.
    TStringList(const TStringList &other) : m_lines(other.m_lines) {}
    TStringList &operator=(const TStringList &other);
    TStringList &operator=(const QStringList &lines);

    int Count() const { return int(m_lines.size()); }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    // The line at index; raises Exception "List index out of bounds (<index>)" when index is
    // outside 0..Count()-1.
    const QString &operator[](int index) const;
    const QString &Strings(int index) const { return (*this)[index]; }
    void SetStrings(int index, const QString &line);

    int Add(const QString &line);  // returns the new line's index
    void Append(const QString &line) { Add(line); }
    void AddStrings(const QStringList &lines);
    void AddStrings(const TStringList &lines) { AddStrings(lines.m_lines); }
    void Insert(int index, const QString &line);  // index may be Count() (append)
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    void Assign(const TStringList &other) { *this = other; }
    void Assign(const QStringList &lines) { *this = lines; }
    int IndexOf(const QString &line) const;  // exact match ignoring case (as the original); -1 if none

    // All lines, each followed by a line break ("\n"). Setting the text splits it at "\r\n",
    // "\n" or "\r"; a final line break adds no empty line.
    QString Text() const;
    void SetText(const QString &text);
    // Lines joined by "," (a line with a comma, quote or blank is quoted with '"').
    QString CommaText() const;
    void SetCommaText(const QString &text);

    // "NAME=value" lines. Values(name) is the value of the first line whose name matches
    // (ignoring case), "" when there is none. SetValues replaces that line's value, adds a
    // line when there is none, and deletes the line when value is empty.
    QString Values(const QString &name) const;
    void SetValues(const QString &name, const QString &value);
    int IndexOfName(const QString &name) const;  // -1 when absent
    QString Names(int index) const;              // text before the first "="; "" when no "="
    QString ValueFromIndex(int index) const;     // text after the first "="

    const QStringList &Lines() const { return m_lines; }
    operator const QStringList &() const { return m_lines; }
    QStringList::const_iterator begin() const { return m_lines.cbegin(); }
    QStringList::const_iterator end() const { return m_lines.cend(); }

    // Called after every change of the lines (BeginUpdate/EndUpdate group changes into one call).
    std::function<void()> OnChange;
    void BeginUpdate() { ++m_updating; }
    void EndUpdate();

private:
    void Changed();
    QStringList m_lines;
    int m_updating = 0;
    bool m_pendingChange = false;
};
