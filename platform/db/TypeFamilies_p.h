#pragma once
// The field-type families as inline tests, for the readers of every fetched value (the data
// layer's own units); DbTypes.cpp exports the same tests as IsStringType, IsIntegerType and
// IsDateTimeType.
#include "DbTypes.h"

namespace erp::db {

inline bool isStringFamily(TFieldType t)
{
    return t == ftString || t == ftFixedChar || t == ftWideString || t == ftMemo || t == ftFmtMemo
        || t == ftWideMemo;
}

inline bool isIntegerFamily(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint;
}

inline bool isDateTimeFamily(TFieldType t)
{
    return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp;
}

}  // namespace erp::db
