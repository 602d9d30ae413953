#pragma once
// TGlobal_Library: the finance library's secondary database connection, DBXConnection, a session
// of its own beside the host's (for bookkeeping that must never join the caller's transaction),
// with the log-file writer and the company setter that go with it.
//
// Where the connection comes from: the settings of organisation "Brumalis", application
// "ModFinanceiro", group "ConexaoSecundaria":
//   servidor   server name or socket folder     porta  port
//   banco      database name                    usuario, senha  the login
// An entry left out is taken from the host's connection ("Data_Base": its handed-over
// parameters, else its own session settings); without "usuario" the host's login is used.
// The password (from the settings or the host's parameters) is put into the connection's
// parameters only for the connect and removed right after it, whether the connect succeeded or
// not; it is never logged or shown.
//
// After every connect (DBXConnectionAfterConnect): the application role (SET ROLE erp_user:
// membership is the right, no secret travels), the national-language settings and the session
// company from the parameter "DEFAULT COMPANY" (0 when missing or not a number; the host's
// DEFAULT COMPANY is copied when the connection is built).
//
// SQLconectionThreads, the second connection kept for an offline point-of-sale use, is never
// connected by this library.
//
// One instance at a time, created by the routine that needs the connection and destroyed before
// it returns: the session closes with it.
#include <QObject>
#include <QString>

#include <memory>

class TDatabase;

class TGlobal_Library : public QObject {
    Q_OBJECT
public:
    explicit TGlobal_Library(QObject *owner = nullptr);
    ~TGlobal_Library() override;

    TDatabase *DBXConnection;        // DatabaseName "Global_Library_DBXConnection"
    TDatabase *SQLconectionThreads;  // DatabaseName "Global_Library_SQLconectionThreads"

    // Folder of SaveLog: the program's folder + "LogPDV" unless set.
    QString PastaLog;

    void FormCreate();
    // Connects DBXConnection from the settings when it is not connected (see the top).
    void Conecta();
    static void DBXConnectionAfterConnect(TDatabase *database);

    // Appends a line to <PastaLog>/<nome><yymmdd>.txt ("Notificacoes_<yymmdd>.txt" without a
    // name), creating the folder and the file: a message holding "INICIO" as it is, one holding
    // "FIM" as it is followed by an empty line, any other as "dd/mm/yyyy hh:mm:ss - " + message.
    // Nothing is written when the folder cannot be created.
    void SaveLog(const QString &mensagem, const QString &nome = {});
    // The session company of DBXConnection.
    void SetEmpresa(int empresa);
    // The database user of DBXConnection, upper case.
    QString UsuarioConexaoSecundaria();
    // The next value of the sequence `nome` (trimmed) on DBXConnection; a name that is no
    // sequence raises Exception "Sequence <nome> não existe!", other failures pass on.
    qint64 ProximoValorSequencia(const QString &nome);

private:
    std::unique_ptr<TDatabase> m_dbx, m_threads;
    bool FePDVOFFLine = false;
};
