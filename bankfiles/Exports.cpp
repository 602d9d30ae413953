// Exports of ModFinanceiro for the bank jobs: the generic CNAB 240 remittance and the CNAB 240
// return readers. Each passes its argument on unchanged; errors reach the host's handler.
//   remittance: first argument the host's payment-sending screen, read as
//               ParametrosRemessaPagamento; second the host's password screen (unused here)
//   return:     the host's return-processing screen, read as ParametrosRetornoPagamento
#include "remessa/U_GeraPagamentoEletronicoCNAB240.h"
#include "remessa/U_GeraPagamentoEletronicoBradesco.h"
#include "remessa/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "remessa/U_GeraPagamentoEletronicoSafra.h"
#include "remessa/U_GeraPagamentoEletronicoCitiBank.h"
#include "remessa/U_GeraPagamentoEletronicoHSBC.h"
#include "remessa/U_GeraPagamentoEletronicoBrasil.h"
#include "remessa/U_GeraPagamentoEletronicoReal.h"
#include "remessa/U_GeraPagamentoEletronicoSantander.h"
#include "remessa/U_GeraPagamentoEletronicoItau.h"
#include "remessa/U_GeraPagamentoEletronicoUnibanco.h"
#include "retorno/U_ProcessarRetornoUnibanco.h"
#include "retorno/U_ProcessarRetornoBradesco.h"
#include "retorno/U_ProcessarRetornoSafra.h"
#include "retorno/U_ProcessarRetornoHSBC.h"
#include "remessa/U_RemessaPagamento.h"
#include "retorno/U_ProcessarRetornoBradescoCNAB240.h"
#include "retorno/U_ProcessarRetornoBrasil.h"
#include "retorno/U_ProcessarRetornoCNAB240.h"
#include "retorno/U_ProcessarRetornoItau.h"
#include "retorno/U_ProcessarRetornoREAL.h"
#include "retorno/U_ProcessarRetornoSantander.h"
#include "retorno/U_RetornoPagamento.h"

#define ERP_EXPORT extern "C" __attribute__((visibility("default")))

ERP_EXPORT void ex_gera_pagamento_eletronico_cnab240(ParametrosRemessaPagamento *tela, void * /*senha*/)
{
    GeraPagamentoEletronicoCNAB240(*tela);
}

ERP_EXPORT void ex_processar_retorno_cnab240(ParametrosRetornoPagamento *tela) { ProcessarRetornoCNAB240(*tela); }
ERP_EXPORT void ex_processar_retorno_brasil(ParametrosRetornoPagamento *tela) { ProcessarRetornoBrasil(*tela); }
ERP_EXPORT void ex_processar_retorno_bradescocnab240(ParametrosRetornoPagamento *tela) { ProcessarRetornoBradescoCNAB240(*tela); }
ERP_EXPORT void ex_processar_retorno_real(ParametrosRetornoPagamento *tela) { ProcessarRetornoREAL(*tela); }
ERP_EXPORT void ex_processar_retorno_itau(ParametrosRetornoPagamento *tela) { ProcessarRetornoItau(*tela); }
ERP_EXPORT void ex_processar_retorno_santander(ParametrosRetornoPagamento *tela) { ProcessarRetornoSantander(*tela); }

ERP_EXPORT void ex_gera_pagamento_eletronico_bradesco(ParametrosRemessaPagamento *tela, void * /*senha*/)
{
    GeraPagamentoEletronicoBradesco(*tela);
}
ERP_EXPORT void ex_processar_retorno_bradesco(ParametrosRetornoPagamento *tela) { ProcessarRetornoBradesco(*tela); }
ERP_EXPORT void ex_gera_pagamento_eletronico_bradescocnab240(ParametrosRemessaPagamento *tela, void * /*senha*/)
{
    GeraPagamentoEletronicoBradescoCNAB240(*tela);
}
ERP_EXPORT void ex_gera_pagamento_eletronico_safra(ParametrosRemessaPagamento *tela, void * /*senha*/)
{
    GeraPagamentoEletronicoSafra(*tela);
}
ERP_EXPORT void ex_processar_retorno_safra(ParametrosRetornoPagamento *tela) { ProcessarRetornoSafra(*tela); }
ERP_EXPORT void ex_gera_pagamento_eletronico_citibank(ParametrosRemessaPagamento *tela, void * /*senha*/)
{
    GeraPagamentoEletronicoCitiBank(*tela);
}
ERP_EXPORT void ex_gera_pagamento_eletronico_hsbc(ParametrosRemessaPagamento *tela, void * /*senha*/)
{
    GeraPagamentoEletronicoHSBC(*tela);
}
ERP_EXPORT void ex_processar_retorno_hsbc(ParametrosRetornoPagamento *tela) { ProcessarRetornoHSBC(*tela); }
ERP_EXPORT void ex_gera_pagamento_eletronico_brasil(ParametrosRemessaPagamento *tela, void * /*senha*/)
{
    GeraPagamentoEletronicoBrasil(*tela);
}
ERP_EXPORT void ex_gera_pagamento_eletronico_real(ParametrosRemessaPagamento *tela, void * /*senha*/)
{
    GeraPagamentoEletronicoReal(*tela);
}
ERP_EXPORT void ex_gera_pagamento_eletronico_santander(ParametrosRemessaPagamento *tela, void * /*senha*/)
{
    GeraPagamentoEletronicoSantander(*tela);
}
ERP_EXPORT void ex_gera_pagamento_eletronico_itau(ParametrosRemessaPagamento *tela, void * /*senha*/)
{
    GeraPagamentoEletronicoItau(*tela);
}
ERP_EXPORT void ex_gera_pagamento_eletronico_unibanco(ParametrosRemessaPagamento *tela, void * /*senha*/)
{
    GeraPagamentoEletronicoUnibanco(*tela);
}
ERP_EXPORT void ex_processar_retorno_unibanco(ParametrosRetornoPagamento *tela) { ProcessarRetornoUnibanco(*tela); }
