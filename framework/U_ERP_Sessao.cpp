#include "U_ERP_Sessao.h"
#include "Format.h"
#include "U_ERP_Relogio.h"

#include "TQuery.h"

#include <QStringList>

namespace {
int g_idioma = idPortugues;
}  // namespace

QVariant EmpresaAtual()
{
    TQuery q(QStringLiteral("Q_EmpresaAtual"));
    q.SQL.SetText(QStringLiteral("SELECT erp.pkg_erp__get_empresa() AS \"EMPRESA\""));
    q.Open();
    return q.FieldByName(QStringLiteral("EMPRESA"))->Value();
}

QString UsuarioAtual()
{
    TQuery q(QStringLiteral("Q_UsuarioAtual"));
    q.SQL.SetText(QStringLiteral("SELECT upper(session_user) AS \"USER\""));
    q.Open();
    return q.FieldByName(QStringLiteral("USER"))->AsString();
}

qint64 CodigoUsuarioAtual()
{
    TQuery q(QStringLiteral("Q_CodigoUsuarioAtual"));
    q.SQL.SetText(QStringLiteral(
        "SELECT r.oid::bigint AS \"CODIGO_USER\" FROM pg_catalog.pg_roles r WHERE r.rolname = session_user"));
    q.Open();
    return q.FieldByName(QStringLiteral("CODIGO_USER"))->AsLargeInt();
}

TDateTime DataHoraServidor()
{
    TQuery q(QStringLiteral("Q_DataHoraServidor"));
    q.SQL.SetText(QStringLiteral("SELECT date_trunc('second', clock_timestamp())::timestamp AS \"Data\""));
    q.Open();
    return q.FieldByName(QStringLiteral("Data"))->AsDateTime();
}

qint64 InstanteServidor()
{
    TQuery q(QStringLiteral("Q_InstanteServidor"));
    q.SQL.SetText(QStringLiteral("SELECT floor(extract(epoch FROM clock_timestamp()) * 1000)::bigint AS \"INSTANTE\""));
    q.Open();
    return q.FieldByName(QStringLiteral("INSTANTE"))->AsLargeInt();
}

QString LeParametrosSessao()
{
    TQuery q(QStringLiteral("Q_LeParametrosSessao"));
    q.SQL.Assign(QStringList{
        QStringLiteral("WITH lidos AS ("),
        QStringLiteral("  DELETE FROM erp.erp_session WHERE name LIKE '*BDE*%'"),
        QStringLiteral("  RETURNING name, n_value, c_value)"),
        QStringLiteral("SELECT name, c_value FROM lidos ORDER BY n_value"),
    });
    q.Open();
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        QString nome = q.FieldByName(QStringLiteral("NAME"))->AsString();
        nome.remove(QStringLiteral("*BDE*"));
        linhas.append(nome + QLatin1Char('=') + q.FieldByName(QStringLiteral("C_VALUE"))->AsString());
    }
    return linhas.join(QLatin1Char('\n'));
}

int IdiomaAtivo() { return g_idioma; }

void DefineIdiomaAtivo(int idioma)
{
    g_idioma = (idioma == idEspanhol || idioma == idIngles) ? idioma : idPortugues;
    DefineIdiomaValores(g_idioma);
}
