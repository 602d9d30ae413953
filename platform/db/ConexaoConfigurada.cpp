#include "ConexaoConfigurada.h"

#include "ArquivoSegredo.h"

#include <QSettings>

namespace erp::db {

TDatabase::TParametrosConexao ParametrosConexaoConfigurada(const QString &aplicacao, const QString &grupo)
{
    TDatabase::TParametrosConexao c;
    if (TDatabase *host = TDatabase::FindDatabase(QStringLiteral("Data_Base")))
        c = host->ParametrosConexao();
    QSettings s(QStringLiteral("Brumalis"), aplicacao);
    const QString arquivo = rtl::ArquivoSegredo(s, aplicacao + QLatin1Char('-') + grupo + QStringLiteral(".senha"));
    s.beginGroup(grupo);
    if (s.contains(QStringLiteral("usuario"))) {
        c.usuario = s.value(QStringLiteral("usuario")).toString();
        c.senha = rtl::LeSegredo(s, QStringLiteral("senha"), arquivo,
                                 {QStringLiteral("a senha da conexão ") + grupo, QStringLiteral("da senha da conexão ") + grupo});
    }
    c.servidor = s.value(QStringLiteral("servidor"), c.servidor).toString();
    c.porta = s.value(QStringLiteral("porta"), c.porta).toString();
    c.banco = s.value(QStringLiteral("banco"), c.banco).toString();
    return c;
}

void AbreConexaoConfigurada(TDatabase &database, const TDatabase::TParametrosConexao &c)
{
    TStringList &p = database.Params;
    p.Clear();
    p.SetValues(QStringLiteral("SERVER NAME"), c.banco);
    if (!c.servidor.isEmpty())
        p.SetValues(QStringLiteral("HOST"), c.servidor);
    if (!c.porta.isEmpty())
        p.SetValues(QStringLiteral("PORT"), c.porta);
    p.SetValues(QStringLiteral("USER NAME"), c.usuario.toLower());
    if (!c.empresa.isEmpty())
        p.SetValues(QStringLiteral("DEFAULT COMPANY"), c.empresa);
    struct Esquece {
        TStringList &p;
        ~Esquece() { p.SetValues(QStringLiteral("PASSWORD"), QString()); }
    } esquece{p};
    p.SetValues(QStringLiteral("PASSWORD"), c.senha);
    database.Open();
}

}  // namespace erp::db
