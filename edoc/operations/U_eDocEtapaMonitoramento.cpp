// The batch's trip step for companies whose monitoring provider is served over REST (Trafegus,
// Pathfind, Ravex): each load list of the selection that is ready goes to the trip-monitoring
// console, driven without showing it.
#include "U_eDocEtapasLote.h"

#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_IntegracaoMonitoramentoViagens.h"
#include "U_eDoc.h"

namespace edoc {

void TEtapasLote::integrarTrafegus()
{
    TF_eDoc &f = m_console;
    // Load lists of the selected invoices (a transshipment load list stands for its master) whose
    // company sends trips to a REST provider, with no invoice left to authorise and not yet sent.
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT DISTINCT coalesce(pv.utiliza_monitoramento_viagem, 0) AS utiliza_monitoramento_viagem,\n"
        "       r.sequencial_romaneio, r.codigo_empresa,\n"
        "       (SELECT count(*) FROM erp_mat.nota_saida x\n"
        "         WHERE x.sequencial_romaneio = r.sequencial_romaneio AND coalesce(x.situacao, 'G') = 'G') AS possui_nota_pendentes,\n"
        "       coalesce(r.status_monitoramento, 'P') AS status_monitoramento\n"
        "  FROM erp_nfe.nota_fiscal n\n"
        "  JOIN erp_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal\n"
        "  JOIN erp_ven.romaneio rs ON rs.sequencial_romaneio = s.sequencial_romaneio\n"
        "  JOIN erp_ven.romaneio r\n"
        "    ON r.sequencial_romaneio = CASE WHEN rs.transbordo_carga = 1 AND rs.sequencial_romaneio_mestre IS NOT NULL\n"
        "                                    THEN rs.sequencial_romaneio_mestre ELSE rs.sequencial_romaneio END\n"
        "  JOIN erp_ven.parametros pv ON pv.codigo_empresa = r.codigo_empresa\n"
        " WHERE n.id_nota_fiscal IN (SELECT numero FROM erp.clausula_in WHERE chave = 1)\n"
        "   AND upper(trim(pv.layout_integracao)) IN ('T', 'P', 'X')\n"
        " ORDER BY r.sequencial_romaneio"));
    q.Open();
    if (q.IsEmpty())
        return;
    f.exibirLog(QStringLiteral("Iniciando Integração Trafegus"));
    for (; !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->AsInteger() != 1
            || q.FieldByName(QStringLiteral("POSSUI_NOTA_PENDENTES"))->AsInteger() != 0
            || q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsString() != QLatin1String("P"))
            continue;
        const qint64 romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
        f.exibirLog(QStringLiteral(" "));
        try {
            QString texto;
            // While the console is on screen, the provider's lines go straight to its log.
            std::function<void(const QString &, TColor)> log;
            if (f.isVisible())
                log = [&f](const QString &t, TColor c) { f.exibirLog(t, c); };
            if (monitoramento::EnviaViagemSemTela(&f, q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt(),
                                                  romaneio, log, texto)) {
                f.exibirLog(QStringLiteral("Envio da Integração da Viagem Concluída!"), clGreen);
                f.exibirLog(texto, clGreen);
            } else {
                f.exibirLog(QStringLiteral("Erro: ") + texto, clRed);
            }
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            f.exibirLog(QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: %1. Erro: %2")
                            .arg(romaneio)
                            .arg(e.Message()),
                        clRed);
        }
    }
}

}  // namespace edoc
