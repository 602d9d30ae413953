#pragma once
// Test fixture: the insurer's endorsement service (SOAP 1.1, service ATMWebSvr, operation
// averbaCTe20) on 127.0.0.1 with an ephemeral port. It checks the SOAPAction and the insurer's
// credentials, keeps every call it got (user, ATM code and the document XML; the password only
// compared), and answers with the insurer's answer XML chosen by the test: an endorsement, a
// test endorsement, an error with a code, or any raw text (a SOAP fault, a broken answer).
#include "FakeHttpServer.h"

#include <QDomDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace edoc::testing {

class FakeAverbacaoService {
public:
    enum class Resposta { Averbado, Teste, Erro, ErroJaAverbado, SemData, Bruta };

    struct Chamada {
        QByteArray soapAction;
        QByteArray contentType;
        QString usuario, codatm, xml;
        bool senhaCorreta = false;
        QByteArray corpo;
    };

    FakeAverbacaoService(QString usuario, QString senha, QString codatm)
        : m_usuario(std::move(usuario)), m_senha(std::move(senha)), m_codatm(std::move(codatm))
    {
        m_http.setHandler([this](const erp::net::testing::RecordedRequest &r) { return Responde(r); });
    }

    QString endereco() const { return m_http.baseUrl() + QStringLiteral("/index.soap"); }
    erp::net::testing::FakeHttpServer &http() { return m_http; }

    // The answer of the next calls (the error code and text for Erro).
    void DefineResposta(Resposta r, const QString &codigo = QStringLiteral("900"),
                        const QString &texto = QStringLiteral("Documento com valor acima do limite da apolice"))
    {
        QMutexLocker l(&m_mutex);
        m_resposta = r;
        m_codigo = codigo;
        m_texto = texto;
    }
    // A raw answer body (the operation's return), for Resposta::Bruta.
    void DefineBruta(const QByteArray &corpoSoap)
    {
        QMutexLocker l(&m_mutex);
        m_resposta = Resposta::Bruta;
        m_bruta = corpoSoap;
    }
    QList<Chamada> chamadas() const
    {
        QMutexLocker l(&m_mutex);
        return m_chamadas;
    }
    static QString Protocolo() { return QStringLiteral("06012345678901234567890123456789"); }

private:
    erp::net::testing::FakeReply Responde(const erp::net::testing::RecordedRequest &r)
    {
        QMutexLocker l(&m_mutex);
        Chamada c;
        c.soapAction = r.header("SOAPAction");
        c.contentType = r.header("Content-Type");
        c.corpo = r.body;
        QDomDocument d;
        d.setContent(r.body, true);
        const auto texto = [&d](const char *nome) {
            const QDomNodeList l = d.elementsByTagName(QString::fromLatin1(nome));
            return l.isEmpty() ? QString() : l.at(0).toElement().text();
        };
        c.usuario = texto("usuario");
        c.codatm = texto("codatm");
        c.xml = texto("xmlCTe");
        c.senhaCorreta = texto("senha") == m_senha;
        m_chamadas << c;
        if (m_resposta == Resposta::Bruta)
            return erp::net::testing::FakeReply::xml(m_bruta);
        QString corpo;
        if (c.usuario != m_usuario || !c.senhaCorreta || c.codatm != m_codatm) {
            corpo = Erro(QStringLiteral("A001"), QStringLiteral("Usuario ou senha invalidos"), c.xml);
        } else {
            switch (m_resposta) {
            case Resposta::Averbado:
            case Resposta::SemData:
                corpo = Documento(QStringLiteral("AVERBADO"), c.xml, m_resposta == Resposta::SemData);
                break;
            case Resposta::Teste:
                corpo = Documento(QStringLiteral("TESTE"), c.xml, false);
                break;
            case Resposta::Erro:
                corpo = Erro(m_codigo, m_texto, c.xml);
                break;
            case Resposta::ErroJaAverbado:
                corpo = Erro(QStringLiteral("001"), QStringLiteral("Documento ja averbado"), c.xml, true);
                break;
            case Resposta::Bruta:
                break;
            }
        }
        QString esc = corpo;
        esc.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"));
        const QByteArray soap = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                "<SOAP-ENV:Body><ns1:averbaCTe20Response xmlns:ns1=\"urn:ATMWebSvr\"><return>"
            + esc.toLatin1() + "</return></ns1:averbaCTe20Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
        return erp::net::testing::FakeReply::xml(soap);
    }

    static QString Numero(const QString &xml)
    {
        const auto m = QRegularExpression(QStringLiteral("<nCT>([0-9]+)</nCT>")).match(xml);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("0");
    }
    static QString Cabecalho(const QString &xml)
    {
        return QStringLiteral("<NUMDOC>%1</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>01</FILIALDOC>"
                              "<CNPJEMISSOR>11222333000181</CNPJEMISSOR>")
            .arg(Numero(xml));
    }
    static QString Protocolo(bool semData)
    {
        return QStringLiteral("<PROTOCOLO><DATA>%1</DATA><HORA>%2</HORA><PROTOCOLONUMERO>%3</PROTOCOLONUMERO></PROTOCOLO>")
            .arg(semData ? QString() : QStringLiteral("18/12/2026"), semData ? QString() : QStringLiteral("10:15:00"),
                 Protocolo());
    }
    static QString Documento(const QString &no, const QString &xml, bool semData)
    {
        return QStringLiteral("<Response><%1>%2%3</%1></Response>").arg(no, Cabecalho(xml), Protocolo(semData));
    }
    static QString Erro(const QString &codigo, const QString &texto, const QString &xml, bool comProtocolo = false)
    {
        return QStringLiteral("<Response><ERRO>%1<ERRODETALHE><CODIGO>%2</CODIGO><VALORENVIADO>2414.85</VALORENVIADO>"
                              "<VALORESPERADO>2000.00</VALORESPERADO><LIMITE>2000.00</LIMITE><DESCCOMPLETA>%3</DESCCOMPLETA>%4"
                              "</ERRODETALHE></ERRO></Response>")
            .arg(Cabecalho(xml), codigo, texto, comProtocolo ? Protocolo(false) : QString());
    }

    mutable QMutex m_mutex;
    QString m_usuario, m_senha, m_codatm;
    Resposta m_resposta = Resposta::Averbado;
    QString m_codigo, m_texto;
    QByteArray m_bruta;
    QList<Chamada> m_chamadas;
    erp::net::testing::FakeHttpServer m_http;  // last: stops before the state it reads goes
};

}  // namespace edoc::testing
