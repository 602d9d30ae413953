// Steps of the stand-alone invoices' foot that several forms take with their options.
#include "LeiauteNotaAvulsa.h"

#include "Rotinas.h"
#include "U_ERP_Texto.h"

#include <algorithm>

namespace avulsa {

int LeiauteNotaAvulsa::PoeAdicionais(const OpcoesAdicionais &o)
{
    const Celula &c = C(o.celula);
    const QString texto = S("OBSERVACOES_ADICIONAIS");
    const int primeira = o.primeira ? o.primeira : c.linha;
    int i = 0;
    for (const QString &p : Pedacos(JuntaLinhas(o.limpa ? RetiraCaracteresEspeciais(texto) : texto), c.largura, o.pecas)) {
        const int l = primeira + i;
        if ((i >= 4 && o.quintaAte && l > o.quintaAte) || (!o.alemDaCelula && l >= c.linha + c.linhas))
            break;
        Poe(o.celula, p, l);
        ++i;
    }
    return i;
}

void LeiauteNotaAvulsa::AdicionaisAbaixoDoResumo(OpcoesAdicionais o, const char *titulo)
{
    const int linhas = ResumoIcmsTitulado(titulo);
    o.primeira = linhas > 0 ? C("resumo_cfop").linha + std::max(o.minimo, linhas) : 0;
    PoeAdicionais(o);
}

}  // namespace avulsa
