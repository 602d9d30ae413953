#pragma once
// The environment a real-process road runs erp-host in: the test database under the clerk's login
// (the build's own superuser when none), the Portuguese interface, settings of its own in `ajustes`
// (the local document service reached over plain http), a 1366x768 offscreen screen, on which the
// host shows its window and waits for it as on a desk, and the road script preloaded and told
// which road to walk. Each road adds what only it needs.
#include "TestDatabase.h"

#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

inline QProcessEnvironment AmbienteDoHost(const QString &usuario, const QString &senha, const QTemporaryDir &ajustes,
                                          const QString &roteiro)
{
    erp::test::TestDatabase &db = erp::test::TestDatabase::instance();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ERP_DB_HOST", db.host());
    env.insert("ERP_DB_PORT", QString::number(db.port()));
    env.insert("ERP_DB_NAME", db.name());
    env.insert("ERP_DB_USER", usuario.isEmpty() ? db.superUser() : usuario);
    if (!senha.isEmpty())
        env.insert("ERP_DB_PASSWORD", senha);
    env.insert("ERP_LANGUAGE", "1");
    {
        QSettings rede(ajustes.filePath(QStringLiteral("Brumalis/ERP.conf")), QSettings::IniFormat);
        rede.setValue(QStringLiteral("Rede/PermiteHttpSemTls"), true);
    }
    env.insert("XDG_CONFIG_HOME", ajustes.path());
    env.insert("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=" ERP_TELA_PATH));
    env.insert("LD_PRELOAD", ERP_ROTEIRO_PATH);
    env.insert("ERP_ROTEIRO", roteiro);
    return env;
}
