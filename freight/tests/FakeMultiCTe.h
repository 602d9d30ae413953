#pragma once
// Test fixture: the transport-management platform MultiCTe on 127.0.0.1 (ephemeral port), its four
// SOAP 1.2 services under "/SGT.WebService/". It keeps every call (service path, content type,
// operation, the Token header and the parsed body) and answers as the platform does: a cargo
// protocol and one order protocol per order added, a token per NF-e XML, the CT-e of every order
// integrated, one MDF-e, the cargo situation and the cancellation details. A test can script the
// next answer of an operation: another code and message, another Objeto, or any raw reply (a
// fault, a broken body, a delay).
#include "FakeHttpServer.h"

#include <QDomDocument>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace frete::testing {

class FakeMultiCTe {
public:
    struct Chamada {
        QString caminho;
        QByteArray contentType;
        QString operacao;
        QString token;
        QDomDocument corpo;
        QByteArray bruto;
    };
    struct Resposta {
        int codigo = 200;
        QString mensagem;
        QString objeto;  // XML of the Objeto's content
    };

    FakeMultiCTe()
    {
        m_http.setHandler([this](const erp::net::testing::RecordedRequest &r) { return Responde(r); });
    }

    QString url() const { return m_http.baseUrl() + QStringLiteral("/SGT.WebService"); }
    erp::net::testing::FakeHttpServer &http() { return m_http; }

    // The next answer of `operacao` (once).
    void DefineResposta(const QString &operacao, const Resposta &r)
    {
        QMutexLocker l(&m_mutex);
        m_respostas[operacao].push_back(r);
    }
    void DefineBruta(const QString &operacao, const erp::net::testing::FakeReply &r)
    {
        QMutexLocker l(&m_mutex);
        m_brutas[operacao].push_back(r);
    }
    // The situation BuscarSituacaoCarga answers and how a cancellation consult ends.
    void DefineSituacaoCarga(const QString &s)
    {
        QMutexLocker l(&m_mutex);
        m_situacao = s;
    }
    void DefineCancelamento(const QString &s)
    {
        QMutexLocker l(&m_mutex);
        m_cancelamento = s;
    }
    // The PDF the CT-e and MDF-e carry.
    void DefinePdf(const QByteArray &pdf)
    {
        QMutexLocker l(&m_mutex);
        m_pdf = pdf;
    }

    QList<Chamada> chamadas() const
    {
        QMutexLocker l(&m_mutex);
        return m_chamadas;
    }
    QList<Chamada> chamadas(const QString &operacao) const
    {
        QList<Chamada> r;
        for (const Chamada &c : chamadas())
            if (c.operacao == operacao)
                r << c;
        return r;
    }
    QStringList operacoes() const
    {
        QStringList r;
        for (const Chamada &c : chamadas())
            r << c.operacao;
        return r;
    }
    void limpa()
    {
        QMutexLocker l(&m_mutex);
        m_chamadas.clear();
    }

    static constexpr qint64 kProtocoloCarga = 7000;  // the first cargo's
    static constexpr qint64 kProtocoloPedido = 8000;  // + order number

    // The text of the first element with this local name under `e` (depth first).
    static QString Texto(const QDomElement &e, const QString &nome)
    {
        const QDomElement x = Procura(e, nome);
        return x.isNull() ? QString() : x.text();
    }
    static QDomElement Procura(const QDomElement &e, const QString &nome)
    {
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (c.localName() == nome)
                return c;
            const QDomElement d = Procura(c, nome);
            if (!d.isNull())
                return d;
        }
        return {};
    }

