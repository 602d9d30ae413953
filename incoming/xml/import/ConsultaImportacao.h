#pragma once
// The queries of the XML import: statements on the import's database with bound values (an exact
// amount bound as such), shared by the writer and the rules of the linked documents.
#include "Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class TDatabase;
class TQuery;

namespace erp::entrada::xml::consultas {

// A bound value: any QVariant, or an exact amount, or a key that may be absent (a null bound as
// a bigint, so that a statement run for many rows keeps one type for it and can be prepared).
struct Par {
    Par(const QString &n, const QVariant &v) : nome(n), valor(v) {}
    Par(const QString &n, Currency c) : nome(n), moeda(true), quantia(c) {}
    QString nome;
    QVariant valor;
    bool moeda = false;
    Currency quantia;
    bool chaveNula = false;
};
using Params = QList<Par>;

// `chave` when it is positive, else a null bigint.
inline Par ChaveOuNulo(const QString &nome, qint64 chave)
{
    Par p(nome, chave > 0 ? QVariant(chave) : QVariant());
    p.chaveNula = chave <= 0;
    return p;
}

void liga(TQuery *q, const Params &p);
std::unique_ptr<TQuery> consulta(TDatabase *db, const QString &sql, const Params &p = {});
// The first column of the first row; a null QVariant when there is none.
QVariant valor(TDatabase *db, const QString &sql, const Params &p = {});
void executa(TDatabase *db, const QString &sql, const Params &p = {});

}  // namespace erp::entrada::xml::consultas
