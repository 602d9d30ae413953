// Dataset chores: ad-hoc queries, reopening on the same record, change detection, IIf and the
// transaction calls.
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "TQuery.h"
#include "U_ERP_DataSet.h"

namespace {

class DataSetTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        erp::test::sql("CREATE TABLE erp.t_registro (id integer PRIMARY KEY, nome varchar(20),"
                       " valor numeric(12,2), quando timestamp(0), foto bytea)");
        erp::test::sql("INSERT INTO erp.t_registro (id, nome, valor) VALUES (1, 'um', 1.50), (2, 'dois', 2),"
                       " (3, 'tres', NULL)");
    }

    std::unique_ptr<TQuery> Registros()
    {
        auto q = std::make_unique<TQuery>(QStringLiteral("Q_Registros"));
        q->SQL.SetText(QStringLiteral("SELECT id, nome, valor, quando, foto FROM erp.t_registro ORDER BY id"));
        q->SetCachedUpdates(true);
        q->Open();
        return q;
    }
};

}  // namespace

TEST_F(DataSetTest, AbreConsultaKeepsTheQueryAlsoWhenOpeningFails)
{
    std::unique_ptr<TQuery> consulta;
    TQuery *aberta = AbreConsulta(consulta, "SELECT count(*) AS n FROM erp.t_registro");
    EXPECT_EQ(aberta, consulta.get());
    EXPECT_TRUE(consulta->Active());
    EXPECT_EQ(consulta->FieldByName("N")->AsInteger(), 3);

    std::unique_ptr<TQuery> falha;
    EXPECT_THROW(AbreConsulta(falha, "SELECT * FROM erp.tabela_que_nao_existe"), EDatabaseError);
    ASSERT_TRUE(falha);
    EXPECT_FALSE(falha->Active());
    EXPECT_EQ(falha->SQL.Text(), "SELECT * FROM erp.tabela_que_nao_existe\n");
}

TEST_F(DataSetTest, AtualizaMantendoPosicaoReturnsToTheSameRecord)
{
    auto q = Registros();
    q->Locate("ID", 2);
    erp::test::sql("UPDATE erp.t_registro SET nome = 'DOIS' WHERE id = 2");
    AtualizaMantendoPosicao(q.get(), "ID");
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "DOIS") << "reopened";

    // Without a key column the record is found by its values.
    q->Locate("ID", 3);
    AtualizaMantendoPosicao(q.get(), "");
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3);
    erp::test::sql("UPDATE erp.t_registro SET nome = 'dois' WHERE id = 2");
}

TEST_F(DataSetTest, AtualizaMantendoPosicaoAfterTheRecordWasDeletedGoesToTheFirst)
{
    erp::test::sql("INSERT INTO erp.t_registro (id, nome) VALUES (4, 'quatro')");
    auto q = Registros();
    q->Locate("ID", 4);
    erp::test::sql("DELETE FROM erp.t_registro WHERE id = 4");  // another user
    AtualizaMantendoPosicao(q.get(), "ID");
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);

    TQuery fechada;
    fechada.SQL.SetText("SELECT id FROM erp.t_registro ORDER BY id");
    AtualizaMantendoPosicao(&fechada, "ID");
    EXPECT_TRUE(fechada.Active());
}

TEST_F(DataSetTest, RegistroAlteradoComparesTheTextsOfEditedFields)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    TQuery fechada;
    EXPECT_FALSE(RegistroAlterado(&fechada));

    auto q = Registros();
    q->Locate("ID", 1);
    EXPECT_FALSE(RegistroAlterado(q.get())) << "browsing";
    q->Edit();
    EXPECT_FALSE(RegistroAlterado(q.get()));
    q->FieldByName("VALOR")->SetAsString("1,50");  // typed back to the same text
    q->FieldByName("NOME")->SetAsString("um");
    EXPECT_FALSE(RegistroAlterado(q.get()));
    q->FieldByName("NOME")->SetAsString("UM");
    EXPECT_TRUE(RegistroAlterado(q.get()));
    q->Cancel();

    q->Locate("ID", 3);
    q->Edit();
    q->FieldByName("VALOR")->SetAsString("0");  // Null → 0 is a change
    EXPECT_TRUE(RegistroAlterado(q.get()));
    q->Cancel();
}

TEST_F(DataSetTest, RegistroAlteradoOnANewRecord)
{
    auto q = Registros();
    q->Append();
    EXPECT_FALSE(RegistroAlterado(q.get())) << "every field Null";
    q->FieldByName("FOTO")->SetAsBytes(QByteArray("\x89PNG", 4));
    EXPECT_TRUE(RegistroAlterado(q.get())) << "a loaded picture";
    q->Cancel();

    q->Append();
    q->FieldByName("NOME")->SetAsString("novo");
    EXPECT_TRUE(RegistroAlterado(q.get()));
    q->Cancel();

    // A new record in a dataset that has no rows is still a record being entered.
    TQuery vazia;
    vazia.SQL.SetText("SELECT id, nome FROM erp.t_registro WHERE id < 0");
    vazia.SetCachedUpdates(true);
    vazia.Open();
    EXPECT_FALSE(RegistroAlterado(&vazia));
    vazia.Append();
    vazia.FieldByName("ID")->SetAsInteger(9);
    EXPECT_TRUE(RegistroAlterado(&vazia));
    vazia.Cancel();
}

TEST(IIf, ConditionReadAsBoolean)
{
    struct Case {
        const char *name;
        QVariant condicao;
        bool verdadeiro;
    } cases[] = {
        {"true", true, true},        {"false", false, false},       {"nonzero number", 2, true},
        {"zero", 0.0, false},        {"text True", QString("TRUE"), true}, {"text false", QString("false"), false},
        {"text number", QString("1"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IIf(c.condicao, "sim", "nao").toString(), c.verdadeiro ? "sim" : "nao");
    }
    EXPECT_THROW(IIf(QVariant(), 1, 2), EConvertError);
    EXPECT_THROW(IIf(QString("talvez"), 1, 2), EConvertError);
}

TEST_F(DataSetTest, TransacoesFDNestInsideTheCallersTransaction)
{
    TTransactionDesc transacao;
    transacao.TransactionID = 1;
    IniciaTransacaoFD(database.get(), transacao);
    Local("INSERT INTO erp.t_registro (id, nome) VALUES (10, 'desfeito')");
    DesfazTransacaoFD(database.get(), transacao);
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.t_registro WHERE id = 10").toInt(), 0);

    database->StartTransaction();  // the caller's work
    Local("INSERT INTO erp.t_registro (id, nome) VALUES (11, 'do chamador')");
    IniciaTransacaoFD(database.get(), transacao);
    Local("INSERT INTO erp.t_registro (id, nome) VALUES (12, 'interno')");
    ConfirmaTransacaoFD(database.get());
    EXPECT_TRUE(database->InTransaction()) << "the inner commit released a savepoint only";
    database->Rollback();
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.t_registro WHERE id IN (11, 12)").toInt(), 0);

    transacao.IsolationLevel = xilREPEATABLEREAD;
    EXPECT_THROW(IniciaTransacaoFD(database.get(), transacao), EDatabaseError);
    EXPECT_FALSE(database->InTransaction());
}
