#pragma once
// The tax authority's situation of a supplier's NF-e access key, asked when a clerk types the key
// of a new incoming invoice: the NF-e query service (SOAP interface ISDM, ConsultaNotasDestinadas;
// its address the setting "NFeDestinadas/Endereco", https unless the installation allows plain
// http) holds the NF-e addressed to the company; when it does not have the key yet, the
// electronic-document service is asked once to fetch the documents addressed to the company from
// the tax authority ("Documento=dfe") and the key is asked again.
//
// The outcome is what the header's save rules read: "N" (authorised), "NÃO LOCALIZADA" or the
// situation the service gave ("CANCELADA", "DENEGADA", ...). A key that could not be checked
// (service unreachable, a cut or malformed reply) is never taken as authorised.
#include <QDate>
#include <functional>
#include <QList>
#include <QString>

class TDatabase;
namespace edoc { class TClienteEDoc; }

namespace notaentrada {

struct NotaDestinada {
    QString chave, situacao;
    QString digVal;  // the digest of the document as the authority authorised it (digval), when given
};

// ConsultaNotasDestinadas of the company (CNPJ digits, group) between the two dates, filtered by
// the key (only a key of 44 digits is asked). Raises the failure's text.
QList<NotaDestinada> ConsultaNotasDestinadas(const QString &endereco, const QString &grupo, const QString &cnpj,
                                            const QDate &inicial, const QDate &final_, const QString &chave);

enum class Sincronismo { MaisDocumentos, Concluido, ConsumoIndevido, Erro };
struct ResultadoSincronismo {
    Sincronismo estado = Sincronismo::Erro;
    QString mensagem;  // the label's text
};
// Asks the electronic-document service to fetch the documents addressed to the company.
ResultadoSincronismo SincronizaDocumentosDestinados(const edoc::TClienteEDoc &cliente);

struct ResultadoChave {
    QString erroChave = QStringLiteral("NÃO LOCALIZADA");  // what the save rules read
    QString rotulo;          // the text beside the key
    bool autorizada = false;
    QString erro;            // the error shown to the clerk (empty when none)
    bool sincronizou = false;
    QString digVal;          // the authority's digest of the document of the key, as the service gave it
};

// Whether company `empresa` asks the tax authority's situation of the keys of its incoming
// invoices (erp_mat.nota_entrada_parametros.consulta_chave_acesso_sefaz > 0): the key query of the
// invoice's editor and the XML import's check of every document against the authority's copy.
bool ConsultaChaveConfigurada(TDatabase *db, qint64 empresa);
// The whole check of a key for an invoice of `empresa`: the query, one synchronisation when the
// key is not there yet (unless `jaSincronizado`) and the query again. `aoSincronizar`, when
// given, runs just before the synchronisation's request (the editor tells the clerk to wait).
ResultadoChave VerificaChaveAcesso(TDatabase *db, qint64 empresa, const QString &chave, const QDate &emissao,
                                   const QDate &entrada, bool jaSincronizado,
                                   const std::function<void()> &aoSincronizar = {});

// Closing's check of an incoming NF-e (where the installation asks for it, an invoice of species
// NFE with a key): the key's situation as the tax authority last answered it must be authorised,
// else the refusal's text is answered; an authorised key is confirmed once (the recipient's
// manifestation, event 1, recorded for EnviaManifestosPendentes to send after the closing; one the
// tax authority refused is recorded again) and an empty text answered.
QString VerificaSituacaoFechamento(TDatabase *db, qint64 nota);

}  // namespace notaentrada
