// The batch's trip steps. Companies on the SOAP road (layout "R"): each ready load list of the
// selection whose carrier uses the monitoring goes to the SOAP service as one trip, and after its
// invoices are cancelled the trip is cancelled there. Companies whose provider is served over REST
// (Trafegus, Pathfind, Ravex): each ready load list goes to the trip-monitoring console, driven
// without showing it.
#include "U_eDocEtapasLote.h"

#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_IntegracaoMonitoramento.h"
#include "U_IntegracaoMonitoramentoViagens.h"
#include "U_eDoc.h"

#include <functional>

namespace edoc {

namespace {
// Q_RomaneioEnvioXMLMonitoramento: one row per load list of the selected invoices (a
// transshipment load list stands for its master) whose company is on the SOAP road.
const QString kRomaneiosSoap = QStringLiteral(
    "SELECT DISTINCT coalesce(t.utiliza_sistema_monitoramento, 0) AS utiliza_sistema_monitoramento,\n"
    "       r.sequencial_romaneio, coalesce(r.possui_romaneio_transbordo, 0) AS possui_romaneio_transbordo,\n"
    "       (SELECT count(*) FROM erp_mat.nota_saida x\n"
    "         WHERE x.sequencial_romaneio = r.sequencial_romaneio AND coalesce(x.situacao, 'G') = 'G') AS possui_nota_pendentes,\n"
    "       (SELECT count(*) FROM erp_mat.nota_saida x\n"
    "         WHERE x.sequencial_romaneio = r.sequencial_romaneio AND x.situacao = 'I') AS possui_nota_aprovadas,\n"
    "       coalesce(r.status_monitoramento, 'P') AS status_monitoramento, r.protocolo_envio_moni, r.codigo_empresa\n"
    "  FROM erp_nfe.nota_fiscal n\n"
    "  JOIN erp_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal\n"
    "  JOIN erp_ven.romaneio rs ON rs.sequencial_romaneio = s.sequencial_romaneio\n"
    "  JOIN erp_ven.romaneio r\n"
    "    ON r.sequencial_romaneio = CASE WHEN rs.transbordo_carga = 1 AND rs.sequencial_romaneio_mestre IS NOT NULL\n"
    "                                    THEN rs.sequencial_romaneio_mestre ELSE rs.sequencial_romaneio END\n"
    "  JOIN erp_ven.parametros pv ON pv.codigo_empresa = r.codigo_empresa AND upper(trim(pv.layout_integracao)) = 'R'\n"
    "  LEFT JOIN erp_ven.transportadora t ON t.sequencial_transportadora = r.sequencial_transportadora\n"
    " WHERE n.id_nota_fiscal IN (SELECT numero FROM erp.clausula_in WHERE chave = 1)\n"
    " ORDER BY r.sequencial_romaneio");

// A load list whose carrier uses the monitoring and whose invoices are all through.
bool ViagemSoapPronta(TQuery &q)
{
    return q.FieldByName(QStringLiteral("UTILIZA_SISTEMA_MONITORAMENTO"))->AsInteger() == 1
           && q.FieldByName(QStringLiteral("POSSUI_NOTA_PENDENTES"))->AsInteger() == 0;
}

// The answer of a SOAP trip call: the refusal when no protocol came back, else the concluded
// line and the service's message.
void RelataViagemSoap(TF_eDoc &f, int protocolo, const QString &mensagem, const QString &concluido)
{
    if (protocolo < 1) {
        f.exibirLog(QStringLiteral("Erro: ") + mensagem, clRed);
        return;
    }
    f.exibirLog(concluido, clGreen);
    f.exibirLog(mensagem, clGreen);
}

// One SOAP trip call of load list `romaneio`: an error it raises is one red line, and the batch
// goes on with the next load list.
void ChamaViagemSoap(TF_eDoc &f, qint64 romaneio, const std::function<void()> &chamada)
{
    try {
        chamada();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        f.exibirLog(QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: %1. Erro: %2")
                        .arg(romaneio)
                        .arg(e.Message()),
                    clRed);
    }
}
}  // namespace

void TEtapasLote::integrarMonitoramentoViagem()
{
    TF_eDoc &f = m_console;
    if (!f.utilizaSistemaMonitoramento)
        return;
    TQuery q;
    q.SQL.SetText(kRomaneiosSoap);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const qint64 empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
        if (!ViagemSoapPronta(q) || q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsString() != QLatin1String("P"))
            continue;
        const qint64 romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
        f.exibirLog(QString());
        f.exibirLog(QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: ") + QString::number(romaneio));
        ChamaViagemSoap(f, romaneio, [&] {
            QString envio, retorno, mensagem;
            int protocolo = -1;
            monitoramento::EnviaViagemMonitoramento(empresa, romaneio, true, envio, retorno, protocolo, mensagem);
            RelataViagemSoap(f, protocolo, mensagem, QStringLiteral("Envio do XML Concluído!"));
        });
    }
}

void TEtapasLote::cancelarMonitoramentoViagem()
{
    TF_eDoc &f = m_console;
    if (!f.utilizaSistemaMonitoramento)
        return;
    TQuery q;
    q.SQL.SetText(kRomaneiosSoap);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const qint64 empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
        const QString status = q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsString();
        if (!ViagemSoapPronta(q) || (status != QLatin1String("A") && status != QLatin1String("M"))
            || q.FieldByName(QStringLiteral("POSSUI_NOTA_APROVADAS"))->AsInteger() != 0)
            continue;
        const qint64 romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
        f.exibirLog(QString());
        f.exibirLog(QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."));
        ChamaViagemSoap(f, romaneio, [&] {
            QString retorno, mensagem;
            int protocolo = -1;
            monitoramento::CancelaViagemMonitoramento(q.FieldByName(QStringLiteral("PROTOCOLO_ENVIO_MONI"))->AsInteger(),
                                                      QString::number(romaneio), QString(), empresa, true, retorno,
                                                      protocolo, mensagem);
            RelataViagemSoap(f, protocolo, mensagem, QStringLiteral("Integração Viagem Cancelada! ") + mensagem);
        });
    }
}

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
