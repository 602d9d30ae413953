#pragma once
// Internal: TStrings over a control whose lines are read and written as one list.
#include "Controls.h"

#include <functional>

namespace erp::ui::detail {

// Lines of a control kept as one list: every change reads the list, edits it and writes it.
class ListStrings : public TStrings {
public:
    ListStrings(std::function<QStringList()> get, std::function<void(const QStringList &)> set)
        : m_get(std::move(get)), m_set(std::move(set))
    {
    }
    int Count() const override { return int(m_get().size()); }
    QString Strings(int index) const override
    {
        const QStringList l = m_get();
        CheckIndex(index, int(l.size()));
        return l[index];
    }
    void SetStrings(int index, const QString &text) override
    {
        QStringList l = m_get();
        CheckIndex(index, int(l.size()));
        l[index] = text;
        m_set(l);
    }
    void Insert(int index, const QString &text) override
    {
        QStringList l = m_get();
        CheckIndex(index, int(l.size()) + 1);
        l.insert(index, text);
        m_set(l);
    }
    void Delete(int index) override
    {
        QStringList l = m_get();
        CheckIndex(index, int(l.size()));
        l.removeAt(index);
        m_set(l);
    }
    void Clear() override { m_set({}); }
    QStringList ToStringList() const override { return m_get(); }
    void Assign(const QStringList &lines) override { m_set(lines); }

private:
    std::function<QStringList()> m_get;
    std::function<void(const QStringList &)> m_set;
};

}  // namespace erp::ui::detail
