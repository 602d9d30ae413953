#include "remessa/U_GeraPagamentoEletronicoBradesco.h"

#include "remessa/FrameArquivoUnico.h"
#include "remessa/PagforRemessa.h"

void GeraPagamentoEletronicoBradesco(ParametrosRemessaPagamento &p)
{
    using namespace bankfiles::remessa;
    GeraArquivoUnico<EscritorPagfor>(p, QStringLiteral("7326"), ValidaItemPagfor);
}
