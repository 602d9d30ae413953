#pragma once
// TReclassificacao: posts a stock reclassification (one product consumed and booked again as
// another) as one JSON message to the webhook integration API "BrumalisWebhooks", resource
// "Reclassificacao", through the integration connection (Webhooks_API_Conn.h).
//
// Message: {"documento":"Reclassificacao","operacao":<insert|update|delete>,"id_integracao":<id>,
//           "dados":{<head columns>...,"itens":[{<item columns>}...]}}
// Values by column type: numbers as JSON numbers (a null integer or floating column 0, a null
// exact decimal null), texts as strings ("" for null), date-times "yyyy-mm-dd hh:nn:ss" (null).
//
// Document types: "FAT" (a billed load list). The types "OP" and "EP" (production orders) and
// "NF" (incoming invoices of reclassified products) read tables of production planning, product
// reception and deboning that this database does not hold yet: they find no document, and so
// send nothing and return "OK".
#include "IntegracaoComum.h"

#include <QString>

class TDataSet;

class TReclassificacao {
public:
    // "OK" when the message was accepted or there was nothing to send, else the failure's text.
    // Failures creating the connection or testing the resource propagate.
    QString Post_Reclassificacao(const QString &AId_Reclassificacao, const QString &AOperacao,
                                 const QString &ATipoReclassificacao, const QString &AJsonRetorno);

    // The current row of `dados` as a JSON object (the column names in lower case).
    static integracao::JsonObjeto LinhaJson(TDataSet &dados);

    static const QString NomeApi;      // "BrumalisWebhooks"
    static const QString NomeRecurso;  // "Reclassificacao"
};
