#pragma once
// Rights inside the system that are database roles (ERP_ADMIN: locking a company's general
// collection parameters, undoing a homologation). Only a direct grant of the role to the user
// counts: a user who holds it through another role does not.

#include <QString>

// True when `role` is granted directly to the database user `usuario` (names compared as the
// server keeps them, lower case), read on "Data_Base".
bool UsuarioTemRole(const QString &role, const QString &usuario);
// The same for the session user of "Data_Base".
bool UsuarioPossuiRole(const QString &role);
