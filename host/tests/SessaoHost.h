#pragma once
// The host's session in a test: its connection to the test database, then each library loaded,
// given the session's parameters and synchronised, as the host program does when it starts.
#include "HostConnection.h"
#include "HostLibrary.h"
#include "TestDatabase.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <gtest/gtest.h>

#include <initializer_list>
#include <list>
#include <utility>

// `arquivos`: (folder, library name) in load order. A failure is a fatal test failure.
inline void AbreSessaoHost(HostConnectionSettings &settings, QSqlDatabase &conexao, std::list<HostLibrary> &bibliotecas,
                           QList<HostLibrary *> &carregadas, std::initializer_list<std::pair<QString, QString>> arquivos)
{
    erp::test::TestDatabase &db = erp::test::TestDatabase::instance();
    settings.host = db.host();
    settings.port = db.port();
    settings.database = db.name();
    settings.user = db.superUser();
    QString erro;
    ASSERT_TRUE(OpenHostConnection(settings, &conexao, &erro)) << erro.toStdString();
    for (const auto &[pasta, nome] : arquivos) {
        HostLibrary &b = bibliotecas.emplace_back();
        ASSERT_TRUE(b.Load(pasta, nome, &erro)) << erro.toStdString();
        ASSERT_TRUE(WriteSessionParameters(conexao, settings, &erro)) << erro.toStdString();
        b.DBSync(conexao);
        carregadas << &b;
    }
}

// The session closed: the libraries unloaded, the last loaded first, then the connection.
inline void FechaSessaoHost(QSqlDatabase &conexao, std::list<HostLibrary> &bibliotecas, QList<HostLibrary *> &carregadas)
{
    while (!bibliotecas.empty())
        bibliotecas.pop_back();
    carregadas.clear();
    conexao.close();
}
