// The clerk's road in the real erp-host, as it runs: the host loads both libraries from the
// modules' folder and its own screens, hands them its one connection, and the road (an order
// typed in the order editor, approved on the host's own step and put on a load list, a payable
// title typed and saved with its payment data on the host's screens, put in a payment batch on the
// host's own step and sent to the bank as a remittance, then a stand-alone invoice of the billing
// library opened with its items) is walked in that one session without a restart
// (tests/roteiro/RoteiroHost.cpp, loaded into the host before it starts).
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using erp::test::sql;

TEST(EstradaNoHost, AnOrderTypedApprovedAndLoadedAPayableTitleSavedBatchedAndRemittedAStandAloneInvoicesItemsOpenedOnTheOneSession)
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
    sql("UPDATE erp_rh.funcionario SET visualizar_titulo_pagar = 1, permite_gerar_rom_tela_pedido = 1 WHERE username = upper(session_user)");
    sql("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT e, upper(session_user) "
        "FROM generate_series(1, 5) e ON CONFLICT DO NOTHING");
    ASSERT_EQ(sql("SELECT count(*) FROM erp_fin.titulo_pagar WHERE numero_titulo = 'NF 9901'").toInt(), 0);
    const int pedidosAntes = sql("SELECT count(*) FROM erp_ven.pedido").toInt();
    // The remittances of the Itaú paying account (10) are written to its own folder.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    sql(QStringLiteral("UPDATE erp_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1/' "
                       "WHERE sequencial_conta_corrente = 10").arg(pasta.path()));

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
    env.insert("ERP_ROTEIRO_CONTA", "10");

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
    for (const char *visto : {"roteiro: respondida: Fechar o pedido?", "roteiro: aprovação do pedido", "roteiro: pedido no romaneio",
                              "roteiro: passo: título a pagar", "roteiro: mensagem: Lote de pagamento", "roteiro: remessa do lote",
                              "roteiro: itens abertos", "roteiro: fim"})
        EXPECT_TRUE(relato.contains(QString::fromUtf8(visto))) << visto << "\n" << relato.toStdString();
    for (const char *nunca : {"roteiro: erro:", "roteiro: inesperada", "roteiro: não alcançada", "roteiro: falta",
                              "roteiro: nota não listada", "roteiro: título fora",
                              "roteiro: nenhum lote", "roteiro: nenhum pedido", "already exists"})
        EXPECT_FALSE(saida.contains(QString::fromUtf8(nunca))) << nunca << "\n" << relato.toStdString();
    // The title typed is stored as typed.
    EXPECT_EQ(sql("SELECT codigo_fornecedor || ' ' || valor FROM erp_fin.titulo_pagar WHERE numero_titulo = 'NF 9901'")
                  .toString(),
              QStringLiteral("5001 750.00"))
        << relato.toStdString();

    // One order more: the one typed, closed and approved (situation 'A', which the load-list
    // screens take) with its two items at the prices typed.
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.pedido").toInt(), pedidosAntes + 1);
    const QRegularExpressionMatch aprovado = QRegularExpression(QStringLiteral("aprovação do pedido (\\d+)")).match(relato);
    ASSERT_TRUE(aprovado.hasMatch()) << relato.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(p.fechado || ' ' || p.situacao || ' ' || p.codigo_cliente || ' ' || p.sequencial_condicao_pagamento || ' ' || "
                  "(SELECT string_agg(i.quantidade::float8 || '@' || i.valor_unitario::float8, ' ' ORDER BY i.sequencial_item_pedido) "
                  "FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido), ',') FROM erp_ven.pedido p "
                  "WHERE p.sequencial_pedido = %1").arg(aprovado.captured(1))).toString().toStdString(),
              "1 A 6204 621 10@23.4 25.5@66")
        << relato.toStdString();

    // "Gerar Romaneio" put it, alone, on a new load list of its company.
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) || ' ' || min(r.codigo_empresa) FROM erp_ven.pedido p "
                                 "JOIN erp_ven.romaneio r USING (sequencial_romaneio) WHERE r.sequencial_romaneio = "
                                 "(SELECT sequencial_romaneio FROM erp_ven.pedido WHERE sequencial_pedido = %1)")
                      .arg(aprovado.captured(1))).toString().toStdString(),
              "1 1")
        << relato.toStdString();

    // Its payment data as typed, and the one batch it went into, sent.
    EXPECT_EQ(sql("SELECT string_agg(m.modalidade_pagamento || ' ' || m.codigo_banco || ' ' || m.codigo_banco_fornecedor || ' ' || "
                  "m.codigo_agencia_fornecedor || ' ' || m.conta_corrente || '-' || m.digito_conta_corrente, ',') "
                  "FROM erp_fin.titulo_pagar_modalidade m JOIN erp_fin.titulo_pagar t USING (sequencial_titulo_pagar) "
                  "WHERE t.numero_titulo = 'NF 9901'").toString(),
              QStringLiteral("01 341 341 1234 55555-1"))
        << relato.toStdString();
    EXPECT_EQ(sql("SELECT string_agg(p.situacao || ' ' || i.valor_pagamento, ',') FROM erp_fin.item_pagamento_eletronico i "
                  "JOIN erp_fin.pagamento_eletronico p USING (sequencial_pagamento) "
                  "JOIN erp_fin.titulo_pagar t USING (sequencial_titulo_pagar) WHERE t.numero_titulo = 'NF 9901'").toString(),
              QStringLiteral("E 750.00"))
        << relato.toStdString();

    // The remittance as the bank reads it: one file in the account's folder, named PG + day and
    // month of sending + the remittance's two-digit number + .REM; CNAB 240 records of 240
    // characters: file header (type 0), batch header (1), the title's segment A (3, 'A' at
    // position 14), batch trailer (5) holding its batch's record count at 18-23 and file trailer
    // (9) holding one batch at 18-23 and the file's record count at 24-29 (FEBRABAN CNAB 240).
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(arquivos.size(), 1) << arquivos.join(QLatin1Char(' ')).toStdString() << "\n" << relato.toStdString();
    const QRegularExpression nome(QStringLiteral("^PG%1\\d\\d\\.REM$").arg(QDate::currentDate().toString(QStringLiteral("ddMM"))));
    EXPECT_TRUE(nome.match(arquivos.first()).hasMatch()) << arquivos.first().toStdString();
    // The batch keeps the file's name without its extension.
    EXPECT_EQ((sql("SELECT p.nome_arquivo FROM erp_fin.pagamento_eletronico p JOIN erp_fin.item_pagamento_eletronico i "
                   "USING (sequencial_pagamento) JOIN erp_fin.titulo_pagar t USING (sequencial_titulo_pagar) "
                   "WHERE t.numero_titulo = 'NF 9901'").toString() + QStringLiteral(".REM")).toStdString(),
              arquivos.first().toStdString());
    QFile remessa(pasta.filePath(arquivos.first()));
    ASSERT_TRUE(remessa.open(QIODevice::ReadOnly));
    QStringList registros;
    for (QString r : QString::fromLatin1(remessa.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        registros << (r.endsWith(QLatin1Char('\r')) ? r.chopped(1) : r);
    ASSERT_GE(registros.size(), 5);
    for (const QString &r : registros)
        EXPECT_EQ(r.size(), 240) << r.toStdString();
    QString tipos;
    int segmentosA = 0;
    for (const QString &r : registros) {
        tipos += r.mid(7, 1);
        if (r.mid(7, 1) == QLatin1String("3") && r.mid(13, 1) == QLatin1String("A"))
            ++segmentosA;
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^013+59$")).match(tipos).hasMatch()) << tipos.toStdString();
    EXPECT_EQ(segmentosA, 1);
    const qsizetype n = registros.size();
    EXPECT_EQ(registros.at(n - 2).mid(17, 6).toInt(), n - 2) << "batch trailer: its header, details and trailer";
    EXPECT_EQ(registros.at(n - 1).mid(17, 6).toInt(), 1) << "file trailer: one batch";
    EXPECT_EQ(registros.at(n - 1).mid(23, 6).toInt(), n) << "file trailer: every record of the file";
}

}  // namespace
