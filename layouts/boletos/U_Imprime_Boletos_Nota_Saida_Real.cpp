// Banco Real's boleto form: 24 lines of 82 columns at 12 cpi, every column one to the left of the
// form's grid except the invoice observations (the columns below are the printed ones).
#include "LeiauteBoleto.h"
#include "LeiautesBoleto.h"

namespace boletos {
namespace {

using saida::Alinha;
using saida::Comp20;
using saida::Normal;

constexpr Campo kReal[] = {
    {{"praca", 2, 1, 1, 60}, "{CIDADE}"},
    {{"vencimento", 2, 1, 68, 10, Destaque}, "{DATA_VENCIMENTO}"},
    {{"data_documento", 6, 1, 1, 10}, "{DATA_EMISSAO}"},
    {{"numero_documento", 6, 1, 13, 34}, "{NUMERO_TITULO}"},
    {{"data_processamento", 6, 1, 47, 10}, "{DATA_EMISSAO}"},
    {{"valor", 7, 1, 58, 20, Normal, Alinha::Direita}, "{VALOR:n}"},
    {{"comissao", 9, 1, 1, 80}, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"},
    {{"comissao_taxa", 10, 1, 1, 80}, "AO MES"},
    {{"observacao_1", 12, 1, 1, 55, Comp20}, ""},
    {{"observacao_2", 13, 1, 1, 111, Comp20}, ""},
    {{"sacado", 15, 1, 5, 130, Comp20}, "{RAZAO_SOCIAL} - {CNPJ_CLIENTE}"},
    {{"endereco", 16, 1, 5, 130, Comp20}, "{ENDERECO} - {BAIRRO}"},
    {{"cep_cidade", 17, 1, 5, 130, Comp20}, "{CEP} - {CIDADE} - {UF}"},
};
static_assert(valido(kPaginaBoleto, kReal));

constexpr Modelo kModelo{kPaginaBoleto, Ajuste::LinhasColunas, kReal};

}  // namespace
}  // namespace boletos

void ImprimeBoletosNotaSaidaReal(TQuery *titulos, TRDprint *rdprint)
{
    boletos::LeiauteBoleto(*titulos, *rdprint, boletos::kModelo).Executa();
}
