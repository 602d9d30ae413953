#include "retorno/U_ProcessarRetornoCNAB240.h"

#include "retorno/RetornoCnab240.h"
#include "retorno/U_RetornoPagamento.h"

void ProcessarRetornoCNAB240(ParametrosRetornoPagamento &p)
{
    bankfiles::retorno::ProcessaRetornoCnab240(bankfiles::retorno::Banco240::Generico, QStringLiteral("/*PRG #8027*/"), p);
}
