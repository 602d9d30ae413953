// Fuzz run of the readers of outside answers: the document service's answer lines (queries,
// sends, events, voidings, exceptions, CDATA) and the insurer's SOAP answer. Each input is a
// sample answer mutated from a fixed seed; every reader must either return or raise the system's
// Exception (a message for the user), never crash, hang or throw anything else. The run is short
// for every test run; ERP_FUZZ_ITERACOES=N makes it longer.
#include "Exceptions.h"
#include "Mutador.h"
#include "U_AverbacaoSeguro.h"
#include "U_Inutilizacao.h"
#include "U_eDocServico.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <exception>
#include <functional>

using namespace edoc;

namespace {

const QString kChave = QStringLiteral("42261211222333000181550010000010011000010010");

TClienteEDoc Cliente(TAbaEDoc aba)
{
    TClienteEDoc c;
    TParametrosEDoc p;
    p.host = QStringLiteral("127.0.0.1");
    p.porta = QStringLiteral("1");
    p.grupo = p.usuario = p.senha = QStringLiteral("x");
    p.delimitador = QStringLiteral("|");
    c.Configura(p);
    c.DefineAba(aba);
    c.DescricaoSituacao = [](const QString &s) { return s; };
    return c;
}

// Runs one reader on one input: a return or the system's Exception is fine; anything else fails
// the test with the iteration that replays it.
void Le(const char *leitor, int iteracao, const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &) {
    } catch (const std::exception &e) {
        ADD_FAILURE() << leitor << " threw " << e.what() << " at iteration " << iteracao;
    } catch (...) {
        ADD_FAILURE() << leitor << " threw a foreign exception at iteration " << iteracao;
    }
}

QList<QByteArray> CorpusServico()
{
    const QByteArray chave = kChave.toLatin1();
    return {
        "135260000000123|" + chave + "|100|Autorizado o uso da NF-e|AUTORIZADA|S|cliente@demo.com.br||18/12/2026 10:00:00|1001|1||",
        "135260000000124|" + chave + "|135|Evento registrado|CANCELADA|N|||18/12/2026 10:00:00|1001|1|1352600000999|",
        "|" + chave + "|225|Rejeicao: Falha no Schema XML da NFe|REJEITADA|N|||||1001|1||",
        "|" + chave + "|105|Lote em processamento|ENVIADA|N||||||||",
        "135260000000125|" + chave + "|100|Autorizado|AUTORIZADA|S|a@b.c||18/12/2026 10:00:00|1001|1||"
            "<![CDATA[<nfeProc versao=\"4.00\"><NFe/><protNFe/></nfeProc>\\\\linedelimiter]]>",
        "135260000000123|" + chave + "|100|ok|AUTORIZADA|S|||18/12/2026|1001|1||\r\n"
            "|" + chave + "|204|Rejeicao: Duplicidade de NF-e|REJEITADA|N||||||||\r\n",
        "EXCEPTION|EspdManNFeException|Rejeicao: Duplicidade de evento",
        "EXCEPTION,EspdManNFeHandleNotFoundException,Documento não encontrado: " + chave,
        "Falha interna do Manager eDoc ao montar a resposta",
        "1352600000123|135|Evento registrado e vinculado a NF-e",
        "|501|Rejeicao: Prazo de cancelamento superior ao previsto na Legislacao",
        "1352600000124,102,Inutilizacao de numero homologado",
        "1352600000124|102|Inutilizacao de numero homologado",
        "OK|Evento registrado e vinculado a MDF-e",
        "Nenhum registro foi encontrado",
        "",
    };
}

