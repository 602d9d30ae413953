#pragma once
// Wire form of the transport-management platform MultiCTe: four WCF services ("Cargas.svc",
// "NFe.svc", "CTe.svc", "MDFe.svc") spoken in SOAP 1.2, document/literal wrapped, UTF-8, with the
// company's integration token in a single header element <Token xmlns="Token">.
//
// A request is a tree of elements, each in the namespace of the data contract that declares it;
// the writer puts a default-namespace declaration on every element whose namespace differs from
// its parent's, so every element is unprefixed and a list item of another contract (Produto,
// Motorista) carries its own declaration. Only the members a caller adds are sent.
//
// The token travels only in the request: the copy of the request kept for the screen and the
// integration log has it replaced (OcultaToken). Transport failures and SOAP faults raise
// Exception with their own text; an answer is read as the envelope of every operation
// (CodigoMensagem, Mensagem, Objeto).
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

namespace frete::multicte {

// The platform's WCF service namespace, and the data-contract namespace of a CLR namespace.
inline const QString kNsServico = QStringLiteral("http://tempuri.org/");
inline const QString kNsStream = QStringLiteral("http://schemas.microsoft.com/Message");
QString NsContrato(const QString &clrNamespace);

// The data-contract namespaces the messages use.
namespace ns {
QString Carga();         // Dominio.ObjetosDeValor.WebService.Carga
QString Pessoas();       // Dominio.ObjetosDeValor.Embarcador.Pessoas
QString Localidade();    // Dominio.ObjetosDeValor.Embarcador.Localidade
QString ObjetosValor();  // Dominio.ObjetosDeValor
QString Filial();        // Dominio.ObjetosDeValor.Embarcador.Filial
QString CargaEmb();      // Dominio.ObjetosDeValor.Embarcador.Carga
QString Pedido();        // Dominio.ObjetosDeValor.Embarcador.Pedido
QString Frota();         // Dominio.ObjetosDeValor.Embarcador.Frota
QString NFe();           // Dominio.ObjetosDeValor.Embarcador.NFe
QString Enumeradores();  // Dominio.ObjetosDeValor.Embarcador.Enumeradores
}  // namespace ns

enum TServicoMultiCTe { smCargas = 0, smNFe = 1, smCTe = 2, smMDFe = 3 };
// "Cargas.svc", "NFe.svc", "CTe.svc", "MDFe.svc".
QString NomeServicoMultiCTe(int servico);
// The action of an operation: service namespace + "I" + service name + "/" + operation.
QString AcaoMultiCTe(int servico, const QString &operacao);

// One element of a request.
struct TElementoSoap {
    QString nome;
    QString ns;        // the element's own namespace (of the contract that declares it)
    QString nsFilhos;  // the namespace of what it holds (its type's contract)
    QString texto;
    QList<TElementoSoap> filhos;

    TElementoSoap() = default;
    TElementoSoap(QString n, const QString &uri) : nome(std::move(n)), ns(uri), nsFilhos(uri) {}
    // A member with a text value, in the namespace of what this element holds.
    TElementoSoap &texto_(const QString &membro, const QString &valor);
    TElementoSoap &logico(const QString &membro, bool valor);
    TElementoSoap &inteiro(const QString &membro, qint64 valor);
    // A decimal as plain decimal text ("1200.5"; never an exponent).
    TElementoSoap &decimal(const QString &membro, double valor);
    // A member whose children are in `nsTipo` (the member's own contract); returns the member.
    TElementoSoap &membro(const QString &membro, const QString &nsTipo);
    TElementoSoap &adiciona(const TElementoSoap &filho);
};

// The decimal text of a number ("0", "12.5", "1067.125").
QString TextoDecimal(double valor);

// The whole request: declaration, envelope, the Token header and the wrapped operation.
QByteArray EnvelopeMultiCTe(const QString &token, const QString &operacao, const QList<TElementoSoap> &parametros);
// The request with the text of its Token header replaced by "***".
QString OcultaToken(const QString &requisicao);

// The envelope of an answer.
struct TRespostaMultiCTe {
    int codigoMensagem = 0;
    QString mensagem;
    QDomElement objeto;  // null when the answer has no Objeto
    QDomDocument documento;
};

// The parts of one call as the console keeps them.
struct TTrocaMultiCTe {
    QString requisicao;  // as sent, the token hidden
    QString resposta;    // as received
};

// One call: POST to `endereco` with the SOAP 1.2 content type and action, timeout `timeoutMs`,
// https unless the installation allows plain http. Fills `troca` before and after the call.
// Raises Exception on a transport failure ("Falha na comunicação com a plataforma Multi CTe: ..."),
// a SOAP fault (its reason text) or an answer that is not the operation's envelope.
TRespostaMultiCTe ChamaMultiCTe(const QString &endereco, const QString &token, int servico, const QString &operacao,
                                const QList<TElementoSoap> &parametros, TTrocaMultiCTe &troca, int timeoutMs = 60000);

// Reads the answer body of `operacao`; raises Exception as ChamaMultiCTe.
TRespostaMultiCTe LeRespostaMultiCTe(const QByteArray &corpo, const QString &operacao);

// Element helpers over answers: the first child with a local name (any namespace), its text.
QDomElement FilhoMultiCTe(const QDomElement &pai, const QString &nome);
QString TextoMultiCTe(const QDomElement &pai, const QString &nome);
QList<QDomElement> FilhosMultiCTe(const QDomElement &pai);

}  // namespace frete::multicte
