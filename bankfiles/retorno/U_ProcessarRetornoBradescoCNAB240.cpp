#include "retorno/U_ProcessarRetornoBradescoCNAB240.h"

#include "retorno/RetornoCnab240.h"
#include "retorno/U_RetornoPagamento.h"

void ProcessarRetornoBradescoCNAB240(ParametrosRetornoPagamento &p)
{
    bankfiles::retorno::ProcessaRetornoCnab240(bankfiles::retorno::Banco240::BradescoCNAB240, QStringLiteral("/*PRG #8027*/"), p);
}
