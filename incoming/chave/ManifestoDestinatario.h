#pragma once
// The recipient's manifestation of an access key sent to the tax authority through the company's
// electronic-document service: the one request that sends an event (used by the list's
// manifestation dialog and by the closing of an invoice), what its answer means, and the sending
// of the confirmations the closing of an incoming invoice recorded (erp_nfe.historico_manifesto,
// situation "P"): after the closing has committed, so that the tax authority never hears of a
// closing that was rolled back. A confirmation the service could not be asked of, or whose answer
// is not understood, stays pending with what happened stored, and goes with the first closing of
// an invoice of the company after MinutosNovaTentativaManifesto minutes (the request may have
// reached the tax authority with its answer lost: it is not resent by every closing that comes);
// one the tax authority refused is kept as refused ("R", its answer stored) and the next closing
// of its invoice records a new one.
#include <QString>
#include <QStringList>

class TDatabase;
namespace edoc { class TClienteEDoc; }

namespace notaentrada {

// How long a pending confirmation whose send failed waits for its next try.
constexpr int MinutosNovaTentativaManifesto = 15;

// POST "<tipo>/manifesta" (tipo "NFE" or "CTE") of one key with the event's code and justification;
// the service's answer. A transport failure raises its text.
QString EnviaEventoManifesto(const edoc::TClienteEDoc &cliente, const QString &tipo, const QString &chave,
                             const QString &evento, const QString &justificativa);

enum class RetornoManifesto {
    Registrado,   // "AUTORIZADA" + delimiter (or "AUTORIZADA,"): the event is registered
    Duplicidade,  // "Duplicidade de evento": the same event was registered before
    Recusado,     // "REJEITADA" or "EXCEPTION": refused
    Indefinido,   // anything else: not understood
};
RetornoManifesto ClassificaRetornoManifesto(const QString &retorno, const QString &delimitador);

// Sends the pending confirmations of the invoice's company (its own and any left over from earlier
// closings); answers one warning per confirmation not registered, left pending or refused (empty
// when every one was registered or none was pending). Nothing is sent while a transaction
// is open on `database`.
QStringList EnviaManifestosPendentes(TDatabase *database, qint64 nota);

}  // namespace notaentrada
