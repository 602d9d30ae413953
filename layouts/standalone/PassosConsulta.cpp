#include "PassosConsulta.h"

#include "LeiauteNotaAvulsa.h"
#include "TQuery.h"

namespace avulsa {

int LeiauteNotaAvulsa::LinhasDaConsulta(TQuery &q, std::span<const ColunaConsulta> colunas, int primeira)
{
    const Celula &area = C(colunas.front().celula);
    const int de = primeira ? primeira : area.linha;
    int l = de;
    for (q.First(); !q.Eof() && l < area.linha + area.linhas; q.Next(), ++l)
        for (const ColunaConsulta &c : colunas)
            Poe(c.celula, c.mascara ? M(c.mascara, V(q, c.campo)) + QLatin1String(c.depois) : S(q, c.campo), l);
    return l - de;
}

}  // namespace avulsa
