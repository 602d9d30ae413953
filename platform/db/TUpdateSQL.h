#pragma once
// TUpdateSQL: the insert, modify and delete statements that write a dataset's records.
#include "DbTypes.h"
#include "TStringList.h"

#include <memory>

// Parameters of the statements take the values of the dataset's record: ":FIELD" the new value
// of that field, ":OLD_FIELD" the value it had before the change (the original row of a cached
// change). A parameter that names no field keeps what the program set through Query(kind).
// A statement that is empty or holds only comments writes nothing (the dataset then serves as
// an in-memory table for that kind of change).
class TUpdateSQL {
public:
    TUpdateSQL();
    ~TUpdateSQL();
    TUpdateSQL(const TUpdateSQL &) = delete;
    TUpdateSQL &operator=(const TUpdateSQL &) = delete;

    TStringList InsertSQL, ModifySQL, DeleteSQL;
    TStringList &SQL(TUpdateKind kind);

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);  // also done by TDataSet::SetUpdateObject

    // The statement object of a kind (its SQL follows InsertSQL/ModifySQL/DeleteSQL), run on
    // the dataset's database; set extra parameters through it.
    TQuery *Query(TUpdateKind kind);
    // Fills Query(kind)'s parameters from the dataset's active record.
    void SetParams(TUpdateKind kind);
    void ExecSQL(TUpdateKind kind);  // runs Query(kind); nothing for an empty statement
    void Apply(TUpdateKind kind) { SetParams(kind); ExecSQL(kind); }
    // True when the statement of that kind is empty or only comments.
    bool IsEmpty(TUpdateKind kind) const;

private:
    friend class TDataSet;
    TDataSet *m_dataSet = nullptr;
    std::unique_ptr<TQuery> m_queries[3];
};
