#pragma once
// The outer shell of both libraries: start-up, the hand-over of the host's connection (DBSync)
// and LibExit. The exported functions of ModFaturamento and ModFinanceiro call these; they run on
// the host's user-interface thread, after the host created its QApplication.
//
// Lifecycle: loaded → started (lasting objects exist) → connected (DBSync done) → LibExit
// (lasting objects gone) → unloaded. Start-up runs on the host's first call rather than inside
// dlopen: C++ gives no order between the library's own static initialisation and a load-time
// hook, and the host calls DBSync before any other export.

// Creates the lasting objects, each owned by the application object, in this order:
// F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report, F_Erro, then
// DataModule_Library. Does nothing when they exist. Nothing else happens: no database access,
// no handler installed. Short dates are "dd/mm/yyyy" throughout the run-time library.
void CreateGlobalForms();

// DBSync(ignored, handle, ignored): `connectionHandle` is the address of the host's open
// QSqlDatabase. Starts the library if needed, installs the error window as the handler of
// unhandled exceptions and the text printer's dialogs (U_DialogosImpressao.h), hands the
// connection over (TDataModule_Library::SincronizaConexao) and puts the base forms' texts in
// the host's language. A null handle raises EDatabaseError; database errors reach the host.
//
// The shell is one shared library for every library the host loads (the lasting objects, the
// data module and its "Data_Base" exist once a process): `biblioteca` names the library that
// takes the connection (its LibExit passes the same key); a program that drives the shell itself
// leaves it null.
void LibraryDBSync(void *connectionHandle, const void *biblioteca = nullptr);

// LibExit: once no library that took the connection is left, frees F_PesquisaGlobal,
// F_PesquisaGlobal2, F_PesquisaGlobal5, F_Erro and the data module, in this order, each instance
// variable cleared before its object is freed, so no variable ever refers to a freed object;
// F_PesquisaGlobal5Report is left to the application object. While another library still works
// on them nothing is freed. Calling it again does nothing.
void LibraryExit(const void *biblioteca = nullptr);

// When the library is unmapped (or the process ends): LibExit if the host did not call it, then
// frees what the application object owns (screens left open), since their code is about to go.
// Runs by itself.
void LibraryUnload();
