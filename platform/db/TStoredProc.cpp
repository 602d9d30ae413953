#include "TStoredProc.h"

#include "DataSet_p.h"
#include "Database_p.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "Values_p.h"

#include <QRegularExpression>

using namespace erp::db;

struct TStoredProcPrivate {
    QString name;
    bool prepared = false;
    bool procedure = false;
    bool returnsSet = false;
    struct Arg {
        QString name;  // as in the catalog (lower case); empty when unnamed
        char mode = 'i';
        Oid type = 0;
        TParam *param = nullptr;
    };
    std::vector<Arg> args;
    bool hasOut = false;
    ParsedSql call;
};

namespace {
QStringList pgArray(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('{')) && t.endsWith(QLatin1Char('}')))
        t = t.mid(1, t.size() - 2);
    if (t.isEmpty())
        return {};
    QStringList out;
    for (QString part : t.split(QLatin1Char(','))) {
        if (part.startsWith(QLatin1Char('"')) && part.endsWith(QLatin1Char('"')))
            part = part.mid(1, part.size() - 2);
        out.append(part);
    }
    return out;
}

TParamType paramTypeOfMode(char mode)
{
    switch (mode) {
    case 'o': case 't': return ptOutput;
    case 'b': return ptInputOutput;
    default: return ptInput;
    }
}
}  // namespace

TStoredProc::TStoredProc(const QString &name) : TDBDataSet(name), p(std::make_unique<TStoredProcPrivate>()) {}
TStoredProc::~TStoredProc() = default;

const QString &TStoredProc::StoredProcName() const { return p->name; }

void TStoredProc::SetStoredProcName(const QString &name)
{
    if (name == p->name)
        return;
    CheckInactive();
    UnPrepare();
    p->name = name;
}

void TStoredProc::UnPrepare()
{
    p->prepared = false;
    p->args.clear();
    p->call = {};
}

bool TStoredProc::Prepared() const { return p->prepared; }

void TStoredProc::Prepare()
{
    if (p->prepared)
        return;
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    const QString qualified = p->name.trimmed();
    if (!valid.match(qualified).hasMatch())
        Error(QStringLiteral("Invalid procedure name '%1'").arg(p->name));
    const QString lower = qualified.toLower();
    const int dot = int(lower.indexOf(QLatin1Char('.')));
    const QString schema = dot < 0 ? QString() : lower.left(dot);
    const QString routine = dot < 0 ? lower : lower.mid(dot + 1);

    TDatabase *db = Database();
    TParams lookup;
    lookup.CreateParam(ftString, QStringLiteral("routine"))->SetAsString(routine);
    lookup.CreateParam(ftString, QStringLiteral("schema"))->SetAsString(schema);
    const ParsedSql catalog = parseSql(QStringLiteral(
        "SELECT p.prokind, p.proretset, p.prorettype::int, coalesce(p.proargnames, '{}'::text[])::text, "
        "coalesce(p.proargmodes::text, ''), coalesce(p.proallargtypes, p.proargtypes::oid[])::text "
        "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
        "WHERE p.proname = :routine AND (n.nspname = :schema OR (coalesce(:schema, '') = '' "
        "AND pg_catalog.pg_function_is_visible(p.oid))) ORDER BY p.oid"));
    PgResult r = db->Private()->execParsed(catalog, lookup);
    PGresult *res = r.get();
    if (PQntuples(res) == 0)
        Error(QStringLiteral("Stored procedure '%1' not found").arg(p->name));

    int userInputs = 0;
    for (int i = 0; i < Params.Count(); ++i)
        if (Params[i]->ParamType() == ptInput || Params[i]->ParamType() == ptInputOutput || Params[i]->ParamType() == ptUnknown)
            ++userInputs;
    int chosen = 0;
    for (int row = 0; row < PQntuples(res) && Params.Count() > 0; ++row) {
        const QStringList modes = pgArray(QString::fromUtf8(PQgetvalue(res, row, 4)));
        const QStringList types = pgArray(QString::fromUtf8(PQgetvalue(res, row, 5)));
        int inputs = 0;
        for (int k = 0; k < types.size(); ++k) {
            const QString m = k < modes.size() ? modes[k] : QStringLiteral("i");
            if (m == QLatin1String("i") || m == QLatin1String("b") || m == QLatin1String("v")) ++inputs;
        }
        if (inputs == userInputs) { chosen = row; break; }
    }
    p->procedure = QString::fromLatin1(PQgetvalue(res, chosen, 0)) == QLatin1String("p");
    p->returnsSet = QString::fromLatin1(PQgetvalue(res, chosen, 1)) == QLatin1String("t");
    const Oid returnType = Oid(atoi(PQgetvalue(res, chosen, 2)));
    const QStringList names = pgArray(QString::fromUtf8(PQgetvalue(res, chosen, 3)));
    const QStringList modes = pgArray(QString::fromUtf8(PQgetvalue(res, chosen, 4)));
    const QStringList types = pgArray(QString::fromUtf8(PQgetvalue(res, chosen, 5)));

    const bool create = Params.Count() == 0;
    p->args.clear();
    p->hasOut = false;
    for (int k = 0; k < types.size(); ++k) {
        TStoredProcPrivate::Arg a;
        a.name = k < names.size() ? names[k] : QString();
        a.mode = k < modes.size() && !modes[k].isEmpty() ? modes[k].at(0).toLatin1() : 'i';
        a.type = Oid(types[k].toUInt());
        if (a.mode == 'o' || a.mode == 'b' || a.mode == 't')
            p->hasOut = true;
        const QString paramName = a.name.isEmpty() ? QStringLiteral("PARAM%1").arg(k + 1) : a.name.toUpper();
        a.param = Params.FindParam(paramName);
        if (!a.param && create)
            a.param = Params.CreateParam(fieldTypeOfOid(a.type), paramName, paramTypeOfMode(a.mode));
        if (!a.param && !create && k < Params.Count() && Params[k]->Name().isEmpty())
            a.param = Params[k];
        p->args.push_back(a);
    }
    if (create && !p->procedure && !p->hasOut && returnType != 2278 /* void */ && !p->returnsSet)
        Params.CreateParam(fieldTypeOfOid(returnType), QStringLiteral("Result"), ptResult);

    // The call, arguments by name where the routine names them.
    QStringList callArgs;
    int n = 0;
    for (const auto &a : p->args) {
        const bool input = a.mode == 'i' || a.mode == 'b' || a.mode == 'v';
        if (!input && !p->procedure)
            continue;
        QString value;
        if (input && a.param)
            value = QLatin1Char(':') + QStringLiteral("__p%1").arg(++n);
        else
            value = QStringLiteral("NULL");
        callArgs.append(a.name.isEmpty() ? value : QLatin1Char('"') + a.name + QStringLiteral("\" => ") + value);
    }
    const QString target = schema.isEmpty() ? routine : schema + QLatin1Char('.') + routine;
    const QString sql = p->procedure
        ? QStringLiteral("CALL %1(%2)").arg(target, callArgs.join(QStringLiteral(", ")))
        : QStringLiteral("SELECT * FROM %1(%2)").arg(target, callArgs.join(QStringLiteral(", ")));
    p->call = parseSql(sql);
    p->prepared = true;
}

