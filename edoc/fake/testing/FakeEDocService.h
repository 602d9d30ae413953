#pragma once
// Test fixture: the local electronic-document service on 127.0.0.1 (ephemeral port), answered on
// a server thread of its own so that the synchronous client may block while it answers. Every
// request is recorded (http().requests()); a reply queued on http() answers the next request in
// place of the service (to script any raw answer); servico() sets outcomes and shows what the
// service holds.
//
//     FakeEDocService fake;
//     fake.servico().DefineDesfecho(edoc::local::TDesfecho::Rejeitada);
//     ... point erp_nfe.parametros (edoc_host "http://127.0.0.1", edoc_porta fake.port()) ...
#include "FakeHttpServer.h"
#include "ServicoEDocLocal.h"

namespace edoc::testing {

class FakeEDocService {
public:
    // Credentials the service accepts (the cookie must match them).
    static constexpr const char *kGrupo = "GRUPO-TESTE";
    static constexpr const char *kUsuario = "usuario-teste";
    static constexpr const char *kSenha = "s3nha-teste";

    explicit FakeEDocService(const QString &cnpj = {})
    {
        if (!cnpj.isEmpty())
            m_servico.DefineCredenciais(cnpj, QLatin1String(kGrupo), QLatin1String(kUsuario), QLatin1String(kSenha));
        m_servico.DefineEnderecoBase(m_http.baseUrl());
        m_http.setHandler([this](const erp::net::testing::RecordedRequest &r) { return answer(r); });
    }

    // The service's answer to a request as the server gives it (a test's own handler may answer
    // some requests itself and hand the rest here).
    erp::net::testing::FakeReply answer(const erp::net::testing::RecordedRequest &r)
    {
        local::TRequisicaoEDoc req;
        req.metodo = r.method;
        req.caminho = r.path;
        req.consulta = r.query;
        req.cabecalhos = r.headers;
        req.corpo = r.body;
        const local::TRespostaEDoc resp = m_servico.Responde(req);
        erp::net::testing::FakeReply reply;
        reply.status = resp.status;
        reply.body = resp.corpo;
        reply.headers = {{"Content-Type", resp.tipo}};
        reply.delayMs = resp.atrasoMs;
        reply.dropConnection = resp.semResposta;
        return reply;
    }

    quint16 port() const { return m_http.port(); }
    QString baseUrl() const { return m_http.baseUrl(); }
    local::TServicoEDocLocal &servico() { return m_servico; }
    erp::net::testing::FakeHttpServer &http() { return m_http; }

private:
    local::TServicoEDocLocal m_servico;  // before the server: it outlives the server thread
    erp::net::testing::FakeHttpServer m_http;
};

}  // namespace edoc::testing
