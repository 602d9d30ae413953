/*
 * Prints each fixed text into its named cell, in list order, reading bytes as Latin-1.
 */
#include "PassosTextos.h"

#include "LeiauteNotaAvulsa.h"

namespace avulsa {

void LeiauteNotaAvulsa::PoeTextos(std::span<const TextoCelula> textos)
{
    for (const TextoCelula &t : textos)
        Poe(t.celula, QString::fromLatin1(t.texto.data(), qsizetype(t.texto.size())));
}

}  // namespace avulsa
