#include "remessa/U_GeraPagamentoEletronicoSantander.h"

#include "remessa/FrameCnab240Banco.h"
#include "remessa/SantanderCnab240Remessa.h"

void GeraPagamentoEletronicoSantander(ParametrosRemessaPagamento &p)
{
    using namespace bankfiles::remessa;
    GeraCnab240Banco<EscritorSantanderCnab240>(p, QStringLiteral("7990"), ValidaItemSantander, false, QStringLiteral(".TXT"));
}