namespace {
// Binds the call's ":__pN" placeholders from the routine's input parameters in order.
void bindCall(const TStoredProcPrivate &p, BoundParams &out)
{
    out.clear();
    for (const auto &a : p.args) {
        const bool input = a.mode == 'i' || a.mode == 'b' || a.mode == 'v';
        if (input && a.param)
            out.add(a.param->DataType() == ftUnknown ? fieldTypeOfOid(a.type) : a.param->ValueType(),
                    a.param->InternalValue());
    }
}
}  // namespace

void TStoredProc::ExecProc()
{
    Prepare();
    TDatabase *db = Database();
    BoundParams bound;
    bindCall(*p, bound);
    PgResult r = db->Private()->exec(p->call.text, bound);
    PGresult *res = r.get();
    if (PQresultStatus(res) != PGRES_TUPLES_OK || PQntuples(res) == 0)
        return;
    bool assigned = false;
    for (int c = 0; c < PQnfields(res); ++c) {
        const QString column = QString::fromUtf8(PQfname(res, c));
        TParam *target = nullptr;
        for (int i = 0; i < Params.Count(); ++i) {
            TParam *prm = Params[i];
            if ((prm->ParamType() == ptOutput || prm->ParamType() == ptInputOutput)
                && prm->Name().compare(column, Qt::CaseInsensitive) == 0)
                target = prm;
        }
        if (!target && !p->hasOut)
            target = Params.FindParam(QStringLiteral("Result"));
        if (!target)
            continue;
        const TFieldType type = fieldTypeOfOid(PQftype(res, c));
        const TParamType keep = target->ParamType();
        if (PQgetisnull(res, 0, c))
            target->SetInternalValue(type, QVariant());
        else
            target->SetInternalValue(type, fromServerText(type, PQgetvalue(res, 0, c), PQgetlength(res, 0, c)));
        target->SetParamType(keep);
        assigned = true;
    }
    Q_UNUSED(assigned);
}

void TStoredProc::InternalOpen()
{
    Prepare();
    if (p->procedure)
        Error(QStringLiteral("A procedure returns no result set"));
    TDatabase *db = Database();
    BoundParams bound;
    bindCall(*p, bound);
    PgResult r = db->Private()->exec(p->call.text, bound);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        Error(QStringLiteral("The statement returned no result set"));
    Private()->setResult(std::move(r));
}
