#pragma once
// Fixture of the tests of the database routines: "Data_Base" attached to the test program's own
// connection, as DBSync leaves it, and helpers that run SQL on that same session (rows private to
// the session are visible only there).
#include "TDatabase.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>

class DataBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conexao = erp::test::TestDatabase::instance().open(QStringLiteral("data_base"));
        ASSERT_TRUE(conexao.isOpen());
        database = std::make_unique<TDatabase>(QStringLiteral("Data_Base"));
        database->Attach(conexao);
    }
    void TearDown() override
    {
        database.reset();
        if (conexao.isOpen())
            QSqlQuery(conexao).exec(QStringLiteral("ROLLBACK"));
    }

    // Runs `sql` on the session of "Data_Base"; the first column of the first row. Every statement
    // of a text of several must succeed.
    QVariant Local(const QString &sql) { return erp::test::execAll(conexao, sql); }

    QSqlDatabase conexao;
    std::unique_ptr<TDatabase> database;
};

// A login role of the test cluster, member of erp_user, with a password; dropped again with the
// object (after its connections closed).
class LoginDeTeste {
public:
    explicit LoginDeTeste(const QString &sufixo)
        : nome(QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(sufixo)),
          senha(QStringLiteral("s3nha-%1").arg(sufixo))
    {
        erp::test::sql(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nome));
        erp::test::sql(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE erp_user").arg(nome, senha));
    }
    ~LoginDeTeste()
    {
        for (const QString &c : QSqlDatabase::connectionNames()) {
            QSqlDatabase d = QSqlDatabase::database(c, false);
            if (d.userName() == nome)
                d.close();
        }
        erp::test::sql(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nome));
    }
    QString nome;
    QString senha;
};
