#pragma once
// The tax authority's validation rules of an NF-e (model 55) that depend only on the document
// itself: the access key and its parts, the state registrations of issuer and recipient, the
// destination-state ICMS group of sales to non-payers, the payment means, the totals and their
// items, the CFOP against the operation's direction and destination, and the coherence of the
// final-consumer and recipient indicators. Rules that need the authority's registers (a
// registration unknown, a duplicate number) are not here.
//
// One definition serves the local document service (which refuses such a document with the
// rule's code and text instead of authorising it) and the tests' check of every text they write.
//
//     for (const edoc::regras::TRejeicao &r : edoc::regras::ConfereNFe(linhas))
//         qDebug() << r.codigo << r.motivo << r.detalhe;
#include <QList>
#include <QString>
#include <QStringList>

namespace edoc::regras {

struct TRejeicao {
    int codigo = 0;
    QString motivo;   // the authority's text, "Rejeição: ..."
    QString detalhe;  // where: the item, the field and the values compared
};

// The rules the text of one NF-e (its lines from INCLUIR to SALVAR, or only its field lines)
// breaks, in the order the authority checks them; empty when it breaks none. A text of another
// model (NFC-e) or layout version is not judged.
QList<TRejeicao> ConfereNFe(const QStringList &linhas);

// The check digits of a state registration by the SINTEGRA rule of its state (the registration's
// digits; punctuation is ignored, São Paulo's rural producers keep their leading "P"). False for
// an unknown state, a registration of the wrong size or prefix, and "ISENTO".
bool InscricaoEstadualValida(const QString &uf, const QString &inscricao);

// The check digit of the first 43 digits of an access key (modulus 11, weights 2 to 9 from the
// right, 0 for a remainder of 0 or 1); -1 when they are not 43 digits.
int DigitoChaveAcesso(const QString &chave43);

}  // namespace edoc::regras
