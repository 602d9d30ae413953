// TStoredProc: functions through SELECT, procedures through CALL, output parameters,
// set-returning functions, name checking.
#include "DbFixture.h"

namespace dbtest {
namespace {

class StoredProcs : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        outside("CREATE FUNCTION t_db.soma(a integer, b integer) RETURNS integer LANGUAGE sql AS 'SELECT a + b';"
                "CREATE FUNCTION t_db.divide(a numeric, b numeric, OUT quociente numeric, OUT resto numeric)"
                " LANGUAGE sql AS 'SELECT trunc(a / b), mod(a, b)';"
                "CREATE FUNCTION t_db.itens(minimo integer) RETURNS SETOF t_db.item LANGUAGE sql"
                " AS 'SELECT * FROM t_db.item WHERE id >= minimo ORDER BY id';"
                "CREATE PROCEDURE t_db.registra(texto varchar, INOUT total integer)"
                " LANGUAGE plpgsql AS $$ BEGIN INSERT INTO t_db.log (texto) VALUES (texto);"
                " SELECT count(*) INTO total FROM t_db.log; END $$;");
    }
};

TEST_F(StoredProcs, FunctionResult)
{
    TStoredProc sp;
    sp.SetStoredProcName("T_DB.SOMA");
    sp.Prepare();
    ASSERT_EQ(sp.ParamCount(), 3);
    sp.ParamByName("A")->SetAsInteger(2);
    sp.ParamByName("B")->SetAsInteger(40);
    sp.ExecProc();
    EXPECT_EQ(sp.ParamByName("Result")->ParamType(), ptResult);
    EXPECT_EQ(sp.ParamByName("Result")->AsInteger(), 42);
}

TEST_F(StoredProcs, OutputParameters)
{
    TStoredProc sp;
    sp.SetStoredProcName("t_db.divide");
    sp.Prepare();
    sp.ParamByName("A")->SetAsInteger(17);
    sp.ParamByName("B")->SetAsInteger(5);
    sp.ExecProc();
    EXPECT_EQ(sp.ParamByName("QUOCIENTE")->ParamType(), ptOutput);
    EXPECT_EQ(sp.ParamByName("QUOCIENTE")->AsInteger(), 3);
    EXPECT_EQ(sp.ParamByName("RESTO")->AsInteger(), 2);
}

TEST_F(StoredProcs, ProcedureWithInOutParameter)
{
    TStoredProc sp;
    sp.SetStoredProcName("t_db.registra");
    sp.Prepare();
    sp.ParamByName("TEXTO")->SetAsString("um");
    sp.ParamByName("TOTAL")->SetAsInteger(0);
    sp.ExecProc();
    EXPECT_EQ(sp.ParamByName("TOTAL")->AsInteger(), 1);
    EXPECT_EQ(outside("SELECT count(*) FROM t_db.log WHERE texto = 'um'").toInt(), 1);
}

TEST_F(StoredProcs, SetReturningFunctionOpensAsDataset)
{
    TStoredProc sp;
    sp.SetStoredProcName("t_db.itens");
    sp.Prepare();
    sp.ParamByName("MINIMO")->SetAsInteger(2);
    sp.Open();
    EXPECT_EQ(sp.RecordCount(), 2);
    EXPECT_EQ(sp.FieldByName("NOME")->AsString(), "Dois");
}

TEST_F(StoredProcs, NamesAreChecked)
{
    const char *bad[] = {"t_db.soma; DROP TABLE t_db.item", "t_db.soma()", "a.b.c", "1abc", ""};
    for (const char *name : bad) {
        SCOPED_TRACE(name);
        TStoredProc sp;
        sp.SetStoredProcName(name);
        EXPECT_THROW(sp.Prepare(), EDatabaseError);
    }
    TStoredProc missing;
    missing.SetStoredProcName("t_db.nao_existe");
    EXPECT_THROW(missing.Prepare(), EDatabaseError);
    EXPECT_EQ(countOutside(), 3);
}

}  // namespace
}  // namespace dbtest
