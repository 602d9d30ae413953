#include "U_ContextoTitulos.h"

namespace receivables {

ContextoTitulos &Contexto()
{
    static ContextoTitulos contexto;
    return contexto;
}

bool TituloDevolucao()
{
    return Contexto().tituloDevolucao && Contexto().tituloDevolucao();
}

namespace {
AcoesBoleto *g_acoes = nullptr;
}

void DefineAcoesBoleto(AcoesBoleto *acoes) { g_acoes = acoes; }
AcoesBoleto *AcoesBoletoDefinidas() { return g_acoes; }

const char *const kSemAcoesBoleto =
    "A emissão de boletos não está disponível nesta instalação (módulo de boletos não instalado).";

}  // namespace receivables
