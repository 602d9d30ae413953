#pragma once
// The outbox of stock-reclassification messages: a document's closing writes a pending row in its
// own transaction (table with ID_ENVIO, the document's key column, OPERACAO, SITUACAO 'P'/'E',
// TENTATIVAS, ULTIMO_ERRO, DATA_ENVIO) and the rows are posted after the commit. A sent row is
// marked 'E'; a failed one keeps its error and attempt count for the next try.
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;

namespace integracao {

struct OutboxReclassificacao {
    QString tabela;           // e.g. "erp_ven.envio_webhook_faturamento" (a name fixed by the caller's code)
    QString colunaDocumento;  // the document's key column, e.g. "sequencial_romaneio"
};

// Posts the pending rows of `outbox` (all, or those of `documento` when it is not 0) one at a time,
// each locked while posted so that two screens never send it twice. Answers the errors
// ("Erro ao comunicar com o WebHooks " + line break + text), one per row that failed.
// `posta` sends one message (document key, operation) and answers "OK" or the failure's text.
QStringList EnviaReclassificacoesPendentes(TDatabase *database, const OutboxReclassificacao &outbox, qint64 documento,
                                           const std::function<QString(qint64, const QString &)> &posta);

}  // namespace integracao
