#include "remessa/U_GeraPagamentoEletronicoHSBC.h"

#include "remessa/FrameCnab240Banco.h"
#include "remessa/HsbcCnab240Remessa.h"

void GeraPagamentoEletronicoHSBC(ParametrosRemessaPagamento &p)
{
    using namespace bankfiles::remessa;
    GeraCnab240Banco<EscritorHsbcCnab240>(p, QStringLiteral("7325"), ValidaItemHsbc, false);
}
