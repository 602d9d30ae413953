#include "retorno/U_ProcessarRetornoBrasil.h"

#include "retorno/RetornoCnab240.h"
#include "retorno/U_RetornoPagamento.h"

void ProcessarRetornoBrasil(ParametrosRetornoPagamento &p)
{
    bankfiles::retorno::ProcessaRetornoCnab240(bankfiles::retorno::Banco240::Brasil, QStringLiteral("/*PRG #8027*/"), p);
}
