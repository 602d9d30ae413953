#include "U_ERP_Roles.h"

#include "TField.h"
#include "TQuery.h"

bool UsuarioTemRole(const QString &role, const QString &usuario)
{
    TQuery q(QStringLiteral("Q_UsuarioTemRole"));
    q.SQL.SetText(QStringLiteral(
        "SELECT count(*) AS \"N\" FROM pg_auth_members m"
        " JOIN pg_roles r ON r.oid = m.roleid JOIN pg_roles u ON u.oid = m.member"
        " WHERE r.rolname = lower(:ROLE) AND u.rolname = lower(:USUARIO)"));
    q.ParamByName(QStringLiteral("ROLE"))->SetAsString(role.trimmed());
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario.trimmed());
    q.Open();
    return q.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
}

bool UsuarioPossuiRole(const QString &role)
{
    TQuery q(QStringLiteral("Q_UsuarioPossuiRole"));
    q.SQL.SetText(QStringLiteral(
        "SELECT count(*) AS \"N\" FROM pg_auth_members m"
        " JOIN pg_roles r ON r.oid = m.roleid JOIN pg_roles u ON u.oid = m.member"
        " WHERE r.rolname = lower(:ROLE) AND u.rolname = session_user"));
    q.ParamByName(QStringLiteral("ROLE"))->SetAsString(role.trimmed());
    q.Open();
    return q.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
}
