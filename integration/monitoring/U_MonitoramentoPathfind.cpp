// Pathfind: loading confirmation of the route's points of interest, and the trip's release
// requested, queried and reverted.
#include "U_IntegracaoMonitoramentoViagens.h"

#include "Exceptions.h"
#include "IntegracaoComum.h"
#include "TField.h"
#include "TQuery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace integracao;

namespace {

// The top-level "status" of an answer object; raises when the answer is not an object or has none.
QString StatusResposta(const QString &texto)
{
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8());
    if (!doc.isObject() || !doc.object().contains(QLatin1String("status")))
        throw Exception(texto);
    return doc.object().value(QLatin1String("status")).toVariant().toString();
}

}  // namespace

QString TF_IntegracaoMonitoramentoViagens::EnderecoComRota() const
{
    QString e = m_cfg->recurso;
    return e.replace(QStringLiteral(":idRoute"),
                     QString::fromLatin1(QUrl::toPercentEncoding(
                         Q_Romaneio->FieldByName(QStringLiteral("ROTA_MONITORAMENTO_ID"))->AsString())));
}

bool TF_IntegracaoMonitoramentoViagens::ConfirmarCarregamento(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Enviando Carregamento dos Pedidos"), clBlack);
    ConfereRecurso(AIdAPI, ARecurso, QStringLiteral("confirmarCarregamento"));
    auto pois = Abre(kDataBase, QStringLiteral(
        "SELECT DISTINCT rota_monitoramento_poi, rota_monitoramento_id FROM erp_ven.pedido\n"
        " WHERE sequencial_romaneio = :ROMANEIO AND rota_monitoramento_poi IS NOT NULL\n"
        " ORDER BY rota_monitoramento_id, rota_monitoramento_poi"),
        {{QStringLiteral("ROMANEIO"), qint64(vSequencialRomaneio)}});
    QByteArray lista = "[";
    for (pois->First(); !pois->Eof(); pois->Next()) {
        if (lista.size() > 1)
            lista += ',';
        lista += JsonTexto(pois->FieldByName(QStringLiteral("ROTA_MONITORAMENTO_POI"))->AsString());
    }
    lista += ']';
    pois->First();
    const QByteArray corpo = "[{\"idRoute\":"
        + JsonTexto(pois->IsEmpty() ? QString() : pois->FieldByName(QStringLiteral("ROTA_MONITORAMENTO_ID"))->AsString())
        + ",\"pois\":" + lista + "}]";
    const QString envio = QString::fromUtf8(corpo);
    Resposta lida;
    try {
        const Resposta r = Chama("POST", m_cfg->recurso, corpo, lida);
        if (r.status != 200)
            throw Exception(r.texto);
        vStatusCode = 200;
        GravaRomaneio(QStringLiteral("status_monitoramento"), QStringLiteral("1"));
        RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Confirmação de Careregamento Concluído"), r.texto, envio,
                              Romaneio(), r.status, AIdAPI);
        exibirLog(QStringLiteral("Carregamento de Pedidos confirmado"), clGreen);
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        Falha(lida.status, QStringLiteral("confirmarCarregamento"), envio,
              QStringLiteral("Confirmação de Careregamento Pendente"),
              QStringLiteral("Atenção! Falha na Confirmação do Carregamento de Pedidos - ") + lida.texto
                  + QStringLiteral(", verifique no console de integração"));
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::LiberarViagem(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Enviando Liberação de Viagem"), clBlack);
    ConfereRecurso(AIdAPI, ARecurso, QStringLiteral("liberarViagem"));
    ReabreRomaneio();
    const QString endereco = EnderecoComRota();
    Resposta lida;
    try {
        const Resposta r = Chama("POST", endereco, "{}", lida);
        if (r.status != 202)
            throw Exception(r.texto);
        vStatusCode = 202;
        GravaRomaneio(QStringLiteral("status_monitoramento"), QStringLiteral("2"));
        exibirLog(QStringLiteral("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi "
                                 "Liberada pelo sistema de monitoramento"),
                  clHighlight);
        RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Liberação de Viagem Concluído"), r.texto, endereco, Romaneio(),
                              r.status, AIdAPI);
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        Falha(lida.status, QStringLiteral("liberarViagem"), QStringLiteral("Apenas url: ") + endereco,
              QStringLiteral("Liberação de Viagem Pendente"), QStringLiteral("Atenção! Falha na Liberação da Viagem - ") + lida.texto);
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::ConsultarLiberacaoViagem(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Consultando Liberação de Viagem"), clBlack);
    ConfereRecurso(AIdAPI, ARecurso, QStringLiteral("ConsultarLiberacaoViagem"));
    ReabreRomaneio();
    const QString endereco = EnderecoComRota();
    Resposta lida;
    try {
        const Resposta r = Chama("GET", endereco, "{}", lida);
        if (StatusResposta(r.texto) == QLatin1String("DONE")) {
            vStatusCode = r.status;
            GravaRomaneio(QStringLiteral("status_monitoramento"), QStringLiteral("3"));
            exibirLog(QStringLiteral("Processo de Liberação de Viagem Concluído"), clGreen);
            RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Processo de Liberação de Viagem Concluído"), r.texto, endereco,
                                  Romaneio(), r.status, AIdAPI);
        } else {
            exibirLog(QStringLiteral("Processo de Liberação Viagem pendente no Pathfind"), clHighlight);
        }
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        Falha(lida.status, QStringLiteral("ConsultarLiberacaoViagem"), QStringLiteral("Apenas url: ") + endereco,
              QStringLiteral("Processo de Liberação de Viagem Pendente"),
              QStringLiteral("Atenção! Falha na Liberação da Viagem - ") + lida.texto);
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::ReverterLiberacaoViagem(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Cancelando Liberação de Viagem"), clBlack);
    ConfereRecurso(AIdAPI, ARecurso, QStringLiteral("ReverterLiberacaoViagem"));
    ReabreRomaneio();
    const QString endereco = EnderecoComRota();
    Resposta lida;
    try {
        const Resposta r = Chama("POST", endereco, "{}", lida);
        if (StatusResposta(r.texto) == QLatin1String("REVERTED")) {
            vStatusCode = r.status;
            GravaRomaneio(QStringLiteral("status_monitoramento"), QStringLiteral("0"));
            exibirLog(QStringLiteral("Liberação de Viagem Cancelada"), clGreen);
            RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Processo de Cancelamento da Liberação de Viagem Concluído"),
                                  r.texto, endereco, Romaneio(), r.status, AIdAPI);
        } else {
            exibirLog(QStringLiteral("statuscode: %1 error: %2").arg(r.status).arg(r.texto), clRed);
        }
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        // The revert's failure ends the step without the abort; its row is logged here.
        vStatusCode = StatusFalha(lida.status);
        vRecurso = QStringLiteral("ReverterLiberacaoViagem");
        vJsonEnvio = QStringLiteral("Apenas url: ") + endereco;
        vIdentificador = QStringLiteral("Processo de Cancelamento da Liberação de Viagem Pendente");
        exibirLog(QStringLiteral("Atenção! Falha no Cancelamento da Liberação da Viagem - ") + lida.texto, clRed);
        RegistraLogIntegracao(ARecurso, 0, vIdentificador, lida.texto, vJsonEnvio, Romaneio(), vStatusCode, AIdAPI);
    }
    return false;
}
