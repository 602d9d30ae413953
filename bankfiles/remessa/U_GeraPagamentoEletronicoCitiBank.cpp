#include "remessa/U_GeraPagamentoEletronicoCitiBank.h"

#include "remessa/CitibankRemessa.h"
#include "remessa/FrameArquivoUnico.h"

void GeraPagamentoEletronicoCitiBank(ParametrosRemessaPagamento &p)
{
    using namespace bankfiles::remessa;
    GeraArquivoUnico<EscritorCitibank>(p, QStringLiteral("7977"), ValidaItemCitibank, false);
}
