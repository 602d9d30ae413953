// Dolvemar's duplicata form: the panel's selection (with the marchant fallback), the titles
// marked printed.
#include "LeiauteDuplicata.h"
#include "LeiautesDuplicata.h"

namespace duplicatas {
using enum Campo;
inline constexpr LinhaTexto kDolvemar[] = {
    {6, {{{90, Emissao}}}},
    {10, {{{38, Nota}, {17, Valor}, {17, Titulo}, {9, Vencimento}}}},
    {17, {{{47, RazaoSocial}}}},
    {18, {{{47, Endereco}}}},
    {19, {{{47, CidadeAparada}, {54, Uf}}}},
    {20, {{{47, Cidade}, {0, Traco}, {0, Uf}, {43, Cep}}}},
    {21, {{{47, Endereco}}}},
    {22, {{{47, Cgc}, {43, Inscricao}}}},
    {25, {{{47, Extenso1}}}},
    {26, {{{47, Extenso2}}}},
    {27, {{{47, Extenso3}}}},
};
static_assert(valido(kDolvemar));
}  // namespace duplicatas

void ImprimeDuplicataDolvemar(TF_Nota_Faturada **painel)
{
    duplicatas::AbreSelecaoDoPainel(**painel);
    duplicatas::ImprimeTexto(**painel, duplicatas::kDolvemar, true);
}
