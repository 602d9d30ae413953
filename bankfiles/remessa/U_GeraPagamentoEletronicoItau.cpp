#include "remessa/U_GeraPagamentoEletronicoItau.h"

#include "remessa/FrameCnab240Banco.h"
#include "remessa/ItauCnab240Remessa.h"

void GeraPagamentoEletronicoItau(ParametrosRemessaPagamento &p)
{
    using namespace bankfiles::remessa;
    GeraCnab240Banco<EscritorItauCnab240>(p, QStringLiteral("7990"), ValidaItemItau, false);
}
