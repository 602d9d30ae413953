// Steps of the foot of the forms over continuation sheets.
#include "LeiauteFolhas.h"

namespace saida {

void LeiauteFolhas::Rodape()
{
    if (folhas.soClassificacoes.empty())
        return LeiauteRodapeFiscal::Rodape();
    ClassificacoesDaFolha(rodape.linhaClassificacao, folhas.soClassificacoes);
}

void LeiauteFolhas::ClassificacoesDaFolha(int l, std::string_view celula, int linhaFolha)
{
    if (UltimaFolha(celula, linhaFolha)) {
        const int folha = linhaFolha ? linhaFolha : C(celula).linha;
        if (++l < folha && l + folhas.folgaFolha >= folha)
            l = folha;
    }
    fimResumo = l;
    Classificacoes();
}

}  // namespace saida
