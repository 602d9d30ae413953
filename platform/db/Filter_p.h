#pragma once
// Filter expressions of TDataSet::Filter.
#include "DbTypes.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace erp::db {

class FilterExpr {
public:
    // Raises EDatabaseError "Filter expression: <problem>" on a syntax error.
    static std::unique_ptr<FilterExpr> compile(const QString &text, TDataSet *dataSet, TFilterOptions options);
    virtual ~FilterExpr() = default;
    // Evaluates against the dataset's active record.
    virtual bool matches(TDataSet *dataSet) = 0;
};

}  // namespace erp::db
