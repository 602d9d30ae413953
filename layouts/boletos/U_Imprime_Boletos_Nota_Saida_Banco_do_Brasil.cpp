// Banco do Brasil's boleto form: 24 lines of 82 columns at 12 cpi; the bank number printed.
#include "LeiauteBoleto.h"
#include "LeiautesBoleto.h"

namespace boletos {
namespace {

using saida::Alinha;
using saida::Normal;

// No text here is empty, so the base run fills every field from the query row without a layout
// class of its own. A VALOR of 1234.5 prints as 1.234,50: eight characters ending at column 80, so
// starting at 73.
constexpr Campo kBancoDoBrasil[] = {
    {{"vencimento", 2, 1, 67, 10, Destaque}, "{DATA_VENCIMENTO}"},
    {{"data_documento", 5, 1, 2, 10}, "{DATA_EMISSAO}"},
    {{"numero_documento", 5, 1, 14, 24}, "{NUMERO_TITULO}"},
    {{"especie", 5, 1, 38, 2}, "DM"},
    {{"aceite", 5, 1, 47, 1}, "N"},
    {{"data_processamento", 5, 1, 51, 10}, "{DATA_EMISSAO}"},
    {{"valor", 6, 1, 61, 20, Normal, Alinha::Direita}, "{VALOR:n}"},
    {{"numero_banco", 8, 1, 2, 20}, "{#}"},
    {{"permanencia", 9, 1, 2, 79}, "Permanencia por dia: {MORA_DIARIA:m}"},
    {{"pagamento", 10, 1, 2, 79}, "Apos o vencimento pagar somente no Banco do Brasil."},
    {{"cnpj_cedente", 11, 1, 2, 79}, "CNPJ cedente : {CNPJ}"},
    {{"protesto", 12, 1, 2, 79}, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
    {{"sacado", 15, 1, 6, 75}, "{NOME_CGC_CLIENTE}"},
    {{"endereco", 16, 1, 6, 75}, "{ENDERECO} - {BAIRRO}"},
    {{"cep_cidade", 17, 1, 6, 55}, "{CEP} - {CIDADE}"},
    {{"cliente_representante", 17, 1, 61, 20, Normal, Alinha::Direita}, "{CODIGO_CLIENTE_REPRESENTANTE}"},
};
static_assert(valido(kPaginaBoleto, kBancoDoBrasil));

// LinhasColunas leaves the lines per inch as the caller set them.
constexpr Modelo kModelo{kPaginaBoleto, Ajuste::LinhasColunas, kBancoDoBrasil};

}  // namespace
}  // namespace boletos

void ImprimeBoletosNotaSaidaBancoDoBrasil(TQuery *titulos, TRDprint *rdprint)
{
    // Both pointers are dereferenced here, so neither may be null.
    boletos::LeiauteBoleto(*titulos, *rdprint, boletos::kModelo).Executa();
}
