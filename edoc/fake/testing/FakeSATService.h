#pragma once
// Test fixture: the local SAT service of a PDV on 127.0.0.1 (ephemeral port), answered on a
// server thread of its own; every request is recorded (http().requests()).
#include "FakeHttpServer.h"
#include "ServicoSATLocal.h"

namespace edoc::testing {

class FakeSATService {
public:
    FakeSATService()
    {
        m_servico.DefineEnderecoBase(m_http.baseUrl());
        m_http.setHandler([this](const erp::net::testing::RecordedRequest &r) {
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
            return reply;
        });
    }

    quint16 port() const { return m_http.port(); }
    local::TServicoSATLocal &servico() { return m_servico; }
    erp::net::testing::FakeHttpServer &http() { return m_http; }

private:
    local::TServicoSATLocal m_servico;  // before the server: it outlives the server thread
    erp::net::testing::FakeHttpServer m_http;
};

}  // namespace edoc::testing
