// The customer Quelvar's own boleto form, printed on the printer as the caller set it up (the
// callers' boleto grid: 24 lines of 82 columns at 12 cpi); the late fee per day is the title's
// value times its daily rate.
#include "LeiauteBoleto.h"
#include "LeiautesBoleto.h"

#include "Format.h"

#include <QVariant>

namespace boletos {
namespace {

using saida::Alinha;
using saida::Normal;

constexpr Campo kQuelvar[] = {
    {{"praca", 2, 1, 2, 60}, "{CIDADE}"},
    {{"vencimento", 2, 1, 62, 10}, "{DATA_VENCIMENTO}"},
    {{"data_documento", 6, 1, 2, 10}, "{DATA_EMISSAO}"},
    {{"numero_documento", 6, 1, 14, 16}, "{NUMERO_TITULO}"},
    {{"especie", 6, 1, 30, 5}, "DUPL."},
    {{"aceite", 6, 1, 39, 1}, "N"},
    {{"mora", 9, 1, 36, 40}, ""},
    {{"valor", 7, 1, 52, 20, Normal, Alinha::Direita}, "{VALOR:n}"},
    {{"protesto", 11, 1, 2, 79}, "PROTESTAR APOS 03 DIAS DO VENCIMENTO"},
    {{"depositos", 12, 1, 2, 79}, "NAO EFETUAR DEPOSITOS"},
    {{"sacado", 16, 1, 9, 72}, "{NOME_CGC_CLIENTE}"},
    {{"endereco", 17, 1, 9, 72}, "{ENDERECO} - {BAIRRO}"},
    {{"cep_cidade", 18, 1, 9, 72}, "{CEP} - {CIDADE}"},
};
static_assert(valido(kPaginaBoleto, kQuelvar));

constexpr Modelo kModelo{kPaginaBoleto, Ajuste::Nenhum, kQuelvar};

class LeiauteQuelvar : public LeiauteBoleto {
public:
    using LeiauteBoleto::LeiauteBoleto;

protected:
    QString Texto(const Campo &campo) override
    {
        if (campo.celula.nome == "mora")
            return Format(QStringLiteral("%m"), {V("VALOR") * V("MORA")});
        return LeiauteBoleto::Texto(campo);
    }
};

}  // namespace
}  // namespace boletos

void ImprimeBoletoQuelvar(TQuery *titulos, TRDprint *rdprint)
{
    boletos::LeiauteQuelvar(*titulos, *rdprint, boletos::kModelo).Executa();
}
