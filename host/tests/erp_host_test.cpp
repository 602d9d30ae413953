// The host stand-in and the two libraries as the host sees them: loading, exports, the
// hand-over of the connection and LibExit.
#include "RespostaBanco.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "U_Exportacoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <csignal>
#include <sys/resource.h>

#include <exception>

namespace {

const QString kHost = QStringLiteral(ERP_HOST_PATH);
const QString kModules = QStringLiteral(ERP_MODULES_DIR);
const char *const kLibraries[] = {"ModFaturamento", "ModFinanceiro"};

struct HostRun {
    int exitCode = -1;
    bool crashed = false;
    QString out, err;
};

HostRun RunHost(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                const std::function<void()> &inChild = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (inChild)
        p.setChildProcessModifier(inChild);
    p.start(kHost, args);
    HostRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        ADD_FAILURE() << "erp-host did not finish: " << args.join(' ').toStdString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QVariant On(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().databaseText().toStdString();
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

// A login of the test cluster with a password, member of the application role.
struct Login {
    Login()
    {
        erp::test::sql(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nome));
        erp::test::sql(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE erp_user").arg(nome, senha));
    }
    ~Login() { erp::test::sql(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nome)); }
    QString nome = QStringLiteral("t_host_%1").arg(QCoreApplication::applicationPid());
    QString senha = QStringLiteral("Segredo-Do-Host-42");
};

QProcessEnvironment HostEnvironment(const Login &login, const QString &password)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    erp::test::TestDatabase &db = erp::test::TestDatabase::instance();
    env.insert("ERP_DB_HOST", db.host());
    env.insert("ERP_DB_PORT", QString::number(db.port()));
    env.insert("ERP_DB_NAME", db.name());
    env.insert("ERP_DB_USER", login.nome);
    env.insert("ERP_DB_PASSWORD", password);
    env.insert("ERP_LANGUAGE", "2");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", QCoreApplication::applicationDirPath() + "/erp_host_test_config");
    return env;
}

// The file of the loaded object that defines `simbolo` (empty for none).
QString DefinidoPor(void *simbolo)
{
    Dl_info info{};
    if (!simbolo || !dladdr(simbolo, &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
}

// What the host leaves for a library before it hands the connection over (WriteSessionParameters).
void DeixaParametros(QSqlDatabase &conexao)
{
    On(conexao, "INSERT INTO erp.erp_session (name, n_value, c_value) VALUES"
                " ('*BDE*USER NAME', 1, 'erp'), ('*BDE*DEFAULT COMPANY', 2, '1'), ('*BDE*LANGUAGE', 3, '1')");
}

}  // namespace

TEST(ErpHost, ListPrintsTheExportsEachLibraryOffers)
{
    const HostRun r = RunHost({"--list", "--libdir", kModules});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const char *library : kLibraries) {
        SCOPED_TRACE(library);
        const QRegularExpression cabecalho(QString("%1 \\(%2/lib%1\\.so\\): \\d+ exports\n  DBSync\n  LibExit\n")
                                               .arg(library, QRegularExpression::escape(kModules)));
        EXPECT_TRUE(cabecalho.match(r.out).hasMatch()) << r.out.toStdString();
    }

    const HostRun one = RunHost({"--list", "--lib", "ModFinanceiro", "--libdir", kModules});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_FALSE(one.out.contains("ModFaturamento"));
    // The finance library prints two customers' duplicatas as well.
    for (const char *duplicata : {"ex_impressao_duplicata_dolvemar", "ex_impressao_duplicata_valdrino"})
        EXPECT_TRUE(one.out.contains(QString("\n  %1\n").arg(duplicata))) << duplicata << "\n" << one.out.toStdString();

    const HostRun unknown = RunHost({"--list", "--lib", "ModOutro", "--libdir", kModules});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("unknown library ModOutro"));
}

