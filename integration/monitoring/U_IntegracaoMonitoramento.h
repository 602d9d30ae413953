#pragma once
// The older road to the trip monitoring: a billed load list goes as one trip to the Ravex SOAP 1.1
// service (SiviraFullWebService, document/literal, UTF-8) of companies whose sales parameters say
// utiliza_monitoramento_viagem = 1 and layout_integracao = "R"; the trip is cancelled there after
// its invoices are. No screen: the document console calls these routines and shows their message.
//
// The trip is built from the database (header, one stop per delivery place or customer, the
// invoices of each stop, the items of each invoice), sent with ImportarViagem, and the load list
// records an XML copy of the request and of the answer, its status ('A' accepted, 'P' pending),
// the date, the user and the trip id (protocol). The copies never hold the password: it travels
// only in the service call (https unless the installation allows plain http).
//
// Numbers are written with a point whatever the process's decimal setting; nothing global is
// changed while a trip is built or sent.
#include "UiTypes.h"

#include <QString>

#include <vector>

class QTextEdit;

namespace monitoramento {

enum TServico { ImportarViagem = 0, CancelarViagem = 1 };
QString NomeServico(TServico servico);   // "ImportarViagem", "CancelarViagem"

// One object of a service message: its type's name and its fields in the type's order.
struct TCampoSoap;
struct TObjetoSoap {
    QString tipo;
    std::vector<TCampoSoap> campos;

    TObjetoSoap &texto(const QString &nome, const QString &valor);
    TObjetoSoap &inteiro(const QString &nome, qint64 valor);
    // A decimal written from its value ("0", "12.5"), or from a text already formatted ("10.0").
    TObjetoSoap &decimal(const QString &nome, double valor);
    TObjetoSoap &decimalTexto(const QString &nome, const QString &texto);
    // A date-time given as the database value "yyyy-MM-ddTHH:mm:ss" (empty: not filled),
    // passed to the service as a UTC time without conversion.
    TObjetoSoap &dataHora(const QString &nome, const QString &valorIso);
    TObjetoSoap &logico(const QString &nome, bool valor);
    // Fields of the type the trip does not fill (their empty value).
    TObjetoSoap &naoPreenchido(const QString &nome, int tipoCampo);
    TObjetoSoap &lista(const QString &nome, std::vector<TObjetoSoap> itens);
    const TCampoSoap *campo(const QString &nome) const;
};

struct TCampoSoap {
    enum Tipo { Texto, Inteiro, Decimal, DataHora, Logico, Lista };
    QString nome;
    Tipo tipo = Texto;
    bool preenchido = true;
    QString valor;                      // text form (date-times: "yyyy-MM-ddTHH:mm:ss")
    std::vector<TObjetoSoap> itens;     // Lista
};

// The answer of both operations: Id (the trip id; above 0 means accepted), Mensagem, Identificador.
struct TRetornoSoap {
    int Id = 0;
    QString Mensagem;
    QString Identificador;
};

// The service namespace (setting "Monitoramento/NamespaceRavexSoap" of the "Brumalis" settings;
// the provider's description gives it; default "http://tempuri.org/"). The SOAP action of an
// operation is the namespace without a final "/", then "/" and the operation.
QString NamespaceRavexSoap();
void DefineNamespaceRavexSoap(const QString &ns);

// Sends the trip of the load list. `protocolo` is -1 unless the service answered; `mensagem` is
// empty when the road is off for the company, else a parameter error, "<Id> - <Mensagem>" of the
// answer, or "Falha no envio do XML. Erro: " + the error. Never raises. With `grava` the answer
// is recorded on the load list (GravaEnvioMonitoramento).
void EnviaViagemMonitoramento(qint64 empresa, qint64 romaneio, bool grava, QString &xmlEnvio, QString &xmlRetorno,
                              int &protocolo, QString &mensagem);

// Cancels the trip `idViagem` (the load list's protocolo_envio_moni) with the company's
// cancellation code; `identificador` is the load-list number as text. Same messages as the send.
// With `grava` an accepted cancellation is recorded on the load list.
void CancelaViagemMonitoramento(int idViagem, const QString &identificador, const QString &cnpj, qint64 empresa,
                                bool grava, QString &xmlRetorno, int &protocolo, QString &mensagem);

// The trip of the load list from the database. Raises Exception when the load list has no trip
// header (no company postal code in the postal-code table, no sales region, no parameters).
TObjetoSoap PreencheViagemMonitoramento(qint64 romaneio);

// The XML copy of a request (`resposta` false: operation element, Login, an empty Senha, the
// object) or of an answer (operation + "Response" twice), the operation element in `ns`.
QString GeraXMLEnvelopeMonitoramento(const TObjetoSoap &objeto, const QString &usuario, TServico servico,
                                     bool resposta, const QString &ns);

// The request as it goes to the service (with the password) and the answer read from a body.
QByteArray EnvelopeServico(TServico servico, const QString &ns, const QString &usuario, const QString &senha,
                           const TObjetoSoap &parametros);
TObjetoSoap ObjetoRetorno(const TRetornoSoap &r);

void GravaEnvioMonitoramento(const QString &xmlEnvio, const QString &xmlRetorno, int protocolo, qint64 romaneio);
// Records an accepted cancellation (protocol above 0); a refusal leaves the load list as it was.
void GravaCancelamentoMonitoramento(int protocolo, qint64 romaneio);

// One line of a console's log in the colour (bold unless black); an empty text is a blank line.
void AdicionaLogMonitoramento(QTextEdit *log, const QString &texto, TColor cor);

}  // namespace monitoramento
