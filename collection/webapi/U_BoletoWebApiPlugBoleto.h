#pragma once
// The boleto area's web-API road served by the PlugBoleto client: a title of a "PM"/"PA" account
// is read with its boleto data row, included as a boleto, and its integration id and PDF are kept
// on the title.
#include "U_BoletoWebApi.h"
#include "U_PlugBoletoBoletos.h"

#include <functional>

namespace plugboleto {

// The boleto data row of an open title (DATA_BAIXA null) for a value option (0 the title's value,
// 1 its open value, 2 its updated value at the base date, then also the due date) and base date
// (invalid: the server's current time); an empty row when the title is missing or settled.
TLinhaDados LeParametrosPlugBoleto(qint64 titulo, int opcaoValor = 0, const QDateTime &dataBase = {});

class TBoletoWebApiPlugBoleto : public erp::boleto::TBoletoWebApi {
public:
    using Fabrica = std::function<TClientePlugBoleto()>;
    // `fabrica` builds the client for each call (default: the configured HTTP client).
    explicit TBoletoWebApiPlugBoleto(Fabrica fabrica = {});
    // Draws the our-number when the title has none, includes the boleto, stores its id and then
    // fetches and stores its PDF. A title that already has an id is not sent again. Any refusal
    // or failure raises Exception with the service's text.
    void Registra(qint64 titulo) override;
    // The same with the value option and base date of the boleto data row; the fetched PDF is
    // stored with the justification.
    void RegistraComOpcoes(qint64 titulo, const erp::boleto::TOpcoesBoletoWebApi &opcoes) override;
    // The title's newest stored boleto; none stored: fetched from the service and stored.
    QByteArray Pdf(qint64 titulo) override;

private:
    Fabrica m_fabrica;
    TClientePlugBoleto Cliente() const;
};

// Installs TBoletoWebApiPlugBoleto as the boleto area's road (what ModFinanceiro does at load).
void InstalaBoletoWebApiPlugBoleto();

}  // namespace plugboleto
