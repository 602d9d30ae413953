#pragma once
// The web-API road of a boleto: accounts whose remittance type is "PM" or "PA" have their
// boletos registered, fetched and printed through the outside boleto registration API instead
// of being generated here. That client is not part of this build: the installed road answers
// every call with EBoletoWebApiIndisponivel, and a client can be installed in its place.
#include "Exceptions.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace erp::boleto {

class EBoletoWebApiIndisponivel : public Exception {
public:
    EBoletoWebApiIndisponivel();
};

// True for the remittance types that take the web-API road.
bool UsaBoletoWebApi(const QString &tipoRemessa);

// What the boleto is issued for: the value option (0 the title's value, 1 its open value, 2 its
// updated value at the base date, which is then the due date), the base date (invalid: the
// server's current time) and the justification stored with the fetched PDF.
struct TOpcoesBoletoWebApi {
    int OpcaoValor = 0;
    QDateTime DataBase;
    QString Justificativa;
};

class TBoletoWebApi {
public:
    virtual ~TBoletoWebApi() = default;
    // Registers the title's boleto with the API (or updates it); raises on failure.
    virtual void Registra(qint64 titulo) = 0;
    // The same for a value option, base date and justification; a road that has no use for
    // them registers as above.
    virtual void RegistraComOpcoes(qint64 titulo, const TOpcoesBoletoWebApi &) { Registra(titulo); }
    // The PDF of the title's registered boleto.
    virtual QByteArray Pdf(qint64 titulo) = 0;
};

// The installed road (the unavailable one unless a client was installed).
TBoletoWebApi &BoletoWebApi();
// Installs `api` (not owned); nullptr puts the unavailable road back.
void DefineBoletoWebApi(TBoletoWebApi *api);

}  // namespace erp::boleto
