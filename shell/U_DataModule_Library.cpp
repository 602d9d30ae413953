#include "U_DataModule_Library.h"

#include "TDatabase.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"

#include <QSqlDatabase>

TDataModule_Library *DataModule_Library = nullptr;

namespace {

// A parameter read as a whole number; `padrao` when missing or not a number.
int ParametroInteiro(const TStringList &parametros, const QString &nome, int padrao)
{
    bool ok = false;
    const int valor = parametros.Values(nome).trimmed().toInt(&ok);
    return ok ? valor : padrao;
}

}  // namespace

TsiLangDispatcher::TsiLangDispatcher(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
}

int TsiLangDispatcher::ActiveLanguage() const { return IdiomaAtivo(); }

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    DefineIdiomaAtivo(language);
    emit ActiveLanguageChanged(IdiomaAtivo());
}

TDataModule_Library::TDataModule_Library(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1 = new TDatabase(QStringLiteral("Data_Base"));
    Database1->LoginPrompt = false;
    Database1->Params.SetValues(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    Database1->AfterConnect = &TDataModule_Library::Database1AfterConnect;
    siLangDispatcher_Main = new TsiLangDispatcher(this);
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    delete Database1;  // detaches; the host's connection stays open
    if (DataModule_Library == this)
        DataModule_Library = nullptr;
}

void TDataModule_Library::DataModuleCreate()
{
    // The grid texts are Qt's own; the original's grid localizer file has no use here.
}

void TDataModule_Library::SincronizaConexao(const QSqlDatabase &host)
{
    Database1->Close();
    Database1->Attach(host);
    const QString parametros = LeParametrosSessao();
    Database1->Detach();
    Database1->Params.SetText(parametros);
    Database1->Attach(host);
    siLangDispatcher_Main->SetActiveLanguage(
        ParametroInteiro(Database1->Params, QStringLiteral("LANGUAGE"), idPortugues));
}

void TDataModule_Library::Database1AfterConnect(TDatabase *database)
{
    TQuery q(QStringLiteral("Q_AfterConnect"));
    q.SetDatabaseName(database->DatabaseName());
    q.SQL.SetText(QStringLiteral("SET ROLE erp_user"));
    q.ExecSQL();
    q.SQL.SetText(QStringLiteral("SELECT erp.set_nls_parameters()"));
    q.ExecSQL();
    q.SQL.SetText(QStringLiteral("SELECT erp.pkg_erp__set_empresa(:EMPRESA)"));
    q.ParamByName(QStringLiteral("EMPRESA"))
        ->SetAsInteger(ParametroInteiro(database->Params, QStringLiteral("DEFAULT COMPANY"), 1));
    q.ExecSQL();
}
