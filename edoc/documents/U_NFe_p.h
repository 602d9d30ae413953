#pragma once
// What the NF-e writer's units share: a named query on the console's database and the guard that
// closes it.
#include "PreparedReuse.h"
#include "TQuery.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace edoc::nfe {

// The named queries of one writer: each one prepared once it has run with typed parameters, and
// used again by the writer's next documents, so that a batch plans each statement once. A query
// still open (asked for again while it is read) is answered by a fresh one.
class ConsultasPreparadas {
public:
    std::shared_ptr<TQuery> consulta(const QString &nome, const QString &sql)
    {
        Entrada &e = m_consultas[nome + QLatin1Char('\n') + sql];
        if (e.q && e.q->Active())
            return nova(nome, sql);
        if (!e.q) {
            e.q = nova(nome, sql);
            return e.q;
        }
        // Typed by the values of its last run; a parameter whose type the server has to find out
        // keeps the statement unprepared.
        if (e.preparavel && !e.q->Prepared())
            e.preparavel = PrepareForReuse(*e.q);
        return e.q;
    }

    static std::shared_ptr<TQuery> nova(const QString &nome, const QString &sql)
    {
        auto q = std::make_shared<TQuery>(nome);
        q->SQL.SetText(sql);
        return q;
    }

private:
    struct Entrada {
        std::shared_ptr<TQuery> q;
        bool preparavel = true;
    };
    QHash<QString, Entrada> m_consultas;  // by name and text
};

// The queries of the writer at work on this thread (none: each query made afresh).
inline thread_local ConsultasPreparadas *t_consultas = nullptr;

// The writer's queries in use for the life of the guard.
struct UsaConsultas {
    explicit UsaConsultas(ConsultasPreparadas &c) : anterior(t_consultas) { t_consultas = &c; }
    ~UsaConsultas() { t_consultas = anterior; }
    UsaConsultas(const UsaConsultas &) = delete;
    UsaConsultas &operator=(const UsaConsultas &) = delete;
    ConsultasPreparadas *anterior;
};

// A closed query on the console's database: the writer's own when one is at work.
inline std::shared_ptr<TQuery> Consulta(const QString &nome, const QString &sql)
{
    return t_consultas ? t_consultas->consulta(nome, sql) : ConsultasPreparadas::nova(nome, sql);
}

// The queries of the referenced documents, with the invoice set, in the layout's order (each
// query's rows one "Nref" part per document).
std::vector<std::shared_ptr<TQuery>> ConsultasReferencias(int idNota);

// The writer's query `nome` with the invoice in its parameter `parametro`.
inline std::shared_ptr<TQuery> ConsultaDaNota(const QString &nome, const QString &sql, int idNota,
                                              const QString &parametro = QStringLiteral("ID_NOTA"))
{
    auto q = Consulta(nome, sql);
    q->ParamByName(parametro)->SetAsInteger(idNota);
    return q;
}

// Closes the query on the way out, also on failure.
struct Fecha {
    TQuery &q;
    ~Fecha() { q.Close(); }
};

}  // namespace edoc::nfe
