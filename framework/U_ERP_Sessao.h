#pragma once
// Facts of the database session that the library shares with the host: the session company, the
// database user, the server's clock, and the interface language chosen by the host. Each
// database routine runs one statement of its own on "Data_Base" and raises its errors.
#include "DateTime.h"

#include <QString>
#include <QVariant>

// The session company (erp.pkg_erp__get_empresa): an integer, or Null before any was set.
QVariant EmpresaAtual();
// The login of the session, upper-case as Oracle reports it. The login, not the role enabled
// with SET ROLE (session_user, not current_user).
QString UsuarioAtual();
// The numeric id of that login.
qint64 CodigoUsuarioAtual();
// The server's date and time to the second, in the server's time zone: the wall clock when the
// statement runs, not the start of the open transaction.
TDateTime DataHoraServidor();

// The connection parameters that the host left for this library in erp.erp_session (rows named
// "*BDE*<NAME>"), as "NAME=value" lines in the rows' n_value order, every "*BDE*" removed from
// the names. Reading deletes every such row of the session, in the same statement, so the rows
// (which hold the password) live no longer than the hand-over. The rows belong to the session:
// another session neither reads nor deletes them. Runs on "Data_Base".
QString LeParametrosSessao();

// Interface language of the base forms, as the host chose it (connection parameter LANGUAGE).
enum TIdioma { idPortugues = 1, idEspanhol = 2, idIngles = 3 };
// The active language; 1 (Portuguese) until one is chosen.
int IdiomaAtivo();
// Makes `idioma` the active language; any number other than 1, 2 or 3 chooses Portuguese.
void DefineIdiomaAtivo(int idioma);
