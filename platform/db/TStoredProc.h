#pragma once
// TStoredProc: calls a database function or procedure by name.
#include "TParams.h"
#include "TQuery.h"

struct TStoredProcPrivate;

// StoredProcName is "name" or "schema.name" (letters, digits, "_", "$"; checked, raises
// EDatabaseError otherwise); PostgreSQL folds it to lower case. Prepare reads the routine's
// arguments from the catalog and creates Params (upper-case names; ptInput, ptOutput,
// ptInputOutput; a function's return value is "Result", ptResult) unless the program created
// them already. Functions run as "SELECT * FROM name(arg => $n, ...)", procedures as
// "CALL name(...)", arguments by name. ExecProc stores output values in the output parameters;
// Open gives the rows of a set-returning function as a dataset.
class TStoredProc : public TDBDataSet {
public:
    explicit TStoredProc(const QString &name = {});
    ~TStoredProc() override;

    const QString &StoredProcName() const;
    void SetStoredProcName(const QString &name);
    TParams Params;
    TParam *ParamByName(const QString &name) const { return Params.ParamByName(name); }
    int ParamCount() const { return Params.Count(); }

    void Prepare();
    void UnPrepare();
    bool Prepared() const;
    void ExecProc();

protected:
    void InternalOpen() override;

private:
    std::unique_ptr<TStoredProcPrivate> p;
};