TEST(ErpHost, EachLibraryTakesOverTheConnectionAndFreesItsObjectsOnLibExit)
{
    for (const char *library : kLibraries) {
        SCOPED_TRACE(library);
        QSqlDatabase conexao = erp::test::TestDatabase::instance().open(QString("host_") + library);
        ASSERT_TRUE(conexao.isOpen());
        // Another session's parameters must stay where they are.
        erp::test::sql("INSERT INTO erp.erp_session (name, n_value, c_value) VALUES ('*BDE*PASSWORD', 1, 'alheia')");
        On(conexao, "INSERT INTO erp.erp_session (name, n_value, c_value) VALUES"
                    " ('*BDE*USER NAME', 1, 'erp'), ('*BDE*PASSWORD', 2, 'x'), ('*BDE*LANGUAGE', 3, '3')");

        void *handle = dlopen(QString("%1/lib%2.so").arg(kModules, library).toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        auto dbSync = reinterpret_cast<void (*)(void *, void *, void *)>(dlsym(handle, "DBSync"));
        auto libExit = reinterpret_cast<void (*)()>(dlsym(handle, "LibExit"));
        ASSERT_NE(dbSync, nullptr);
        ASSERT_NE(libExit, nullptr);
        // Only the listed exports are the library's own: the shell's routines are found through it
        // only as the names of the shared library it links.
        EXPECT_NE(DefinidoPor(dlsym(handle, "DBSync")).indexOf(library), -1);
        EXPECT_EQ(DefinidoPor(dlsym(handle, "_Z13LibraryDBSyncPvPKv")).indexOf(library), -1)
            << "only the listed exports are visible";

        // A missing handle is refused; the error reaches the host as an exception.
        EXPECT_THROW(dbSync(nullptr, nullptr, nullptr), std::exception);

        dbSync(nullptr, &conexao, nullptr);
        EXPECT_EQ(On(conexao, "SELECT count(*) FROM erp.erp_session").toInt(), 0) << "parameters consumed";
        EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.erp_session").toInt(), 1);

        QObject *dataModule = qApp->findChild<QObject *>("DataModule_Library", Qt::FindDirectChildrenOnly);
        ASSERT_NE(dataModule, nullptr);
        QObject *idioma = dataModule->findChild<QObject *>("siLangDispatcher_Main");
        ASSERT_NE(idioma, nullptr);
        EXPECT_EQ(idioma->property("ActiveLanguage").toInt(), 3);

        libExit();
        EXPECT_EQ(qApp->findChild<QObject *>("DataModule_Library"), nullptr);
        EXPECT_EQ(On(conexao, "SELECT 1").toInt(), 1) << "the host's connection stays open";
        dlclose(handle);
        erp::test::sql("DELETE FROM erp.erp_session");
    }
}

// The host loads both libraries and its own screens on its one connection: the platform they
// link is one per process, so the session, the "Data_Base" the libraries attach and the statement
// names they prepare are one, and this program (a host screen) works on the same.
TEST(ErpHost, BothLibrariesAndTheHostsScreensShareOnePlatformOnTheOneConnection)
{
    QSqlDatabase conexao = erp::test::TestDatabase::instance().open(QStringLiteral("host_ambas"));
    ASSERT_TRUE(conexao.isOpen());
    struct Biblioteca {
        QString nome, caminho;
        void *handle = nullptr;
    } bibliotecas[] = {
        {"ModFaturamento", kModules + "/libModFaturamento.so"},
        {"ModFinanceiro", kModules + "/libModFinanceiro.so"},
        {"ErpHostTelas", QFileInfo(kHost).absolutePath() + "/libErpHostTelas.so"},
    };
    // The routine that names prepared statements, the registry of "Data_Base" and the shell's
    // table of exports: each at one address, in the platform's own libraries.
    const char *const compartilhados[] = {
        "_ZN16TDatabasePrivate7prepareERK10QByteArrayRKN3erp2db11BoundParamsE",
        "_ZN9TDatabase12FindDatabaseERK7QString",
        "_ZN3erp5shell17ProcuraExportacaoERK7QString",
    };
    for (Biblioteca &b : bibliotecas) {
        SCOPED_TRACE(b.nome.toStdString());
        b.handle = dlopen(QFile::encodeName(b.caminho).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(b.handle, nullptr) << dlerror();
        for (const char *nome : compartilhados) {
            void *aqui = dlsym(b.handle, nome);
            EXPECT_NE(aqui, nullptr) << nome;
            EXPECT_EQ(aqui, dlsym(bibliotecas[0].handle, nome)) << nome;
            EXPECT_TRUE(DefinidoPor(aqui).startsWith("liberp_")) << nome << " in " << DefinidoPor(aqui).toStdString();
        }
    }

    // Each takes the connection as the host hands it over, in the host's order.
    for (Biblioteca &b : bibliotecas) {
        DeixaParametros(conexao);
        auto dbSync = reinterpret_cast<void (*)(void *, void *, void *)>(dlsym(b.handle, "DBSync"));
        ASSERT_NE(dbSync, nullptr);
        dbSync(nullptr, &conexao, nullptr);
    }
    EXPECT_EQ(qApp->findChildren<QObject *>("DataModule_Library", Qt::FindDirectChildrenOnly).size(), 1);
    TDatabase *base = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    ASSERT_NE(base, nullptr) << "this program sees the Data_Base the libraries attached";

    // Statements prepared one after another on that session get names of their own.
    auto preparados = [&] {
        return On(conexao, "SELECT count(*) FROM pg_prepared_statements WHERE name LIKE 'erp_stmt_%'").toInt();
    };
    const int antes = preparados();
    for (int i = 1; i <= 3; ++i) {
        TQuery q(QStringLiteral("Q_Teste"));
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral("SELECT CAST(:A AS integer) + %1 AS soma").arg(i));
        q.ParamByName(QStringLiteral("A"))->SetAsInteger(10);
        q.Prepare();
        q.Open();
        EXPECT_EQ(q.FieldByName(QStringLiteral("SOMA"))->AsInteger(), 10 + i);
    }
    EXPECT_EQ(preparados(), antes + 3);

    // The layouts of each library resolve while it is loaded, whichever library loaded last: a
    // billing-only form, and a duplicata both libraries offer.
    const erp::shell::TExportacao *notaSaida =
        erp::shell::ProcuraExportacao(QStringLiteral("ex_impressao_nota_saida_nestorra"));
    ASSERT_NE(notaSaida, nullptr);
    EXPECT_EQ(reinterpret_cast<void *>(notaSaida->Funcao), dlsym(bibliotecas[0].handle, "ex_impressao_nota_saida_nestorra"));
    EXPECT_NE(erp::shell::ProcuraExportacao(QStringLiteral("ex_impressao_duplicata_dolvemar")), nullptr);

    // One library's LibExit leaves what the others still use; the last one frees it.
    auto libExit = [](const Biblioteca &b) { reinterpret_cast<void (*)()>(dlsym(b.handle, "LibExit"))(); };
    libExit(bibliotecas[0]);
    EXPECT_NE(qApp->findChild<QObject *>("DataModule_Library", Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_EQ(TDatabase::FindDatabase(QStringLiteral("Data_Base")), base);
    dlclose(bibliotecas[0].handle);
    EXPECT_EQ(erp::shell::ProcuraExportacao(QStringLiteral("ex_impressao_nota_saida_nestorra")), nullptr)
        << "an unloaded library's table is gone with it";
    EXPECT_NE(erp::shell::ProcuraExportacao(QStringLiteral("ex_impressao_duplicata_dolvemar")), nullptr);
    libExit(bibliotecas[1]);
    EXPECT_NE(qApp->findChild<QObject *>("DataModule_Library", Qt::FindDirectChildrenOnly), nullptr);
    libExit(bibliotecas[2]);
    EXPECT_EQ(qApp->findChild<QObject *>("DataModule_Library", Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_EQ(TDatabase::FindDatabase(QStringLiteral("Data_Base")), nullptr);
    dlclose(bibliotecas[2].handle);
    dlclose(bibliotecas[1].handle);
    EXPECT_EQ(On(conexao, "SELECT 1").toInt(), 1) << "the host's connection stays open";
    erp::test::sql("DELETE FROM erp.erp_session");
}

TEST(ErpHost, RunsOnTheDatabaseWithoutShowingThePassword)
{
    Login login;
    const HostRun r = RunHost({"--lib", "ModFinanceiro", "--libdir", kModules}, HostEnvironment(login, login.senha));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QRegularExpression("ModFinanceiro: \\d+ exports\n").match(r.out).hasMatch()) << r.out.toStdString();
    EXPECT_FALSE((r.out + r.err).contains(login.senha));
    // The host's session ended; the library consumed every row it was given.
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.erp_session_dados").toInt(), 0);

    const HostRun wrong = RunHost({"--lib", "ModFinanceiro", "--libdir", kModules}, HostEnvironment(login, "Senha-Errada-99"));
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains("cannot connect")) << wrong.err.toStdString();
    EXPECT_FALSE((wrong.out + wrong.err).contains("Senha-Errada-99"));
}

TEST(ErpHost, RunsOnlyExportsItKnowsAndTheLibraryOffers)
{
    Login login;
    const QProcessEnvironment env = HostEnvironment(login, login.senha);
    struct Case {
        const char *name, *lib, *exportName;
    } cases[] = {
        {"unknown name", "ModFaturamento", "ex_nao_existe"},
        {"name of the other library", "ModFaturamento", "ex_titulo_receber"},
        {"case matters", "ModFaturamento", "dbsync"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun r = RunHost({"--lib", c.lib, "--libdir", kModules, "--export", c.exportName}, env);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QString("does not offer the export %1").arg(c.exportName))) << r.err.toStdString();
    }
    const HostRun dbSyncOnly = RunHost({"--lib", "ModFaturamento", "--libdir", kModules, "--export", "DBSync"}, env);
    EXPECT_EQ(dbSyncOnly.exitCode, 0) << dbSyncOnly.err.toStdString();
}

namespace {

QByteArray Demo(const char *file)
{
    QFile f(QStringLiteral(ERP_DEMO_DIR "/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << file;
    return f.readAll();
}

}  // namespace

TEST(ErpHost, SendsTheDemoBatchAndReadsTheBanksAnswerFromTheCommandLine)
{
    for (const char *t : {"erp_fin.item_pagamento_eletronico", "erp_fin.item_pagamento_transferencia",
                          "erp_fin.pagamento_eletronico", "erp_fin.titulo_pagar_modalidade", "erp_fin.titulo_pagar",
                          "erp_fin.parametro_pagamento_eletronico", "erp_fin.conta_corrente", "erp_fin.agencia",
                          "erp_mat.fornecedor", "erp_fin.banco", "erp_fis.empresa", "erp.config_erp"})
        erp::test::sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    for (const char *file : {"erp.config_erp.sql", "erp_fis.empresa.sql", "50_pagamento_eletronico.sql"})
        erp::test::sql(QString::fromUtf8(Demo(file)));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    erp::test::sql(QStringLiteral("UPDATE erp_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1/'")
                       .arg(dir.path()));
    Login login;
    const QProcessEnvironment env = HostEnvironment(login, login.senha);

    const HostRun sent = RunHost({"--libdir", kModules, "--remessa", "1"}, env);
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    EXPECT_TRUE(sent.err.contains("ex_gera_pagamento_eletronico_cnab240: concluído")) << sent.err.toStdString();
    const QStringList files = QDir(dir.path()).entryList({"*.REM"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << sent.err.toStdString();
    EXPECT_TRUE(sent.err.contains(QString("Arquivo %1/%2 gerado !").arg(dir.path(), files.first()))) << sent.err.toStdString();
    EXPECT_EQ(erp::test::sql("SELECT situacao FROM erp_fin.pagamento_eletronico WHERE sequencial_pagamento = 1").toString(), "E");

    const HostRun again = RunHost({"--libdir", kModules, "--remessa", "1"}, env);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("Pagamento eletrônico 1 não encontrado ou não aprovado.")) << again.err.toStdString();

    QFile remessa(dir.filePath(files.first()));
    ASSERT_TRUE(remessa.open(QIODevice::ReadOnly));
    const QString retorno = dir.filePath("DEMO.RET");
    QFile r(retorno);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    r.write(erp::test::RespostaDoBanco(remessa.readAll()));
    r.close();

    const HostRun read = RunHost({"--libdir", kModules, "--retorno", "341", "--file", retorno}, env);
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    QStringList rows = read.out.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^ *\\d+ [DT] "));
    EXPECT_EQ(rows.size(), 9) << read.out.toStdString();
    EXPECT_EQ(rows.filter(" OK ").size(), 9) << read.out.toStdString();
    EXPECT_TRUE(read.out.contains("Processa Retorno: habilitado")) << read.out.toStdString();
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp_fin.titulo_pagar WHERE data_baixa IS NOT NULL").toInt(), 0)
        << "reading posts nothing";

    // Posting settles each paid title once, with the bank's date and amount on the batch's account.
    const HostRun posted = RunHost({"--libdir", kModules, "--retorno", "341", "--file", retorno, "--processa"}, env);
    ASSERT_EQ(posted.exitCode, 0) << posted.err.toStdString();
    const int pagos = rows.filter(QRegularExpression("^ *\\d+ D ")).size();
    ASSERT_GT(pagos, 0) << read.out.toStdString();
    EXPECT_TRUE(posted.out.contains(QString("Títulos baixados: %1").arg(pagos))) << posted.out.toStdString();
    EXPECT_EQ(erp::test::sql(
                  "SELECT count(*) FROM erp_fin.titulo_pagar t JOIN erp_fin.item_pagamento_eletronico i USING (sequencial_titulo_pagar)"
                  " JOIN erp_fin.pagamento_titulo pt ON pt.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade"
                  " JOIN erp_fin.movimento_bancario m USING (sequencial_movimento_bancario)"
                  " JOIN erp_fin.pagamento_eletronico p ON p.sequencial_pagamento = i.sequencial_pagamento"
                  " WHERE t.data_baixa = '2026-03-10' AND t.valor_pago = i.valor_pagamento AND pt.valor_liquido = i.valor_pagamento"
                  " AND m.sequencial_conta_corrente = p.sequencial_conta_corrente AND i.retorno = 'O'").toInt(), pagos);
    const HostRun twice = RunHost({"--libdir", kModules, "--retorno", "341", "--file", retorno, "--processa"}, env);
    EXPECT_EQ(twice.exitCode, 0) << twice.err.toStdString();
    EXPECT_TRUE(twice.out.contains("Títulos baixados: 0")) << twice.out.toStdString();
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp_fin.pagamento_titulo").toInt(), pagos) << "a return posts once";

    struct Refused {
        const char *name;
        QStringList args;
        int exitCode;
        const char *message;
    } refused[] = {
        {"bank without a return export", {"--retorno", "237", "--file", retorno}, 1, "O banco 237 não tem a exportação de retorno"},
        {"return without a file", {"--retorno", "341"}, 2, "--retorno needs --file"},
        {"batch that is no number", {"--remessa", "um"}, 2, "the batch and the bank are numbers"},
        {"bank job of the billing library", {"--lib", "ModFaturamento", "--remessa", "1"}, 2, "the bank jobs are exports of ModFinanceiro"},
    };
    for (const Refused &c : refused) {
        SCOPED_TRACE(c.name);
        const HostRun run = RunHost(QStringList{"--libdir", kModules} + c.args, env);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}

TEST(ErpHost, TheMainWindowLoadsBothLibrariesUnlessOneIsNamed)
{
    Login login;
    const HostRun r = RunHost({"--libdir", kModules}, HostEnvironment(login, login.senha));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QRegularExpression("ModFaturamento: \\d+ exports\nModFinanceiro: \\d+ exports\n").match(r.out).hasMatch())
        << r.out.toStdString();
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.erp_session_dados").toInt(), 0) << "each library consumed its rows";
}

// Every demo batch goes out from the command line as the demo stands: the accounts of a bank's
// second layout are registered under bank entries of their own.
TEST(ErpHost, SendsEveryDemoBatch)
{
    for (const char *t : {"erp_fin.item_pagamento_eletronico", "erp_fin.item_pagamento_transferencia",
                          "erp_fin.pagamento_eletronico", "erp_fin.titulo_pagar_modalidade", "erp_fin.titulo_pagar",
                          "erp_fin.parametro_pagamento_eletronico", "erp_fin.conta_corrente", "erp_fin.agencia",
                          "erp_mat.fornecedor", "erp_fin.banco", "erp_fis.empresa", "erp.config_erp",
                          "erp_fin.log_remessa_pagfor"})
        erp::test::sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    for (const char *file : {"erp.config_erp.sql", "erp_fis.empresa.sql", "50_pagamento_eletronico.sql",
                             "51_pagamento_bancos.sql", "52_pagamento_bancos2.sql"})
        erp::test::sql(QString::fromUtf8(Demo(file)));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    erp::test::sql(QStringLiteral("UPDATE erp_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1/'")
                       .arg(dir.path()));
    Login login;
    const QProcessEnvironment env = HostEnvironment(login, login.senha);
    const QStringList lotes = erp::test::sql("SELECT string_agg(sequencial_pagamento::text, ',' ORDER BY sequencial_pagamento)"
                                             " FROM erp_fin.pagamento_eletronico WHERE situacao = 'A'")
                                  .toString()
                                  .split(',');
    ASSERT_EQ(lotes.size(), 9);
    struct { const char *lote, *exportacao; } esperados[] = {
        {"1", "ex_gera_pagamento_eletronico_cnab240"},  {"2", "ex_gera_pagamento_eletronico_bradesco"},
        {"3", "ex_gera_pagamento_eletronico_bradescocnab240"}, {"4", "ex_gera_pagamento_eletronico_hsbc"},
        {"5", "ex_gera_pagamento_eletronico_brasil"},   {"6", "ex_gera_pagamento_eletronico_real"},
        {"7", "ex_gera_pagamento_eletronico_santander"}, {"8", "ex_gera_pagamento_eletronico_itau"},
        {"9", "ex_gera_pagamento_eletronico_unibanco"},
    };
    for (const auto &e : esperados) {
        SCOPED_TRACE(e.lote);
        EXPECT_TRUE(lotes.contains(QLatin1String(e.lote)));
        const HostRun sent = RunHost({"--libdir", kModules, "--remessa", e.lote}, env);
        EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
        EXPECT_TRUE(sent.err.contains(QStringLiteral("%1: concluído").arg(QLatin1String(e.exportacao)))) << sent.err.toStdString();
        EXPECT_EQ(erp::test::sql(QStringLiteral("SELECT situacao FROM erp_fin.pagamento_eletronico WHERE sequencial_pagamento = %1")
                                     .arg(QLatin1String(e.lote))).toString(), "E");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 9) << "one file a batch, no leftovers";
}

namespace {

// The demo's electronic-payment batch 1, approved, writing into `folder`.
void DemoBatch(const QString &folder)
{
    for (const char *t : {"erp_fin.item_pagamento_eletronico", "erp_fin.item_pagamento_transferencia",
                          "erp_fin.pagamento_eletronico", "erp_fin.titulo_pagar_modalidade", "erp_fin.titulo_pagar",
                          "erp_fin.parametro_pagamento_eletronico", "erp_fin.conta_corrente", "erp_fin.agencia",
                          "erp_mat.fornecedor", "erp_fin.banco", "erp_fis.empresa", "erp.config_erp",
                          "erp_fin.log_remessa_pagfor"})
        erp::test::sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    for (const char *file : {"erp.config_erp.sql", "erp_fis.empresa.sql", "50_pagamento_eletronico.sql"})
        erp::test::sql(QString::fromUtf8(Demo(file)));
    erp::test::sql(QStringLiteral("UPDATE erp_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1/'")
                       .arg(folder));
}

QStringList FilesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString StateOfBatch1()
{
    return erp::test::sql("SELECT situacao || coalesce(nome_arquivo, '') FROM erp_fin.pagamento_eletronico"
                          " WHERE sequencial_pagamento = 1").toString();
}

}  // namespace

// Two runs of one batch started together, in two sessions: one file, one batch marked sent, and
// the other run refused with a clear message and a non-zero exit status. Repeated, since the
// order in which the two meet differs from try to try.
TEST(ErpHost, TwoRunsOfOneBatchStartedTogetherWriteOneFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DemoBatch(dir.path());
    Login login;
    const QProcessEnvironment env = HostEnvironment(login, login.senha);
    for (int tentativa = 1; tentativa <= 8; ++tentativa) {
        SCOPED_TRACE(tentativa);
        erp::test::sql("UPDATE erp_fin.pagamento_eletronico SET situacao = 'A', nome_arquivo = null");
        for (const QString &f : FilesOf(dir.path()))
            QFile::remove(dir.filePath(f));
        QProcess runs[2];
        for (QProcess &p : runs) {
            p.setProcessEnvironment(env);
            p.start(kHost, {"--libdir", kModules, "--remessa", "1"});
        }
        int sent = 0;
        for (QProcess &p : runs) {
            ASSERT_TRUE(p.waitForFinished(60000));
            const QString err = QString::fromUtf8(p.readAllStandardError());
            if (p.exitCode() == 0) {
                ++sent;
                EXPECT_TRUE(err.contains("concluído")) << err.toStdString();
            } else {
                EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
                EXPECT_TRUE(err.contains("O pagamento eletrônico 1 está sendo enviado em outra sessão.") ||
                            err.contains("Pagamento eletrônico 1 não encontrado ou não aprovado."))
                    << err.toStdString();
            }
        }
        EXPECT_EQ(sent, 1);
        const QStringList files = FilesOf(dir.path());
        ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
        EXPECT_TRUE(QRegularExpression("^PG\\d{4}00\\.REM$").match(files.first()).hasMatch()) << files.first().toStdString();
        EXPECT_EQ(StateOfBatch1(), "E" + files.first().chopped(4));
    }
}

// The exit status says whether the batch went: 0 only when it ends marked sent.
TEST(ErpHost, TheRemittanceExitsNonZeroUnlessTheBatchIsSent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DemoBatch(dir.path());
    Login login;
    const QProcessEnvironment env = HostEnvironment(login, login.senha);
    const QStringList args{"--libdir", kModules, "--remessa", "1"};

    // The name of today's first file (the company's day: the server's date).
    const QString name = "PG" + erp::test::sql("SELECT current_date").toDate().toString("ddMM") + "00.REM";
    // The file exists and no other name is given: the dialog is cancelled.
    QFile existing(dir.filePath(name));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    HostRun r = RunHost(args, env);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("já existe no diretório! Por favor, digite outro nome!")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Pagamento eletrônico 1 não enviado.")) << r.err.toStdString();
    QFile::remove(dir.filePath(name));

    // Validation problems.
    erp::test::sql("UPDATE erp_fin.titulo_pagar SET data_baixa = '2026-03-01'");
    r = RunHost(args, env);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Envio do arquivo cancelado !")) << r.err.toStdString();
    erp::test::sql("UPDATE erp_fin.titulo_pagar SET data_baixa = null");
    erp::test::sql("DELETE FROM erp_fin.log_remessa_pagfor");

    // A full disk: no write beyond 500 bytes, and the signal that would end the process ignored.
    r = RunHost(args, env, [] {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit l {};
        ::getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = 500;
        ::setrlimit(RLIMIT_FSIZE, &l);
    });
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Erro ao gerar o arquivo " + dir.filePath(name))) << r.err.toStdString();
    EXPECT_TRUE(FilesOf(dir.path()).isEmpty()) << FilesOf(dir.path()).join(' ').toStdString();
    EXPECT_EQ(StateOfBatch1(), "A");

    // Killed in the middle of the write (the file size limit's signal ends the process there):
    // no file under the batch's name, and the next run is not blocked by what was left.
    r = RunHost(args, env, [] {
        struct rlimit l {};
        ::getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = 500;
        ::setrlimit(RLIMIT_FSIZE, &l);
    });
    EXPECT_TRUE(r.crashed) << r.err.toStdString();
    const QStringList left = FilesOf(dir.path());
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    EXPECT_TRUE(left.first().startsWith("." + name + ".")) << left.first().toStdString();
    EXPECT_EQ(QFileInfo(dir.filePath(left.first())).size(), 500) << "killed while writing";
    EXPECT_EQ(StateOfBatch1(), "A");

    r = RunHost(args, env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(name)));
    EXPECT_EQ(StateOfBatch1(), "E" + name.chopped(4));
}

// With the common audit setting log_statement = 'mod' the server logs every statement that
// writes, with the values written into its text; the session rows the host leaves hold the
// login password, which must never reach that log.
TEST(ErpHost, ThePasswordNeverReachesTheServerLog)
{
    Login login;
    erp::test::sql(QStringLiteral("ALTER ROLE %1 SET log_statement = 'mod'").arg(login.nome));
    const QString logFile = erp::test::sql("SELECT current_setting('data_directory') || '/../server.log'").toString();
    const qint64 before = erp::test::sql(QStringLiteral("SELECT size FROM pg_stat_file('%1')").arg(logFile)).toLongLong();
    const HostRun r = RunHost({"--lib", "ModFinanceiro", "--libdir", kModules}, HostEnvironment(login, login.senha));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString log = erp::test::sql(QStringLiteral("SELECT pg_read_file('%1', %2, 10000000)").arg(logFile).arg(before)).toString();
    EXPECT_TRUE(log.contains("erp_session")) << "the statements were logged";
    EXPECT_FALSE(log.contains(login.senha));
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.erp_session_dados").toInt(), 0) << "the library got its rows";
}
