#include "remessa/U_GeraPagamentoEletronicoBrasil.h"

#include "remessa/BrasilCnab240Remessa.h"
#include "remessa/FrameCnab240Banco.h"

void GeraPagamentoEletronicoBrasil(ParametrosRemessaPagamento &p)
{
    using namespace bankfiles::remessa;
    GeraCnab240Banco<EscritorBrasilCnab240>(p, QStringLiteral("7863"), ValidaItemBrasil, false);
}
