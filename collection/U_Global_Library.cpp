#include "U_Global_Library.h"

#include "ArquivoSegredo.h"
#include "Exceptions.h"
#include "Strings.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_ERP_FragmentoSQL_p.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QTextStream>

namespace {

int CompanhiaDe(const TDatabase *database)
{
    bool ok = false;
    const int empresa = database->Params.Values(QStringLiteral("DEFAULT COMPANY")).trimmed().toInt(&ok);
    return ok ? empresa : 0;
}

}  // namespace

TGlobal_Library::TGlobal_Library(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("Global_Library"));
    m_dbx = std::make_unique<TDatabase>(QStringLiteral("Global_Library_DBXConnection"));
    m_threads = std::make_unique<TDatabase>(QStringLiteral("Global_Library_SQLconectionThreads"));
    DBXConnection = m_dbx.get();
    SQLconectionThreads = m_threads.get();
    DBXConnection->LoginPrompt = false;
    SQLconectionThreads->LoginPrompt = false;
    DBXConnection->AfterConnect = &TGlobal_Library::DBXConnectionAfterConnect;
    PastaLog = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("LogPDV"));
    FormCreate();
}

TGlobal_Library::~TGlobal_Library()
{
    m_threads->Close();
    m_dbx->Close();
}

void TGlobal_Library::FormCreate() { SQLconectionThreads->Close(); }

void TGlobal_Library::Conecta()
{
    if (DBXConnection->Connected())
        return;
    QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ModFinanceiro"));
    s.beginGroup(QStringLiteral("ConexaoSecundaria"));

    // The host's connection supplies what the settings leave out.
    QString servidor, porta, banco, usuario, empresa;
    bool usaSenhaDoHost = false;
    if (TDatabase *host = TDatabase::FindDatabase(QStringLiteral("Data_Base"))) {
        const TDatabase::TParametrosConexao c = host->ParametrosConexao();
        servidor = c.servidor;
        porta = c.porta;
        banco = c.banco;
        usuario = c.usuario;
        empresa = c.empresa;
        usaSenhaDoHost = true;
    }
    if (s.contains(QStringLiteral("usuario"))) {
        usuario = s.value(QStringLiteral("usuario")).toString();
        usaSenhaDoHost = false;
    }
    servidor = s.value(QStringLiteral("servidor"), servidor).toString();
    porta = s.value(QStringLiteral("porta"), porta).toString();
    banco = s.value(QStringLiteral("banco"), banco).toString();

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
        ~Esquece() { p.SetValues(QStringLiteral("PASSWORD"), QString()); }
    } esquece{p};
    if (usaSenhaDoHost) {
        if (TDatabase *host = TDatabase::FindDatabase(QStringLiteral("Data_Base")))
            p.SetValues(QStringLiteral("PASSWORD"), host->Params.Values(QStringLiteral("PASSWORD")));
    } else {
        // The password is kept in a file only its owner may read; one an older version left in
        // the settings moves there on this first read.
        const rtl::NomeSegredo nome{QStringLiteral("a senha da conexão secundária"),
                                    QStringLiteral("da senha da conexão secundária")};
        p.SetValues(QStringLiteral("PASSWORD"),
                    rtl::LeSegredo(s, QStringLiteral("senha"),
                                   rtl::ArquivoSegredo(s, QStringLiteral("ModFinanceiro-ConexaoSecundaria.senha")), nome));
    }
    DBXConnection->Open();
}

void TGlobal_Library::DBXConnectionAfterConnect(TDatabase *database)
{
    TQuery q(QStringLiteral("Q_AfterConnect"));
    q.SetDatabaseName(database->DatabaseName());
    q.SQL.SetText(QStringLiteral("SET ROLE erp_user"));
    q.ExecSQL();
    q.SQL.SetText(QStringLiteral("SELECT erp.set_nls_parameters()"));
    q.ExecSQL();
    q.SQL.SetText(QStringLiteral("SELECT erp.pkg_erp__set_empresa(:EMPRESA)"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(CompanhiaDe(database));
    q.ExecSQL();
}

void TGlobal_Library::SaveLog(const QString &mensagem, const QString &nome)
{
    if (!QDir().mkpath(PastaLog))
        return;
    const QDateTime agora = QDateTime::currentDateTime();
    const QString dia = agora.toString(QStringLiteral("yyMMdd"));
    const QString arquivo = nome.isEmpty() ? QStringLiteral("Notificacoes_%1.txt").arg(dia) : nome + dia + QStringLiteral(".txt");
    QFile f(QDir(PastaLog).filePath(arquivo));
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&f);
    if (mensagem.contains(QLatin1String("INICIO")))
        out << mensagem << '\n';
    else if (mensagem.contains(QLatin1String("FIM")))
        out << mensagem << "\n\n";
    else
        out << agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << " - " << mensagem << '\n';
}

void TGlobal_Library::SetEmpresa(int empresa)
{
    Conecta();
    TQuery q(QStringLiteral("Q_SetEmpresa"));
    q.SetDatabaseName(DBXConnection->DatabaseName());
    q.SQL.SetText(QStringLiteral("SELECT erp.pkg_erp__set_empresa(:EMPRESA)"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    q.ExecSQL();
}

QString TGlobal_Library::UsuarioConexaoSecundaria()
{
    Conecta();
    return DBXConnection->UserName();
}

qint64 TGlobal_Library::ProximoValorSequencia(const QString &nome)
{
    const QString sequencia = Trim(nome);
    const QString naoExiste = QStringLiteral("Sequence %1 não existe!").arg(sequencia);
    if (!erp::sql::IsQualifiedIdentifier(sequencia, 2))
        throw Exception(naoExiste);
    Conecta();
    TQuery q(QStringLiteral("Q_ProximoValorSequencia"));
    q.SetDatabaseName(DBXConnection->DatabaseName());
    q.SQL.SetText(QStringLiteral("SELECT nextval(:SEQUENCIA) AS \"SEQUENCIAL\""));
    q.ParamByName(QStringLiteral("SEQUENCIA"))->SetAsString(sequencia);
    try {
        q.Open();
    } catch (const EDatabaseError &e) {
        static const QStringList naoESequencia{QStringLiteral("42P01"), QStringLiteral("3F000"),
                                               QStringLiteral("42809"), QStringLiteral("42602")};
        if (naoESequencia.contains(e.SqlState()))
            throw Exception(naoExiste);
        throw;
    }
    return q.FieldByName(QStringLiteral("SEQUENCIAL"))->AsLargeInt();
}
