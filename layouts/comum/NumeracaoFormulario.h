#pragma once
// The numbers of one print job of pre-printed invoice forms (outgoing, stand-alone and return
// invoices), drawn from the company's sequence where the forms are not controlled
// (config_erp.controla_formulario = 0). No lock is held while the job is shown or printed:
//
//   drawing      Sorteia runs a step under the sequence's lock, in a transaction of its own that
//                ends before anything is shown; the step re-reads what it numbers ("already
//                printed?") and draws with Proximo, which holds each number for this job
//   the job      laid out with those numbers, previewed, printed (no lock of the sequence)
//   written      the job reached the printer: the write-back runs and Confirma moves the
//                company's last number up to each number and ends its hold, in the caller's
//                transaction, under the lock again for those few statements
//   given back   anything else (cancelled, previewed only, body limit, error): Devolve (also on
//                destruction) gives every number not confirmed back; the next job draws it first
//
// A workstation that cannot get the lock within a few seconds is told so and the run ends with
// the silent abort; so does a run that meets a document another workstation is printing.
#include "TDatabase.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TRDprint;

namespace leiaute {

class NumeracaoFormulario {
public:
    NumeracaoFormulario() = default;
    ~NumeracaoFormulario();
    NumeracaoFormulario(const NumeracaoFormulario &) = delete;
    NumeracaoFormulario &operator=(const NumeracaoFormulario &) = delete;

    // Runs `passo` under the sequence's lock in a transaction of its own, committed at its end
    // (what it drew is held for this job). A refused or failed step holds nothing.
    void Sorteia(const std::function<void()> &passo);
    // Inside Sorteia: the company's next number for `documento` ("NS 1234", "DV 56"); with `reserva`
    // held for this job, otherwise only read (a form that prints it without recording it).
    // `saltaMilhao`: a number whose last six digits are zero (1000000) is skipped. `descricao`
    // names the document in the message when another workstation is printing it ("A nota 4521").
    double Proximo(qint64 empresa, const QString &documento, bool reserva, bool saltaMilhao, const QString &descricao);
    // Sorteia and Proximo of an outgoing invoice's form in one call to the server: under the lock,
    // the invoice `nota`'s state read again; printed already ('I'): its own number, `impressa` set
    // and nothing held; otherwise the company's next number held for this job for `documento`.
    // In a transaction of its own unless the caller has one; refused as Sorteia and Proximo are.
    // With `trabalho`, the job's transaction is started in it right after the drawing, in the same
    // round trip (nothing started when the drawing is refused or fails).
    double SorteiaNota(qint64 nota, qint64 empresa, const QString &documento, bool saltaMilhao, const QString &descricao,
                       bool &impressa, std::optional<TTransactionScope> *trabalho = nullptr);
    // The job reached the printer: the company's last number moves up to `numero` (never back)
    // and the number is no longer held; in the caller's transaction. Also for a number the job
    // did not draw (a typed one). With `grava`, the caller's transaction it opened is committed
    // with it (a refused attempt leaves it open, as before the attempt).
    void Confirma(qint64 empresa, double numero, TTransactionScope *grava = nullptr);
    // Every number held and not confirmed is given back, in a transaction of its own.
    void Devolve();
    // The numbers held and not confirmed yet.
    int Pendentes() const { return int(m_reservas.size()); }

    // The sequence's lock inside the caller's transaction (a refused lock is undone by the
    // statement's own savepoint); a workstation that waits more than a few seconds is told so
    // (the message `Ocupada`) and the silent abort follows.
    static void Trava();
    static QString Ocupada();

private:
    // A number drawn for this job: -1 (another workstation holds it) is told and ends the run;
    // `reserva`: it is held until confirmed or given back.
    void Guarda(qint64 empresa, qint64 numero, bool reserva, const QString &descricao);

    struct Reserva {
        qint64 empresa;
        qint64 numero;
    };
    std::vector<Reserva> m_reservas;
    bool m_sorteando = false;
};

// Thrown where an invoice's body passes the lines its form holds: the run stops (DesisteNoLimite).
struct LimiteExcedido {};

// A run the form's body limit stopped: its job dropped, what it wrote rolled back and its numbers
// given back; `restaura` puts back what the frame changed for the run; then the clerk is told
// "A nota possui mais itens que o permitido!".
void DesisteNoLimite(TRDprint &rd, TTransactionScope &transacao, NumeracaoFormulario &numeracao,
                     const std::function<void()> &restaura = {});

}  // namespace leiaute
