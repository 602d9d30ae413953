#pragma once
// Enumerations and small value types shared by the data layer (TDataSet, TField, TParam, ...).
// Names keep the original platform's vocabulary so the business code reads the same.
#include <QString>
#include <functional>

class TDataSet;
class TField;
class TParam;
class TParams;
class TFields;
class TDatabase;
class TQuery;
class TDataSource;
class TUpdateSQL;
class EDatabaseError;

// Data type of a field or parameter. PostgreSQL columns map as follows:
//   smallint -> ftSmallint, integer -> ftInteger, bigint -> ftLargeint, boolean -> ftBoolean,
//   real/double precision -> ftFloat, numeric -> ftFMTBcd (exact decimal),
//   date -> ftDate, time -> ftTime, timestamp/timestamptz -> ftDateTime,
//   varchar/text/name -> ftString, char(n) -> ftFixedChar, bytea -> ftBlob,
//   anything else -> ftString (its text form).
enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
    ftFmtMemo, ftFixedChar, ftWideString, ftLargeint, ftTimeStamp, ftFMTBcd, ftWideMemo
};

// Field type families, for code that branches on "kind of value" (filters, exports).
bool IsStringType(TFieldType t);    // ftString, ftFixedChar, ftWideString, ftMemo, ftFmtMemo, ftWideMemo
bool IsIntegerType(TFieldType t);   // ftSmallint, ftInteger, ftWord, ftAutoInc, ftLargeint
bool IsFloatType(TFieldType t);     // ftFloat, ftCurrency, ftBCD, ftFMTBcd
bool IsNumericType(TFieldType t);   // integer or float types
bool IsDateTimeType(TFieldType t);  // ftDate, ftTime, ftDateTime, ftTimeStamp
bool IsBlobType(TFieldType t);      // ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftWideMemo
const char *FieldTypeName(TFieldType t);  // "ftString", ... (for messages)

enum TDataSetState {
    dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue,
    dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening
};

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

enum TUpdateKind { ukModify, ukInsert, ukDelete };

// Cached-update status of a record.
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

// What OnUpdateError decides about a row that failed to apply.
enum TUpdateAction {
    uaFail,    // raise the error (default): the apply stops, nothing of it stays written
    uaAbort,   // stop silently (EAbort): nothing of the apply stays written
    uaSkip,    // leave this row pending and go on with the next
    uaRetry,   // run the row's statement again (the handler changed something)
    uaApplied  // the handler wrote the row itself: treat it as applied
};

// Locate/Lookup options (combine with |).
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

// Filter options (combine with |).
enum TFilterOption { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using TFilterOptions = int;

// A remembered record. Valid while the record exists in the dataset that produced it; a
// default-constructed bookmark is empty. Close/Open invalidates bookmarks.
struct TBookmark {
    quint64 id = 0;
    bool IsEmpty() const { return id == 0; }
    friend bool operator==(const TBookmark &, const TBookmark &) = default;
};

using TDataSetNotifyEvent = std::function<void(TDataSet *)>;
using TFilterRecordEvent = std::function<void(TDataSet *, bool &accept)>;
using TUpdateErrorEvent =
    std::function<void(TDataSet *, const EDatabaseError &, TUpdateKind, TUpdateAction &)>;
using TFieldNotifyEvent = std::function<void(TField *)>;
// Text of a field for display (displayText true) or editing (false).
using TFieldGetTextEvent = std::function<void(TField *, QString &text, bool displayText)>;
using TFieldSetTextEvent = std::function<void(TField *, const QString &text)>;
