#pragma once
// How an instalment run reads the source title's number: the prefix and the counter of the
// first instalment created.
//
// In a copy of the number every "/" becomes "-" and then every "-" becomes the company's
// separator. The instalment text runs from after the first separator to before the second one
// (to the end when there is no second); a number without separator is read whole. The prefix is
// what stands before the first separator (empty without one). The counter is the instalment text
// as a whole number + 1; 1 when the text is not a whole number or there is no separator setting
// (the company has no parameters row).
#include <QString>

namespace receivables {

struct NumeroParcela {
    QString prefixo;
    int contador = 1;
};

// `separador` empty with `temParametros` true: the number has no separator and is read whole.
NumeroParcela DivideNumeroTitulo(const QString &numero, const QString &separador, bool temParametros);

}  // namespace receivables
