#pragma once
// A local stand-in of the boleto web API for the tests: FakeHttpServer on 127.0.0.1 with the
// service's documented replies, and the client configuration that points at it (base B under
// "/cobranca" so a test sees which base a request used).
#include "FakeHttpServer.h"
#include "HttpClient.h"
#include "U_PlugBoleto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace plugboleto::testing {

inline const QString kTokenSh = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");

inline QByteArray Json(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }
inline QByteArray Json(const QJsonArray &a) { return QJsonDocument(a).toJson(QJsonDocument::Compact); }

// {"_status":"sucesso","_dados":{...}}
inline QByteArray RespostaSucesso(const QJsonValue &dados)
{
    return Json(QJsonObject{{"_status", "sucesso"}, {"_mensagem", ""}, {"_dados", dados}});
}
// The service's refusal (HTTP 400/403 bodies).
inline QByteArray RespostaErro(const QString &mensagem)
{
    return Json(QJsonObject{{"_status", "erro"}, {"_mensagem", mensagem}, {"_dados", QJsonObject{}}});
}
// Include: accepted boleto / refused boleto.
inline QByteArray InclusaoAceita(const QString &id)
{
    return RespostaSucesso(QJsonObject{{"_sucesso", QJsonArray{QJsonObject{{"idintegracao", id}, {"situacao", "SALVO"}}}},
                                       {"_falha", QJsonArray{}}});
}
inline QByteArray InclusaoRecusada(const QJsonObject &erros)
{
    return RespostaSucesso(QJsonObject{{"_sucesso", QJsonArray{}},
                                       {"_falha", QJsonArray{QJsonObject{{"_erro", QJsonObject{{"erros", erros}}}}}}});
}
// GET of boletos: "_dados" as an array.
inline QByteArray Boletos(const QJsonArray &boletos) { return RespostaSucesso(boletos); }
inline QJsonObject Boleto(const QString &id, const QString &situacao, const QString &motivo = {})
{
    return QJsonObject{{"idintegracao", id}, {"IdIntegracao", id}, {"situacao", situacao}, {"motivo", motivo}};
}
inline QByteArray Protocolo(const QString &protocolo)
{
    return RespostaSucesso(QJsonObject{{"situacao", "PROCESSANDO"}, {"protocolo", protocolo}});
}
inline QByteArray Pdf() { return QByteArrayLiteral("%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n"); }

class PlugBoletoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
        erp::net::DefinePermiteHttpSemTls(true);  // the fake speaks plain http on the loopback address
        fake = std::make_unique<erp::net::testing::FakeHttpServer>();
        cfg.urlBase = fake->baseUrl();
        cfg.urlBaseCobranca = fake->baseUrl() + QStringLiteral("/cobranca");
        cfg.cnpjSh = QStringLiteral("11222333000181");
        cfg.tokenSh = kTokenSh;
        cfg.cnpjCedente = QStringLiteral("44555666000199");
        cfg.tempoLimiteMs = 5000;
        cfg.esperaConsultaMs = 0;
        cfg.esperaImpressaoMs = 0;
        cfg.esperaNovaTentativaMs = 0;
    }
    void TearDown() override
    {
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
    }
    TClientePlugBoleto Cliente() const { return TClientePlugBoleto(cfg); }
    static QJsonObject Objeto(const QByteArray &corpo) { return QJsonDocument::fromJson(corpo).object(); }

    QTemporaryDir pasta;
    std::unique_ptr<erp::net::testing::FakeHttpServer> fake;
    TConfiguracaoPlugBoleto cfg;
};

}  // namespace plugboleto::testing
