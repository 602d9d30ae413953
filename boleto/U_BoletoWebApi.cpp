#include "U_BoletoWebApi.h"

namespace erp::boleto {

EBoletoWebApiIndisponivel::EBoletoWebApiIndisponivel()
    : Exception(QStringLiteral("O registro de boletos pela API de boletos (contas de remessa \"PM\" ou \"PA\") "
                               "não está disponível nesta versão."))
{
}

bool UsaBoletoWebApi(const QString &tipoRemessa)
{
    const QString t = tipoRemessa.trimmed().toUpper();
    return t == QStringLiteral("PM") || t == QStringLiteral("PA");
}

namespace {
class Indisponivel : public TBoletoWebApi {
public:
    void Registra(qint64) override { throw EBoletoWebApiIndisponivel(); }
    QByteArray Pdf(qint64) override { throw EBoletoWebApiIndisponivel(); }
};
Indisponivel g_indisponivel;
TBoletoWebApi *g_api = &g_indisponivel;
}  // namespace

TBoletoWebApi &BoletoWebApi() { return *g_api; }
void DefineBoletoWebApi(TBoletoWebApi *api) { g_api = api ? api : &g_indisponivel; }

}  // namespace erp::boleto
