#pragma once
// A second connection set up in the workstation's settings (organisation "Brumalis"): the group
// names `servidor`, `porta`, `banco` and `usuario`; what it leaves out comes from the host's
// connection "Data_Base". A group that names its own user has its own password, kept in the file
// "<aplicacao>-<grupo>.senha" beside the settings file, which only its owner may read (one an older
// version left in the settings as `senha` moves there when first read).
#include "TDatabase.h"

#include <QString>

namespace erp::db {

TDatabase::TParametrosConexao ParametrosConexaoConfigurada(const QString &aplicacao, const QString &grupo);

// Opens `database` with `c` (its company only when `c.empresa` is set); the password stays in the
// parameters for the connect only.
void AbreConexaoConfigurada(TDatabase &database, const TDatabase::TParametrosConexao &c);

}  // namespace erp::db
