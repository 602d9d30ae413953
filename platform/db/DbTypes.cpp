/*
 * Answers which kind of value a TFieldType holds and gives its name as text; the string, integer
 * and date families come from erp::db, while the float and blob lists are spelled out here.
 */
#include "DbTypes.h"
#include "TypeFamilies_p.h"

bool IsStringType(TFieldType t) { return erp::db::isStringFamily(t); }

bool IsIntegerType(TFieldType t) { return erp::db::isIntegerFamily(t); }

bool IsFloatType(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd; }

bool IsNumericType(TFieldType t) { return IsIntegerType(t) || IsFloatType(t); }

bool IsDateTimeType(TFieldType t) { return erp::db::isDateTimeFamily(t); }

bool IsBlobType(TFieldType t)
{
    return t == ftBlob || t == ftMemo || t == ftGraphic || t == ftFmtMemo || t == ftWideMemo;
}

const char *FieldTypeName(TFieldType t)
{
    // Indexed by the enum's numeric value, so the order must follow TFieldType exactly: ftInteger
    // is 3 and names[3] is "ftInteger". A value past the table yields "ftUnknown".
    static const char *const names[] = {
        "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
        "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
        "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftFixedChar", "ftWideString",
        "ftLargeint", "ftTimeStamp", "ftFMTBcd", "ftWideMemo"};
    const int i = int(t);
    return i >= 0 && i < int(sizeof names / sizeof *names) ? names[i] : "ftUnknown";
}
