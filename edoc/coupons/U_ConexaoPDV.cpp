#include "U_ConexaoPDV.h"

#include "ConexaoConfigurada.h"
#include "TDatabase.h"
#include "U_DataModule_Library.h"

#include <QSettings>
#include <QSqlDatabase>

namespace edoc {

TConexaoPDV::TConexaoPDV() : m_dbx(std::make_unique<TDatabase>(QLatin1String(kNome)))
{
    DBXConnection = m_dbx.get();
    DBXConnection->LoginPrompt = false;
    DBXConnection->AfterConnect = &TDataModule_Library::Database1AfterConnect;
}

TConexaoPDV::~TConexaoPDV() { m_dbx->Close(); }

void TConexaoPDV::Conecta()
{
    if (DBXConnection->Connected())
        return;
    // Group "ConexaoPDV" of the billing library's settings, which may also name the company.
    TDatabase::TParametrosConexao c =
        erp::db::ParametrosConexaoConfigurada(QStringLiteral("ModFaturamento"), QStringLiteral("ConexaoPDV"));
    c.empresa = QSettings(QStringLiteral("Brumalis"), QStringLiteral("ModFaturamento"))
                    .value(QStringLiteral("ConexaoPDV/empresa"), c.empresa)
                    .toString();
    erp::db::AbreConexaoConfigurada(*DBXConnection, c);
}

}  // namespace edoc