QList<QByteArray> CorpusSeguradora()
{
    const QByteArray cab = "&lt;NUMDOC&gt;501&lt;/NUMDOC&gt;&lt;SERIEDOC&gt;1&lt;/SERIEDOC&gt;&lt;CNPJEMISSOR&gt;1&lt;/CNPJEMISSOR&gt;";
    const QByteArray prot = "&lt;PROTOCOLO&gt;&lt;DATA&gt;18/12/2026&lt;/DATA&gt;&lt;HORA&gt;10:15:00&lt;/HORA&gt;"
                            "&lt;PROTOCOLONUMERO&gt;0601234&lt;/PROTOCOLONUMERO&gt;&lt;/PROTOCOLO&gt;";
    auto envelope = [](const QByteArray &retorno) {
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
               "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
               "<SOAP-ENV:Body><ns1:averbaCTe20Response xmlns:ns1=\"urn:ATMWebSvr\"><return>"
            + retorno + "</return></ns1:averbaCTe20Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    return {
        envelope("&lt;Response&gt;&lt;AVERBADO&gt;" + cab + prot + "&lt;/AVERBADO&gt;&lt;/Response&gt;"),
        envelope("&lt;Response&gt;&lt;TESTE&gt;" + cab + prot + "&lt;/TESTE&gt;&lt;/Response&gt;"),
        envelope("&lt;Response&gt;&lt;ERRO&gt;" + cab + "&lt;ERRODETALHE&gt;&lt;CODIGO&gt;900&lt;/CODIGO&gt;"
                 "&lt;DESCCOMPLETA&gt;Acima do limite&lt;/DESCCOMPLETA&gt;&lt;/ERRODETALHE&gt;&lt;/ERRO&gt;&lt;/Response&gt;"),
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><SOAP-ENV:Fault>"
        "<faultcode>SOAP-ENV:Client</faultcode><faultstring>Usuario invalido</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body>"
        "</SOAP-ENV:Envelope>",
        "<html><body>erro interno</body></html>",
    };
}

}  // namespace

TEST(RespostasFuzz, DocumentServiceAnswerReadersReturnOrRaiseTheirMessage)
{
    const TClienteEDoc abas[] = {Cliente(TAbaEDoc::NFe), Cliente(TAbaEDoc::CTe), Cliente(TAbaEDoc::MDFe),
                                 Cliente(TAbaEDoc::NFSe)};
    erp::net::testing::Mutador mutador(CorpusServico(), 20261219);
    const int iteracoes = erp::net::testing::Mutador::Iteracoes(4000);
    for (int i = 0; i < iteracoes && !HasFailure(); ++i) {
        const QByteArray bruto = mutador.Proxima();
        for (const QString &texto : {QString::fromUtf8(bruto), QString::fromLatin1(bruto)}) {
            for (const TClienteEDoc &cli : abas) {
                Le("lerRetornoConsulta", i, [&] { cli.lerRetornoConsulta(texto, 7); });
                Le("validaRetornoEnvio", i, [&] { cli.validaRetornoEnvio(7, kChave, false, QStringLiteral("Normal"), texto); });
            }
            const TClienteEDoc &cli = abas[0];
            Le("validaRetornoEnvio FS-DA", i, [&] { cli.validaRetornoEnvio(7, kChave, false, QStringLiteral("FS-DA"), texto); });
            Le("validaException", i, [&] { cli.validaException(texto); });
            Le("validaRejeicao", i, [&] { cli.validaRejeicao(texto); });
            Le("removeCDATA", i, [&] { TClienteEDoc::removeCDATA(texto); });
            Le("extrairXmlDestinatario", i, [&] { cli.extrairXmlDestinatario(texto); });
            Le("CamposResposta", i, [&] {
                QString resto;
                int achados = 0;
                CamposResposta(texto, QStringLiteral("|"), 12, &resto, &achados);
            });
            Le("validaRetornoInutilizacaoEDoc", i, [&] { validaRetornoInutilizacaoEDoc(texto); });
            Le("lerRetornoInutilizacaoNFe", i, [&] { lerRetornoInutilizacaoNFe(texto); });
            Le("lerRetornoInutilizacaoCTe", i, [&] { lerRetornoInutilizacaoCTe(texto); });
        }
    }
}

TEST(RespostasFuzz, InsurerSoapAnswerReaderReturnsOrRaisesItsMessage)
{
    erp::net::testing::Mutador mutador(CorpusSeguradora(), 20261219);
    const int iteracoes = erp::net::testing::Mutador::Iteracoes(4000);
    for (int i = 0; i < iteracoes && !HasFailure(); ++i) {
        const QByteArray corpo = mutador.Proxima();
        Le("lerRespostaAverbacao", i, [&] { lerRespostaAverbacao(200, corpo, QString()); });
        Le("lerRespostaAverbacao 500", i, [&] { lerRespostaAverbacao(500, corpo, QStringLiteral("HTTP 500")); });
        Le("lerRetornoAverbacao", i, [&] { lerRetornoAverbacao(QString::fromUtf8(corpo)); });
    }
}
