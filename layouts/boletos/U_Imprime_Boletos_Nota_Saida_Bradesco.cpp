// Bradesco's boleto form: 24 lines of 82 columns at 12 cpi, every column one to the left of the
// form's grid (the columns below are the printed ones); the bank number printed; the additional
// fee only on a boleto below the collection species' minimum value.
#include "LeiauteBoleto.h"
#include "LeiautesBoleto.h"

namespace boletos {
namespace {

using saida::Alinha;
using saida::Normal;

constexpr Campo kBradesco[] = {
    {{"praca", 2, 1, 1, 80}, "{CIDADE}"},
    {{"vencimento", 1, 1, 68, 10, Destaque}, "{DATA_VENCIMENTO}"},
    {{"data_documento", 5, 1, 1, 10}, "{DATA_EMISSAO}"},
    {{"numero_documento", 5, 1, 13, 30}, "{NUMERO_TITULO}"},
    {{"data_processamento", 5, 1, 43, 10}, "{DATA_EMISSAO}"},
    {{"desconto", 8, 1, 1, 22}, "{VALOR_DESCONTO:m}"},
    {{"data_desconto", 8, 1, 23, 12}, "{DATA_DESCONTO}"},
    {{"mora", 8, 1, 35, 45}, "{MORA_DIARIA:m}"},
    {{"valor", 6, 1, 58, 20, Normal, Alinha::Direita}, "{VALOR:n}"},
    {{"numero_banco", 10, 1, 1, 20}, "{#}"},
    {{"cnpj_cedente", 11, 1, 1, 80}, "CNPJ cedente: {CNPJ}"},
    {{"protesto", 12, 1, 1, 80}, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
    {{"taxa_adicional", 13, 1, 1, 80}, "Taxa Adicional: {TAXA_ADICIONAL:d}"},
    {{"observacao_especie", 14, 1, 1, 80}, "{observacao_especie}"},
    {{"sacado", 15, 1, 5, 76}, "{RAZAO_SOCIAL} - {CNPJ_CLIENTE}"},
    {{"endereco", 16, 1, 5, 76}, "{ENDERECO} - {BAIRRO}"},
    {{"cep_cidade", 17, 1, 5, 55}, "{CEP} - {CIDADE} - {UF}"},
    {{"cliente_representante", 17, 1, 60, 18, Normal, Alinha::Direita}, "{CODIGO_CLIENTE}/{CODIGO_REPRESENTANTE}"},
};
static_assert(valido(kPaginaBoleto, kBradesco));

constexpr Modelo kModelo{kPaginaBoleto, Ajuste::LinhasColunas, kBradesco};

class LeiauteBradesco : public LeiauteBoleto {
public:
    using LeiauteBoleto::LeiauteBoleto;

protected:
    bool Imprime(const Campo &campo) override
    {
        return campo.celula.nome != "taxa_adicional" || V("VALOR_MINIMO_BOLETO") > V("VALOR");
    }
};

}  // namespace
}  // namespace boletos

void ImprimeBoletosNotaSaidaBradesco(TQuery *titulos, TRDprint *rdprint)
{
    boletos::LeiauteBradesco(*titulos, *rdprint, boletos::kModelo).Executa();
}
