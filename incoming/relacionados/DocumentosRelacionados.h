#pragma once
// The documents an incoming invoice relates to (erp_mat.nota_entrada_documentos) as rules: the
// invoice or outgoing invoice a typed number names, a document related twice, the value still to
// apportion by hand and the apportionment that would exceed the invoice.
#include "Currency.h"

#include <QString>
#include <QVariant>

namespace notaentrada {

// The key of the document named, or -1 with the reason it cannot be used.
struct NotaResolvida {
    qint64 chave = -1;
    QString recusa;
};
// Incoming invoices of customers and suppliers with the number, series and species (each only
// when given) of the partner's CNPJ (any when empty).
NotaResolvida ResolveNotaEntrada(qint64 nota, const QString &numero, const QString &serie, const QString &especie,
                                 const QString &cnpj);
// Outgoing invoices with the number and, when given, the load list, series and species.
NotaResolvida ResolveNotaSaida(const QString &numero, const QVariant &romaneio, const QString &serie, const QString &especie);
// The invoice already relates the incoming (`entrada`) or outgoing invoice `chave`.
bool DocumentoJaRelacionado(qint64 nota, bool entrada, qint64 chave);
// The invoice's stored total less what its stored rows apportion; 0 when that is not above 0.
Currency ValorPendenteRelacionados(qint64 nota);
// The refusal when this row's value with the other stored rows' exceeds the invoice total.
QString ValidaValorRateio(qint64 nota, const QVariant &linha, Currency valor, Currency totalNota);

}  // namespace notaentrada
