#include "retorno/U_ProcessarRetornoREAL.h"

#include "retorno/RetornoCnab240.h"
#include "retorno/U_RetornoPagamento.h"

void ProcessarRetornoREAL(ParametrosRetornoPagamento &p)
{
    bankfiles::retorno::ProcessaRetornoCnab240(bankfiles::retorno::Banco240::Real, QStringLiteral("/*PRG #7967*/"), p);
}
