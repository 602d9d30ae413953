#pragma once
// The server's clock as an instant, for comparisons with the workstation's clock.
#include <QtGlobal>

// The server's clock (time-zone aware), read at the moment the statement runs: milliseconds
// since the epoch, comparable with the workstation's clock whatever time zone either of them is
// set to. Runs on "Data_Base" and raises its errors.
qint64 InstanteServidor();
