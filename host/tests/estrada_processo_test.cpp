// The clerk's road in the real erp-host, as it runs: the host loads both libraries from the
// modules' folder and its own screens, hands them its one connection, and the road (a payable
// title typed and saved on the host's screens, then a stand-alone invoice of the billing library
// opened with its items) is walked in that one session without a restart
// (tests/roteiro/RoteiroHost.cpp, loaded into the host before it starts).
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

using erp::test::sql;

TEST(EstradaNoHost, APayableTitleSavedThenAStandAloneInvoicesItemsOpenedOnTheOneSession)
{
    erp::test::carregaDemo();
    erp::test::TestDatabase &db = erp::test::TestDatabase::instance();
    // The build's own user as the clerk: company 1, the demo regions, the right to see and type
    // payable titles of the demo's species.
    sql("INSERT INTO erp_fin.regiao_usuario (usuario, sequencial_regiao_venda) VALUES (upper(session_user), 901), "
        "(upper(session_user), 621) ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), 1"
        " WHERE NOT EXISTS (SELECT 1 FROM erp.empresa_usuario WHERE username = upper(session_user) AND codigo_empresa = 1)");
    sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_pedidos, visualizar_titulo_receber, "
        "visualizar_titulo_pagar) SELECT 9903, 'Faturista', upper(session_user), 1, 1, 1 WHERE NOT EXISTS "
        "(SELECT 1 FROM erp_rh.funcionario WHERE username = upper(session_user))");
    sql("UPDATE erp_rh.funcionario SET visualizar_titulo_pagar = 1 WHERE username = upper(session_user)");
    sql("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT e, upper(session_user) "
        "FROM generate_series(1, 5) e ON CONFLICT DO NOTHING");
    ASSERT_EQ(sql("SELECT count(*) FROM erp_fin.titulo_pagar WHERE numero_titulo = 'NF 9901'").toInt(), 0);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ERP_DB_HOST", db.host());
    env.insert("ERP_DB_PORT", QString::number(db.port()));
    env.insert("ERP_DB_NAME", db.name());
    env.insert("ERP_DB_USER", db.superUser());
    env.insert("ERP_LANGUAGE", "1");
    env.insert("XDG_CONFIG_HOME", QCoreApplication::applicationDirPath() + "/estrada_processo_config");
    // A platform on which the host shows its window and waits for it, as on a desk.
    env.insert("QT_QPA_PLATFORM", "minimal");
    env.insert("LD_PRELOAD", ERP_ROTEIRO_PATH);
    env.insert("ERP_ROTEIRO", "1");
    env.insert("ERP_ROTEIRO_TITULO", "NF 9901");
    env.insert("ERP_ROTEIRO_NOTA", "5005");

    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(ERP_HOST_PATH), {"--libdir", QStringLiteral(ERP_MODULES_DIR)});
    ASSERT_TRUE(host.waitForFinished(180000)) << "erp-host did not finish";
    const QString saida = QString::fromUtf8(host.readAllStandardError());
    const QString relato = saida.split(QLatin1Char('\n')).filter(QStringLiteral("roteiro: ")).join(QLatin1Char('\n'));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << saida.toStdString();

    // Every step reached, nothing refused: no error window, no statement of one library
    // colliding with another's on the session.
    for (const char *visto : {"roteiro: passo: título a pagar", "roteiro: itens abertos", "roteiro: fim"})
        EXPECT_TRUE(relato.contains(QString::fromUtf8(visto))) << visto << "\n" << relato.toStdString();
    for (const char *nunca : {"roteiro: erro:", "roteiro: inesperada", "roteiro: não alcançada", "roteiro: falta",
                              "roteiro: nota não listada", "already exists"})
        EXPECT_FALSE(saida.contains(QString::fromUtf8(nunca))) << nunca << "\n" << relato.toStdString();
    // The title typed is stored as typed.
    EXPECT_EQ(sql("SELECT codigo_fornecedor || ' ' || valor FROM erp_fin.titulo_pagar WHERE numero_titulo = 'NF 9901'")
                  .toString(),
              QStringLiteral("5001 750.00"))
        << relato.toStdString();
}

}  // namespace
