#pragma once
// Shared internals of the coupon units: the tag queries' text and a closed query on a named
// connection.
#include "TQuery.h"

#include <QString>

#include <memory>

namespace edoc {

QString SqlTagsNFCe();
QString SqlTagsNFCeTotais();
QString SqlTagsNFCeItem();
QString SqlParteNFCe();

namespace cupom {
std::unique_ptr<TQuery> Consulta(const QString &base, const QString &nome, const QString &sql);
QString Lista(const QStringList &codigos);
const QStringList &CstTodos();
QString CstRegular();
extern const char *const kCstBase;
extern const char *const kCstSimples;
}  // namespace cupom

}  // namespace edoc
