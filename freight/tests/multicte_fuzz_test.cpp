// Fuzz run of the multi-CT-e platform's SOAP answer reader: sample answers of each operation,
// faults and broken envelopes, mutated from a fixed seed. The reader must either return or raise
// the system's Exception (a message for the user), never crash, hang or throw anything else.
// ERP_FUZZ_ITERACOES=N makes the run longer.
#include "Exceptions.h"
#include "MultiCTeSoap.h"
#include "Mutador.h"

#include <gtest/gtest.h>

#include <exception>

using namespace frete::multicte;

namespace {

QByteArray Resposta(const QByteArray &operacao, const QByteArray &objeto)
{
    return "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><" + operacao
        + "Response xmlns=\"http://tempuri.org/\"><" + operacao
        + "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\" "
          "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><a:CodigoMensagem>200</a:CodigoMensagem>"
          "<a:DataRetorno>18/12/2026 10:00:00</a:DataRetorno><a:Mensagem>ok &amp; pronto</a:Mensagem><a:Objeto>"
        + objeto + "</a:Objeto><a:Status>true</a:Status></" + operacao + "Result></" + operacao
        + "Response></s:Body></s:Envelope>";
}

const QByteArray kOperacoes[] = {"AdicionarCarga", "EnviarArquivoXMLNFe", "BuscarSituacaoCarga",
                                 "SolicitarCancelamentoDaCarga", "ConsultarDetalhesCancelamentoDaCarga"};

}  // namespace

TEST(MultiCTeFuzz, AnswerReaderReturnsOrRaisesItsMessage)
{
    const QList<QByteArray> corpus = {
        Resposta("AdicionarCarga", "<b:protocoloIntegracaoCarga xmlns:b=\"x\">7000</b:protocoloIntegracaoCarga>"
                                   "<b:protocoloIntegracaoPedido xmlns:b=\"x\">8101</b:protocoloIntegracaoPedido>"),
        Resposta("EnviarArquivoXMLNFe", "TOKEN-3"),
        Resposta("BuscarSituacaoCarga", "<b:Situacao xmlns:b=\"x\">Finalizada</b:Situacao>"),
        Resposta("ConsultarDetalhesCancelamentoDaCarga", "<b:Situacao xmlns:b=\"x\">Cancelada</b:Situacao>"
                                                         "<b:Motivo xmlns:b=\"x\">Carga &lt;duplicada&gt;</b:Motivo>"),
        "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><s:Fault><s:Code><s:Value>s:Receiver"
        "</s:Value></s:Code><s:Reason><s:Text xml:lang=\"pt-BR\">Token invalido</s:Text></s:Reason></s:Fault></s:Body>"
        "</s:Envelope>",
        "<s:Envelope><s:Bo",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
    };
    erp::net::testing::Mutador mutador(corpus, 20261219);
    const int iteracoes = erp::net::testing::Mutador::Iteracoes(6000);
    for (int i = 0; i < iteracoes && !HasFailure(); ++i) {
        const QByteArray corpo = mutador.Proxima();
        for (const QByteArray &operacao : kOperacoes) {
            try {
                const TRespostaMultiCTe r = LeRespostaMultiCTe(corpo, QString::fromLatin1(operacao));
                // What the callers read of the object.
                for (const QDomElement &e : FilhosMultiCTe(r.objeto))
                    TextoMultiCTe(e, QStringLiteral("Situacao"));
            } catch (const Exception &) {
            } catch (const std::exception &e) {
                ADD_FAILURE() << "threw " << e.what() << " at iteration " << i;
            } catch (...) {
                ADD_FAILURE() << "a foreign exception at iteration " << i;
            }
        }
    }
}