private:
    static QString Envelope(const QString &operacao, const Resposta &r)
    {
        return QStringLiteral(
                   "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body>"
                   "<%1Response xmlns=\"http://tempuri.org/\"><%1Result "
                   "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\" "
                   "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
                   "<a:CodigoMensagem>%2</a:CodigoMensagem><a:DataRetorno>18/12/2026 10:00:00</a:DataRetorno>"
                   "<a:Mensagem>%3</a:Mensagem><a:Objeto>%4</a:Objeto><a:Status>true</a:Status>"
                   "</%1Result></%1Response></s:Body></s:Envelope>")
            .arg(operacao)
            .arg(r.codigo)
            .arg(r.mensagem.toHtmlEscaped(), r.objeto);
    }

    erp::net::testing::FakeReply Responde(const erp::net::testing::RecordedRequest &req)
    {
        QMutexLocker l(&m_mutex);
        Chamada c;
        c.caminho = req.path;
        c.contentType = req.header("Content-Type");
        c.bruto = req.body;
        c.corpo.setContent(req.body, true);
        const QDomElement env = c.corpo.documentElement();
        QDomElement header, body;
        for (QDomElement e = env.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.localName() == QLatin1String("Header"))
                header = e;
            if (e.localName() == QLatin1String("Body"))
                body = e;
        }
        const QDomElement token = header.firstChildElement();
        if (!token.isNull() && token.localName() == QLatin1String("Token") && token.namespaceURI() == QLatin1String("Token"))
            c.token = token.text();
        c.operacao = body.firstChildElement().localName();
        m_chamadas << c;
        if (!m_brutas[c.operacao].empty()) {
            const erp::net::testing::FakeReply r = m_brutas[c.operacao].front();
            m_brutas[c.operacao].pop_front();
            return r;
        }
        const QDomElement op = body.firstChildElement();
        Resposta r;
        if (c.operacao == QLatin1String("AdicionarCarga")) {
            const qint64 pedido = Texto(op, QStringLiteral("NumeroPedidoEmbarcador")).toLongLong();
            m_pedidos << pedido;
            r.objeto = QStringLiteral("<b:protocoloIntegracaoCarga xmlns:b=\"x\">%1</b:protocoloIntegracaoCarga>"
                                      "<b:protocoloIntegracaoPedido xmlns:b=\"x\">%2</b:protocoloIntegracaoPedido>")
                           .arg(m_carga)
                           .arg(kProtocoloPedido + pedido);
        } else if (c.operacao == QLatin1String("EnviarArquivoXMLNFe")) {
            r.objeto = QStringLiteral("TOKEN-%1").arg(m_chamadas.size());
        } else if (c.operacao == QLatin1String("BuscarCTesPorCarga")) {
            QString itens;
            int n = 0;
            for (qint64 pedido : std::as_const(m_pedidos)) {
                ++n;
                itens += QStringLiteral("<b:CTe><b:Chave>4226121122233300018157001000000%1</b:Chave>"
                                        "<b:DataEmissao>17/12/2026 15:30:00</b:DataEmissao><b:Numero>%2</b:Numero>"
                                        "<b:PDF>%3</b:PDF><b:ProtocolosDePedidos xmlns:c=\"y\"><c:int>%4</c:int>"
                                        "</b:ProtocolosDePedidos><b:Serie>1</b:Serie>"
                                        "<b:SituacaoCTeSefaz>Autorizada</b:SituacaoCTeSefaz>"
                                        "<b:XML>&lt;cteProc versao=\"3.00\"/&gt;</b:XML></b:CTe>")
                             .arg(1000 + n, 13, 10, QLatin1Char('0'))
                             .arg(500 + n)
                             .arg(QString::fromLatin1(m_pdf.toBase64()))
                             .arg(kProtocoloPedido + pedido);
            }
            r.objeto = QStringLiteral("<b:Itens xmlns:b=\"z\">%1</b:Itens><b:NumeroTotalDeRegistro xmlns:b=\"z\">%2"
                                      "</b:NumeroTotalDeRegistro>")
                           .arg(itens)
                           .arg(n);
        } else if (c.operacao == QLatin1String("BuscarMDFesPorCarga")) {
            r.objeto = QStringLiteral("<b:Itens xmlns:b=\"z\"><b:MDFe><b:Chave>42261211222333000181580010000000991000000991"
                                      "</b:Chave><b:DataEmissao>17/12/2026 16:00:00</b:DataEmissao><b:Numero>99</b:Numero>"
                                      "<b:PDF>%1</b:PDF><b:Serie>1</b:Serie><b:StatusMDFe>Autorizado</b:StatusMDFe>"
                                      "</b:MDFe></b:Itens><b:NumeroTotalDeRegistro xmlns:b=\"z\">1</b:NumeroTotalDeRegistro>")
                           .arg(QString::fromLatin1(m_pdf.toBase64()));
        } else if (c.operacao == QLatin1String("BuscarSituacaoCarga")) {
            // A cargo the platform does not know (no protocol yet) has no situation.
            if (Texto(op, QStringLiteral("protocoloIntegracaoCarga")).toLongLong() <= 0) {
                r.codigo = 404;
                r.mensagem = QStringLiteral("Carga nao encontrada");
            }
            r.objeto = QStringLiteral("<b:CargaSituacao xmlns:b=\"w\"><b:SituacaoCarga>%1</b:SituacaoCarga></b:CargaSituacao>")
                           .arg(m_situacao);
        } else if (c.operacao == QLatin1String("ConsultarDetalhesCancelamentoDaCarga")) {
            r.objeto = QStringLiteral("<b:DataCancelamento xmlns:b=\"w\">18/12/2026 09:15:00</b:DataCancelamento>"
                                      "<b:MotivoCancelamento xmlns:b=\"w\">Carga desfeita pelo cliente</b:MotivoCancelamento>"
                                      "<b:MotivoRejeicaoCancelamento xmlns:b=\"w\">CT-e ja averbado</b:MotivoRejeicaoCancelamento>"
                                      "<b:SituacaoCancelamento xmlns:b=\"w\">%1</b:SituacaoCancelamento>"
                                      "<b:UsuarioERP xmlns:b=\"w\">FATURISTA</b:UsuarioERP>")
                           .arg(m_cancelamento);
            // A cancelled cargo is gone: the next one gets a protocol of its own.
            if (m_cancelamento == QLatin1String("Cancelada"))
                ++m_carga;
        }
        if (!m_respostas[c.operacao].empty()) {
            const Resposta s = m_respostas[c.operacao].front();
            m_respostas[c.operacao].pop_front();
            r.codigo = s.codigo;
            r.mensagem = s.mensagem;
            if (!s.objeto.isNull())
                r.objeto = s.objeto;
        }
        return erp::net::testing::FakeReply::xml(Envelope(c.operacao, r).toUtf8());
    }

    mutable QMutex m_mutex;
    QList<Chamada> m_chamadas;
    QList<qint64> m_pedidos;
    qint64 m_carga = kProtocoloCarga;
    QMap<QString, std::deque<Resposta>> m_respostas;
    QMap<QString, std::deque<erp::net::testing::FakeReply>> m_brutas;
    QString m_situacao = QStringLiteral("AgNFe");
    QString m_cancelamento = QStringLiteral("Cancelada");
    QByteArray m_pdf;
    erp::net::testing::FakeHttpServer m_http;  // last: stops before the state it reads goes
};

}  // namespace frete::testing
