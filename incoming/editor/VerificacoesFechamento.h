#pragma once
// What closing and reopening an incoming invoice check and mark besides its own writes: a finished
// inventory dated after the entry, the physical reception of a weight-loss return that differs from
// the invoice, a document its issuer cancelled, and the return batches of its occurrence reports,
// marked finished in the same transaction as the closing or reopening.
#include <QString>

class TDatabase;

namespace notaentrada {

// The refusal when a finished inventory counts a product of the invoice's items in a warehouse of
// its company after the entry date (`acao` "Fechar" or "Reabrir"); empty when none, or for an
// invoice whose category updates stock at entry.
QString InventarioFechado(TDatabase *db, qint64 nota, const QString &acao);

// Whether the invoice returns goods of a weight-loss occurrence report without physical reception,
// under a weight-loss limit, and the reception's differences (after manual adjustment) reach 1.
bool DivergenciaQuebraPeso(TDatabase *db, qint64 nota);
QString MensagemDivergenciaQuebraPeso();

// The cancellation (event 110111) of the document of key `chave` that its issuer sent company
// `empresa` as a file of its own, as the XML import recorded it and the tax authority confirmed it (one
// only informed by the file does not count here): the event's time and protocol;
// `existe` false when none.
struct CancelamentoEmitente {
    bool existe = false;
    QString data, protocolo;
};
CancelamentoEmitente CancelamentoDoEmitente(TDatabase *db, qint64 empresa, const QString &chave);
// A cancellation of that key recorded from a file and not confirmed by the authority (the company
// asks no key query): the event's time and protocol as the file gives them; `existe` false when none.
CancelamentoEmitente CancelamentoInformadoDoEmitente(TDatabase *db, qint64 empresa, const QString &chave);
// What is said of an invoice whose key has such a cancellation, naming the event.
QString MensagemCancelamentoInformado(const QString &chave, const CancelamentoEmitente &cancelamento);
// Before a clerk closes the invoice: where its key has a cancellation only informed, says so and
// asks whether to close it all the same (no lock is held meanwhile). True when there is none or the
// clerk answered yes.
bool ConfirmaFechamentoCancelamentoInformado(TDatabase *db, qint64 nota);

// The lock of access key `chave` until the end of the current transaction: the one the XML import
// holds (for its session) while it writes and closes the invoice of the key, the closing takes
// before it checks the key's cancellation, and the recording of a cancellation takes before it
// writes it; so a cancellation is recorded before a closing starts or after it ended. Nothing for
// an empty key. (Advisory locks are re-entrant: the import's own closing passes its lock.)
void BloqueiaChaveAcesso(TDatabase *db, const QString &chave);

// Marks the return batches of the invoice's occurrence reports finished (the database's time and
// user); answers how many.
int FinalizaLotesDevolucao(TDatabase *db, qint64 nota);
// The reopening's counterpart: the same batches are open again (end time and user emptied);
// answers how many.
int ReabreLotesDevolucao(TDatabase *db, qint64 nota);

}  // namespace notaentrada
