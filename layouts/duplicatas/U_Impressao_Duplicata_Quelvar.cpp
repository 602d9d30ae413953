// Quelvar's duplicata form: the selection and marking of Dolvemar's, its own map.
#include "LeiauteDuplicata.h"
#include "LeiautesDuplicata.h"

namespace duplicatas {
using enum Campo;
inline constexpr LinhaTexto kQuelvar[] = {
    {8, {{{90, Emissao}}}},
    {11, {{{38, Nota}, {17, Valor}, {17, Titulo}, {9, Vencimento}}}},
    {16, {{{47, RazaoSocial}}}},
    {17, {{{47, Endereco}}}},
    {18, {{{47, CidadeAparada}, {11, Uf}, {8, Cep}}}},
    {19, {{{47, Cidade}, {0, Traco}, {0, Uf}}}},
    {20, {{{47, Cgc}, {43, Inscricao}}}},
    {22, {{{47, Extenso1}}}},
    {23, {{{47, Extenso2}}}},
    {24, {{{47, Extenso3}}}},
};
static_assert(valido(kQuelvar));
}  // namespace duplicatas

void ImprimeDuplicataQuelvar(TF_Nota_Faturada **painel)
{
    duplicatas::AbreSelecaoDoPainel(**painel);
    duplicatas::ImprimeTexto(**painel, duplicatas::kQuelvar, true);
}
