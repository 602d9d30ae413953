#include "remessa/U_GeraPagamentoEletronicoSafra.h"

#include "remessa/FrameArquivoUnico.h"
#include "remessa/SafraRemessa.h"

void GeraPagamentoEletronicoSafra(ParametrosRemessaPagamento &p)
{
    using namespace bankfiles::remessa;
    GeraArquivoUnico<EscritorSafra>(p, QStringLiteral("7326"), ValidaItemSafra);
}
