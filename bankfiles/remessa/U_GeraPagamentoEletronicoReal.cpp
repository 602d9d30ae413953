#include "remessa/U_GeraPagamentoEletronicoReal.h"

#include "remessa/FrameCnab240Banco.h"
#include "remessa/RealCnab240Remessa.h"

void GeraPagamentoEletronicoReal(ParametrosRemessaPagamento &p)
{
    using namespace bankfiles::remessa;
    GeraCnab240Banco<EscritorRealCnab240>(p, QStringLiteral("7863"), ValidaItemReal, false);
}
