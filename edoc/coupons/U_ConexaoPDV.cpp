/*
 * Holds one named database session and opens it on demand. The constructor prepares it without
 * connecting; Conecta then builds the parameters, starting from the host's values and letting the
 * settings replace them, and opens it. A call while connected does nothing, so callers may repeat
 * it before each use. The destructor closes the session.
 */
#include "U_ConexaoPDV.h"

#include "ArquivoSegredo.h"
#include "TDatabase.h"
#include "U_DataModule_Library.h"

#include <QSettings>
#include <QSqlDatabase>

namespace edoc {

TConexaoPDV::TConexaoPDV() : m_dbx(std::make_unique<TDatabase>(QLatin1String(kNome)))
{
    // The public pointer only refers to the object that m_dbx owns: it must not be deleted by
    // users and is invalid once the holder is gone.
    DBXConnection = m_dbx.get();
    DBXConnection->LoginPrompt = false;
    DBXConnection->AfterConnect = &TDataModule_Library::Database1AfterConnect;
}

TConexaoPDV::~TConexaoPDV() { m_dbx->Close(); }

void TConexaoPDV::Conecta()
{
    if (DBXConnection->Connected())
        return;
    QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ModFaturamento"));
    s.beginGroup(QStringLiteral("ConexaoPDV"));

    // The host's connection supplies what the settings leave out.
    QString servidor, porta, banco, usuario, senha, empresa;
    if (TDatabase *host = TDatabase::FindDatabase(QStringLiteral("Data_Base"))) {
        const TDatabase::TParametrosConexao c = host->ParametrosConexao();
        servidor = c.servidor;
        porta = c.porta;
        banco = c.banco;
        usuario = c.usuario;
        senha = c.senha;
        empresa = c.empresa;
    }
    // User and password change together, so a configured user is not combined with the host's
    // password.
    if (s.contains(QStringLiteral("usuario"))) {
        usuario = s.value(QStringLiteral("usuario")).toString();
        // Kept in a file only its owner may read; one an older version left in the settings moves
        // there on this first read.
        senha = rtl::LeSegredo(s, QStringLiteral("senha"),
                               rtl::ArquivoSegredo(s, QStringLiteral("ModFaturamento-ConexaoPDV.senha")),
                               {QStringLiteral("a senha da conexão do PDV"), QStringLiteral("da senha da conexão do PDV")});
    }
    // The host's value is used only when the entry is missing; an entry that is present but empty
    // replaces it with an empty text.
    servidor = s.value(QStringLiteral("servidor"), servidor).toString();
    porta = s.value(QStringLiteral("porta"), porta).toString();
    banco = s.value(QStringLiteral("banco"), banco).toString();
    empresa = s.value(QStringLiteral("empresa"), empresa).toString();

    TStringList &p = DBXConnection->Params;
    p.Clear();
    p.SetValues(QStringLiteral("SERVER NAME"), banco);
    if (!servidor.isEmpty())
        p.SetValues(QStringLiteral("HOST"), servidor);
    if (!porta.isEmpty())
        p.SetValues(QStringLiteral("PORT"), porta);
    p.SetValues(QStringLiteral("USER NAME"), usuario.toLower());
    if (!empresa.isEmpty())
        p.SetValues(QStringLiteral("DEFAULT COMPANY"), empresa);
    // The password lives in the parameters for the connect only.
    struct Esquece {
        TStringList &p;
        // The guard exists before the password is set, so an exception from Open clears it too.
        ~Esquece() { p.SetValues(QStringLiteral("PASSWORD"), QString()); }
    } esquece{p};
    p.SetValues(QStringLiteral("PASSWORD"), senha);
    DBXConnection->Open();
}

}  // namespace edoc
