// Credinosp's boleto form: 32 lines of 82 columns at 12 cpi and 8 lines per inch, every column
// one to the left of the form's grid except the invoice observations (the columns below are the
// printed ones).
#include "LeiauteBoleto.h"
#include "LeiautesBoleto.h"

namespace boletos {
namespace {

using saida::Alinha;
using saida::Comp12;
using saida::Comp17;
using saida::Comp20;
using saida::Normal;
constexpr saida::Pagina kPagina{32, 82, TLPP::Oito, TFonteTamanho::S12cpp};

constexpr Campo kCredinosp[] = {
    {{"vencimento", 3, 1, 62, 10, Destaque}, "{DATA_VENCIMENTO}"},
    {{"data_documento", 7, 1, 1, 10}, "{DATA_EMISSAO}"},
    {{"numero_documento", 7, 1, 13, 30}, "{NUMERO_TITULO}"},
    {{"data_processamento", 7, 1, 44, 10, Comp17}, "{DATA_EMISSAO}"},
    {{"valor", 9, 1, 50, 20, Normal, Alinha::Direita}, "{VALOR:n}"},
    {{"comissao", 12, 1, 1, 80, Comp12}, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"},
    {{"comissao_taxa", 13, 1, 1, 80, Comp12}, "DE 5% AO MES"},
    {{"observacao_1", 15, 1, 1, 55, Comp20}, ""},
    {{"observacao_2", 16, 1, 1, 111, Comp20}, ""},
    {{"sacado", 21, 1, 3, 130, Comp20}, "{RAZAO_SOCIAL} - {CNPJ_CLIENTE}"},
    {{"endereco", 22, 1, 3, 130, Comp20}, "{ENDERECO} - {BAIRRO}"},
    {{"cep_cidade", 23, 1, 3, 130, Comp20}, "{CEP} - {CIDADE} - {UF}"},
};
static_assert(valido(kPagina, kCredinosp));

constexpr Modelo kModelo{kPagina, Ajuste::Completo, kCredinosp};

}  // namespace
}  // namespace boletos

void ImprimeBoletosNotaSaidaCredinosp(TQuery *titulos, TRDprint *rdprint)
{
    boletos::LeiauteBoleto(*titulos, *rdprint, boletos::kModelo).Executa();
}
