#pragma once
// Boletos from the document console. Once the NF-e of billed invoices are authorised, their
// receivable titles become boletos by one of two roads, chosen by the remittance type of the
// account the titles are collected through:
//   - "BM" (or empty): the boleto generation of the boleto area makes, stores and e-mails them;
//   - "PM" / "PA": the boleto web API registers each title and returns the PDFs, printed as one.
// Any other remittance type makes no boleto.
//
// Key lists of erp.clausula_in: 7 the authorised invoices (id_nota_fiscal), 9 the outgoing
// invoices whose boletos are wanted (sequencial_nota_saida), 10 the titles of the invoice of the
// NF-e tab, 13 the load lists of the load-list tab. Each road clears what it filled.
#include "U_GeracaoBoleto.h"

#include <QList>
#include <QString>

class TF_eDoc;
class TQuery;

namespace edoc {

class TBoletosConsole {
public:
    explicit TBoletosConsole(TF_eDoc &console) : m_console(console) {}

    // The send roads, after the batch: reopens the selection and runs the road of the titles'
    // remittance type ("BM" with opReenviar when the selection's current invoice already has a
    // boleto's typeable line, opEnviar otherwise).
    void gerenciaBoletos(TQuery *selecao);

    // The "BM" road over the authorised invoices of the selection whose collection species is not
    // a trade bill ("CA"). Every error is written to the log in red and goes no further; a title
    // that gets no boleto is reported and the others still get theirs.
    void gerarBoletosManual(TQuery *selecao, erp::boleto::TOperacaoBoleto operacao);

    // The receivable titles of the invoices in key list 7 grouped by collection species,
    // effective account and Supplier authorisation: a group with a Supplier authorisation passes,
    // the others must have the account homologated for the species (the warning is shown). False
    // at the first group that fails, and when there is no title.
    bool verificaHomologacaoBoletos();

    // The remittance type of the effective account of the first title of the active tab's
    // invoices; "BM" when empty or when there is no title.
    QString retornaTipoRemessa();

    // The web-API road: every open boleto title of the active tab's invoices is registered (its
    // bank number drawn when it has none); a refused title is reported in red and the next one
    // follows; then the PDFs of the registered titles are printed as one file. Errors outside a
    // single title reach the caller.
    void gerarBoletosPlugBoleto();

private:
    // Fills key list 9 (load-list tab: invoices of the listed load lists and of their child
    // load lists) or 10 (NF-e tab: the titles of the current invoice) and answers the open titles
    // of collection species "CO" in invoice and title order.
    QList<qint64> titulosDaAba();
    TF_eDoc &m_console;
};

}  // namespace edoc
