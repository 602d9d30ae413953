#include "LeiauteNotaAvulsa.h"

#include "ColunasLinha.h"
#include "TQuery.h"

namespace avulsa {

int LeiauteNotaAvulsa::LinhasDaConsulta(TQuery &q, std::span<const saida::Coluna> colunas, int primeira)
{
    const Celula &area = C(colunas.front().celula);
    const int de = primeira ? primeira : area.linha;
    int l = de;
    for (q.First(); !q.Eof() && l < area.linha + area.linhas; q.Next(), ++l)
        saida::PoeColunas([&](std::string_view celula, const QString &texto) { Poe(celula, texto, l); }, q, colunas);
    return l - de;
}

int LeiauteNotaAvulsa::LinhasDaConsulta(const QString &sql, std::span<const saida::Coluna> colunas, int primeira)
{
    TQuery q;
    AbreDaNota(q, sql);
    return LinhasDaConsulta(q, colunas, primeira);
}

}  // namespace avulsa
