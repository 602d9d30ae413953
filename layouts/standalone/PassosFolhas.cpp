#include "PassosFolhas.h"

#include "LeiauteNotaAvulsa.h"

namespace avulsa {

void LeiauteNotaAvulsa::Asteriscos(std::span<const AsteriscoCelula> celulas)
{
    for (const AsteriscoCelula &a : celulas)
        Poe(a.celula, QString::fromLatin1(a.texto.data(), qsizetype(a.texto.size())));
}

}  // namespace avulsa
