#pragma once
// The documents an incoming invoice relates to (erp_mat.nota_entrada_documentos) as rules: the
// invoice or outgoing invoice a typed number names, a document related twice, the value still to
// apportion by hand and the apportionment that would exceed the invoice.
#include "Currency.h"

#include <QDate>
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

// SQL conditions shared by the lookups and checks of outgoing invoices and load lists, with the
// parameter :FORNECEDOR (the invoice's supplier code): an outgoing invoice `s` (or a load list
// `r`) is the supplier's when a carrier of the supplier's entity carried it, or when it went (or
// holds an invoice that went) to a customer of that entity (a customer with no supplier of its
// entity: by the customer code equal to the supplier code).
QString CondicaoNotaSaidaDoFornecedor();
QString CondicaoRomaneioDoFornecedor();
// The load list `romaneio` belongs to the invoice's supplier `fornecedor` in the sense above.
bool RomaneioDoFornecedor(qint64 romaneio, const QVariant &fornecedor);

// Whether an outgoing invoice (`notaSaida`) or every invoice of a load list (`romaneio`) may be
// related: unless the invoice's category allows it, one already related by another incoming
// invoice (neither cancelled nor denied) is refused. Empty when it may.
QString RecusaRomaneioRelacionado(qint64 nota, const QVariant &categoria, const QVariant &notaSaida, const QVariant &romaneio);
// A row per outgoing invoice of the load list and of the load lists it is master of, neither
// cancelled nor denied and not yet related to the invoice, stored at once (in the caller's
// transaction) with the master load list of a cargo transshipment, else the invoice's own. The
// number of rows inserted.
int InsereNotasRomaneio(qint64 nota, qint64 romaneio);

// A producer invoice typed by hand, as the row holds it.
struct NotaProdutorDigitada {
    QVariant modelo, codigoEntidade, propriedade;
    QString especie, numero, serie, chave;
    QDate emissao;
};
// The first refusal of the typed producer invoice (empty message when none), whether it is an
// error (else information), whether the property is to be emptied, and the producer's entity.
struct VerificacaoNotaProdutor {
    QString mensagem;
    bool erro = false;
    bool limpaPropriedade = false;
    QVariant idEntidade;
};
VerificacaoNotaProdutor VerificaNotaProdutor(const NotaProdutorDigitada &n);
// The CPF or CNPJ (digits) a producer's electronic invoice is issued under for a property: the
// property's CNPJ, else the producer's document, else the entity's; and the state's code at the
// tax authority (0 unknown).
struct DocumentoProdutor {
    QString documento;
    int orgaoSefaz = 0;
};
DocumentoProdutor DocumentoDoProdutor(const QVariant &propriedade, const QVariant &idEntidade);

}  // namespace notaentrada
