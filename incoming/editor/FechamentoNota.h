#pragma once
// Closing and reopening of an incoming invoice. Closing turns the invoice into what the other
// areas read, in one transaction: the stock entries of its items, the quantities received on the
// items of its purchase orders, its rows of the entry book, the
// cost row of an invoice without cost distribution, the payable titles of an invoice without due
// dates of its own (the carrier's instalment rules of a freight invoice, else one title at the
// company's minimum term), the situation "F" and the stock-reclassification message owed to the
// webhook API. Any failure rolls all of it back and is raised again with its text.
//
// Reopening takes back exactly what closing wrote (the titles it generated, the stock entries,
// the book rows, its cost row), returns the invoice to "A" and owes the reclassification message
// of the undoing; it refuses while one of the invoice's titles is paid or, under financial
// approval, already approved.
//
// The webhook is not posted inside the transaction: an outbox row
// (erp_mat.envio_webhook_nota_entrada) is written with the rest and EnviaWebhooksNotaEntrada
// posts it after the commit; a failed post keeps the row pending with its error.
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TDatabase;

namespace notaentrada {

// The writes of closing and reopening, in order; the test seam can fail any of them.
enum class EtapaFechamento { Inicio, LotesDevolucao, Estoque, OrdemCompra, LivroFiscal, Custo, TitulosPagar, Situacao, Reclassificacao, Commit };

// One instalment rule of a carrier: percentage of the amount and days after the entry date.
struct RegraParcela {
    int numero = 0;
    QString percentual;  // exact decimal text, as stored ("33.3300")
    int dias = 0;
};

// The carrier's instalment rules of a freight invoice, in their order: none unless the invoice's
// category is of freight, its supplier a carrier with rules and the installation closes freight
// through them. `criterio` receives the carrier's approval criterion of the instalments ('T' when
// unset).
QList<RegraParcela> RegrasParcelasFrete(TDatabase *database, qint64 nota, QString *criterio = nullptr);

struct Parcela {
    int numero = 0;
    QDate vencimento;
    Currency valor;
};

// The shares of `valor` by the rules' percentages in their order: every share but the last is
// the percentage of `valor` rounded to the cent (half away from zero); the last takes what is
// left, so the shares always add up to `valor`.
QList<Currency> DivideParcelas(Currency valor, const QStringList &percentuais);
// Takes the withheld amount once from the shares, from the first on (a share smaller than what
// is left to take goes to zero and the rest comes from the next), so that the result adds up to
// the sum of the shares minus `retido`.
QList<Currency> DescontaRetencao(QList<Currency> parcelas, Currency retido);

// The species of the payable titles an incoming invoice generates: the entry category's, else the
// company's default, whichever the user may use; refused ("Espécie de Título não permitida para o
// usuário! Verifique!") when neither.
QVariant EspecieTituloNota(TDatabase *database, qint64 empresa, const QVariant &especieCategoria);

// The cost of a freight invoice entered under the cost system (its entry date on or after
// "Data_Sistema_Custo_NE") spread over the goods invoices it carried, written again, never added;
// an invoice that no longer changes (closed, cancelled, denied, awaiting analysis) keeps its rows.
// Two sessions at once take turns on the invoice's row.
void GeraCustoNotaFrete(TDatabase *database, qint64 nota);

class TFechamentoNota {
public:
    explicit TFechamentoNota(TDatabase *database);

    // Test seam: called before each write; an exception thrown here fails the operation there.
    std::function<void(EtapaFechamento)> AntesDaEtapa;
    // An import closing without a user: a weight-loss return whose physical reception differs does
    // not refuse the closing but is recorded in EncontrouDivergencia.
    bool SemUsuario = false;
    bool EncontrouDivergencia = false;
    // The clerk was told of the key's cancellation only informed and chose to close all the same
    // (ConfirmaFechamentoCancelamentoInformado); without it such an invoice is not closed.
    bool CancelamentoInformadoConfirmado = false;

    // Closes the invoice (situation "A", "D" or "V"); raises the refusal or the failure. Open
    // divergences of the conference, warnings not settled, a weight-loss return whose physical
    // reception differs, or a finished inventory after the entry date refuse it. The return
    // batches of its occurrence reports are marked finished with the closing (also on reopening).
    void Fecha(qint64 nota);
    // Reopens a closed invoice; raises the refusal or the failure.
    void Reabre(qint64 nota);

    // The payables closing would generate for the invoice now (empty when it has due dates of
    // its own, or nothing is left to pay).
    QList<Parcela> ParcelasPropostas(qint64 nota) const;

private:
    void etapa(EtapaFechamento e) const;
    void recusaReabertura(qint64 nota) const;
    TDatabase *m_db;
};

// Posts the pending outbox rows (all, or those of one invoice) through the webhook client;
// answers the errors ("Erro ao comunicar com o WebHooks " + line break + text), one per row that
// failed. `posta` replaces the client in tests (answers "OK" or the failure's text).
QStringList EnviaWebhooksNotaEntrada(TDatabase *database, qint64 nota = 0,
                                     std::function<QString(qint64, const QString &)> posta = {});

}  // namespace notaentrada
