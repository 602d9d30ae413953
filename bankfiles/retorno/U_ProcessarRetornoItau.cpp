#include "retorno/U_ProcessarRetornoItau.h"

#include "retorno/RetornoCnab240.h"
#include "retorno/U_RetornoPagamento.h"

void ProcessarRetornoItau(ParametrosRetornoPagamento &p)
{
    bankfiles::retorno::ProcessaRetornoCnab240(bankfiles::retorno::Banco240::Itau, QStringLiteral("/*PRG# 7327*/"), p);
}
