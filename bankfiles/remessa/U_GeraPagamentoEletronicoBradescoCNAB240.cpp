#include "remessa/U_GeraPagamentoEletronicoBradescoCNAB240.h"

#include "remessa/BradescoCnab240Remessa.h"
#include "remessa/FrameCnab240Banco.h"

void GeraPagamentoEletronicoBradescoCNAB240(ParametrosRemessaPagamento &p)
{
    using namespace bankfiles::remessa;
    GeraCnab240Banco<EscritorBradescoCnab240>(p, QStringLiteral("7863"), ValidaItemBradescoCnab240, false);
}
