// The hand-off steps after an NF-e batch of billed load lists.
#include "U_eDocEtapasLote.h"

#include "U_eDoc.h"

namespace edoc {

void TEtapasLote::integrarMonitoramentoViagem()
{
    TF_eDoc &f = m_console;
    if (!f.utilizaSistemaMonitoramento)
        return;
    f.exibirLog(QString());
    f.exibirLog(QStringLiteral("Monitoramento de Viagem: a integração com o monitoramento não está disponível nesta "
                               "versão. O romaneio não foi enviado para o monitoramento."),
                clRed);
}

void TEtapasLote::integrarSafeTrace()
{
    TF_eDoc &f = m_console;
    if (!f.utilizaIntegracaoSafeTrace)
        return;
    f.exibirLog(QString());
    f.exibirLog(QStringLiteral("Safe Trace: a integração de rastreabilidade não está disponível nesta versão. "
                               "O romaneio não foi enviado para a Safe Trace."),
                clRed);
}

}  // namespace edoc
