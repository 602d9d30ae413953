#include "retorno/U_ProcessarRetornoSantander.h"

#include "retorno/RetornoCnab240.h"
#include "retorno/U_RetornoPagamento.h"

void ProcessarRetornoSantander(ParametrosRetornoPagamento &p)
{
    bankfiles::retorno::ProcessaRetornoCnab240(bankfiles::retorno::Banco240::Santander, QString(), p);
}
