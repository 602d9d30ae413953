#pragma once
// Account and collection agreement of the beneficiary at the boleto web API: the account is
// registered once (POST, the service assigns its id) and updated afterwards (PUT to its id); the
// same for the agreement (convênio) of a collection species under that account.
#include "U_PlugBoleto.h"

namespace plugboleto {

// Account body, every member a string, in this order: "ContaCodigoBanco", "ContaNumero",
// "ContaAgencia", "ContaNumeroDV", "ContaTipo" ("CORRENTE"), "ContaCodigoBeneficiario",
// "ContaCodigoEmpresa". The agency digit is read with the account but not sent.
struct TContaPlugBoleto {
    QString codigoBanco;
    QString numero;
    QString agencia;
    QString agenciaDV;
    QString numeroDV;
    QString codigoBeneficiario;
    QString codigoEmpresa;
};
QByteArray MontaJsonConta(const TContaPlugBoleto &conta);

// Agreement body in this order: "ConvenioNumero", "ConvenioDescricao", "ConvenioCarteira"
// ("0" without a carteira), "ConvenioEspecie" ("R$"), "ConvenioPadraoCNAB", "ConvenioNumeroRemessa"
// (strings), "ConvenioReiniciarDiariamente" (false), "Conta" (number: the account's id).
struct TConvenioPlugBoleto {
    QString numero;         // ID_ESPECIE_COBRANCA of the species
    QString descricao;
    QString carteira;       // CODIGO_CARTEIRA; empty: "0"
    int layoutRemessa = 0;  // LAYOUT_REMESSA of the parameter record
    QString numeroRemessa;  // the remittance number; empty when no remittance was made yet
    qint64 conta = 0;       // ID_CONTA_PLUGBOLETO
};
// LAYOUT_REMESSA 0 "240", 1 "400", 2 "444", 3 "240"; any other value is refused.
QString PadraoCnab(int layoutRemessa);
QByteArray MontaJsonConvenio(const TConvenioPlugBoleto &convenio);

struct TRegistroPlugBoleto {
    QString id;        // the id at the service (assigned by a POST, or the one given for a PUT)
    QString resposta;  // the reply text
};

// Registers (idExistente empty: POST to UrlContas) or updates (PUT to UrlConta + id) the account.
// An HTTP error raises "Houve um erro ao Sincronizar a Conta e Convênio com o PlugBoleto:" + the
// reply body. A registration whose reply "_status" is not "sucesso", or that carries no
// "_dados"."id", raises "Ocorreu um erro ao salvar o ID_CONTA_PLUGBOLETO, Verifique: " + the
// service's message (or the reply). An update answered with a "_status" other than "sucesso"
// raises the sync error as well.
TRegistroPlugBoleto RegistraConta(const TClientePlugBoleto &cliente, const TContaPlugBoleto &conta, const QString &idExistente);
// The same for the agreement (UrlConvenios / UrlConvenio + id, "ID_CONVENIO_PLUGBOLETO").
TRegistroPlugBoleto RegistraConvenio(const TClientePlugBoleto &cliente, const TConvenioPlugBoleto &convenio, const QString &idExistente);

// The text of a completed sync: the account reply, five blanks, the agreement reply.
QString TextoSincronizacao(const TRegistroPlugBoleto &conta, const TRegistroPlugBoleto &convenio);

}  // namespace plugboleto
