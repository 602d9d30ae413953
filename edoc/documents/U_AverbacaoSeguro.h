#pragma once
// Cargo-insurance endorsement (averbação) of the CT-e the company insures as issuer: the CT-e XML
// (or its cancellation event XML) goes to the insurer's SOAP 1.1 service "ATMWebSvr" (operation
// averbaCTe20, RPC style, ISO-8859-1), whose answer is an XML text with the endorsement
// (AVERBADO), a test endorsement (TESTE) or an error (ERRO).
//
// The insurer's address, user, password and ATM code are settings of each insurer
// (erp_fis.seguradora): they travel only in the request and are never shown or logged. The
// address is https unless the installation allows plain http for local services.
#include <QByteArray>
#include <QString>

namespace edoc {

enum class TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

// What a call needs of one CT-e.
struct TEnvioAverbacao {
    bool utilizaWebService = false;
    QString endereco;   // the insurer's SOAP endpoint
    QString usuario;    // secret
    QString senha;      // secret
    QString codAtm;     // secret
    QString xmlCte;
    QString xmlCteCancel;
    int retorno = -1;   // 1 the insurer uses the web service, 0 it does not, -1 no insurance row qualifies
};

// The insurer's answer.
struct TXMLAverbacao {
    QString XML;
    QString NumDoc, SerieDoc, FilialDoc, CNPJEmissor;
    QString DataAverbacao, HoraAverbacao, ProtocoloAverbacao;
    QString CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = TTipoRetorno::trErroAverbacao;
};

// The CT-e's XMLs and its insurer's settings: the first insurance row of a normal CT-e (tipo_cte
// 0) insured by the issuer (responsavel_seguro 4) whose endorsement is not cancelled.
TEnvioAverbacao lerDadosAverbacao(qint64 idCte);
// One call to the insurer: the CT-e XML for an endorsement, the cancellation event XML for a
// cancellation. Without the web service nothing is sent (trNaoUtilizaWebService, or
// trNaoPossuiSeguradora when no insurance row qualifies). A transport failure, a SOAP fault or an
// answer that cannot be read raises Exception.
TXMLAverbacao averbarCTe(bool cancelamento, qint64 idCte);
// Reads the insurer's answer; an answer that is not XML or lacks what is read raises Exception.
TXMLAverbacao lerRetornoAverbacao(const QString &retorno);
// The insurer's SOAP answer (HTTP `status`, its body and the transport's text of a failed
// status): the endorsement read from the operation's return, or Exception with the reason.
TXMLAverbacao lerRespostaAverbacao(int status, const QByteArray &corpo, const QString &textoErro);

// The request of averbaCTe20 as sent (ISO-8859-1) and its SOAPAction.
QByteArray EnvelopeAverbaCTe20(const QString &usuario, const QString &senha, const QString &codatm, const QString &xmlCTe);
QByteArray AcaoAverbaCTe20();

}  // namespace edoc
