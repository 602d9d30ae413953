#include "retorno/U_ProcessarRetornoBradesco.h"

#include "retorno/FrameRetornoBanco.h"

void ProcessarRetornoBradesco(ParametrosRetornoPagamento &p)
{
    using namespace bankfiles::retorno;
    ProcessaRetornoBanco(p, QStringLiteral("/*PRG# 7326*/"), LeRetornoPagfor);
}
