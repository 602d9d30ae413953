#include "ConsultaImportacao.h"

#include "DateTime.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

namespace erp::entrada::xml::consultas {

void liga(TQuery *q, const Params &p)
{
    for (const Par &par : p) {
        TParam *t = q->ParamByName(par.nome);
        if (par.moeda) {
            t->SetAsCurrency(par.quantia);
            continue;
        }
        if (par.chaveNula) {
            t->SetDataType(ftLargeint);
            t->SetAsVariant(QVariant());  // null, of the type set
            continue;
        }
        switch (par.valor.typeId()) {
        case QMetaType::Int: t->SetAsInteger(par.valor.toInt()); break;
        case QMetaType::LongLong: t->SetAsLargeInt(par.valor.toLongLong()); break;
        case QMetaType::QDate: t->SetAsDate(QDateToDateTime(par.valor.toDate())); break;
        default: t->SetAsVariant(par.valor);
        }
    }
}

std::unique_ptr<TQuery> consulta(TDatabase *db, const QString &sql, const Params &p)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(QStringLiteral("/*PRG# 1757*/ ") + sql);
    liga(q.get(), p);
    return q;
}

QVariant valor(TDatabase *db, const QString &sql, const Params &p)
{
    auto q = consulta(db, sql, p);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields[0]->AsVariant();
}

void executa(TDatabase *db, const QString &sql, const Params &p)
{
    consulta(db, sql, p)->ExecSQL();
}

}  // namespace erp::entrada::xml::consultas
