#pragma once
// Remittance and return files through the boleto web API: the service writes the bank remittance
// of registered boletos (or forwards it to the bank itself), reads the bank's return file, and
// hands back its reading, which becomes rows of ERP_FIN.ARQUIVO_RETORNO.
//
// The operations talk to the service and return what it said; the bookkeeping rows (remittance,
// its errors, the return's token and items) are written by the caller with the values given here.
#include "U_PlugBoleto.h"
#include "U_PlugBoletoBoletos.h"

#include <QDate>

namespace plugboleto {

inline const QString kRemessaAutomaticaEnviada = QStringLiteral("Remessa Automática enviada ao PlugBoleto com sucesso!");
inline const QString kRetornoImportado = QStringLiteral("Arquivo de Retorno Importado com sucesso.");

struct TArquivoRemessa {
    QString nome;      // the service's "arquivo", reduced to a safe file name
    QByteArray texto;  // "remessa" decoded from Base64
    QString situacao;  // 'G' "GERADA", 'F' "FALHA", 'E' any other
    QString mensagem;  // "mensagem"
    QString caminho;   // where it was saved (empty: not saved; the caller offers a save dialog)
};
struct TResultadoRemessa {
    bool automatica = false;         // kind 1: the service forwards the remittance to the bank
    QList<TArquivoRemessa> arquivos; // generated files
    QStringList erros;               // refused boletos ("idintegracao" + "_erro"), only when nothing was generated
    QString pasta;                   // the folder of the saved files (DIRETORIO_REMESSA)
};
// The remittance row of an automatic remittance: SITUACAO 'E', MENSAGEM, NOME_ARQUIVO.
inline const QString kMensagemRemessaAutomatica = QStringLiteral("Remessa Encaminhada ao Banco");
QString NomeRemessaAutomatica(qint64 sequencialRemessa);  // "Remessa Automatica <key>"

// Remittance of the boletos `ids` (kind 0 "PlugBoleto Manual", 1 "PlugBoleto Automático"):
// GET of the boletos, then POST of the ids (a JSON array of strings) to UrlRemessasLote. Kind 0
// reads the reply (TrataRetornoRemessaPlugBoleto) and saves each file into `pasta` when given.
// HTTP errors raise "Erro HTTP <status> na remessa do PlugBoleto: <body>".
TResultadoRemessa EnviaRemessaPlugBoleto(const TClientePlugBoleto &cliente, const QStringList &ids, int tipo, const QString &pasta);
TResultadoRemessa TrataRetornoRemessaPlugBoleto(const QByteArray &resposta, const QString &pasta);
// The base name of a file name given by the service, letters, digits, "-", "_" and "." only,
// ending in ".txt" or ".rem" (".txt" is added otherwise); raises when nothing is left.
QString NomeArquivoSeguro(const QString &nome);

// Return upload: POST {"Arquivo": the file in Base64} to UrlRetornos; returns the token
// ("_dados"."protocolo"). Any HTTP error, and a reply without a token, raise
// "Ocorreu o Erro " + the reply body.
QString EnviaArquivoRetornoPlugBoleto(const TClientePlugBoleto &cliente, const QByteArray &arquivo);

// One movement of a reconciled title ("TituloMovimentos"); without movements, one "2" "Entrada
// Confirmada" of today.
struct TMovimentoRetorno {
    QString codigo;
    QString mensagem;  // accents stripped
    QString data;
    QString taxa;      // "0,00" counts as empty
};
struct TTituloConciliado {
    QString idIntegracao;
    QJsonObject boleto;  // the first element of "_dados" of the boleto's GET
    QList<TMovimentoRetorno> movimentos;
    bool comMovimentos = false;  // false: the single "Entrada Confirmada" movement
};
struct TTituloNaoConciliado {
    QString ocorrencia, codigoMovimento, nossoNumero, valorPago, pagamentoData, pagamentoRealizado, pagamentoDataCredito,
        numeroDocumento, valorTaxaCobranca, identificacaoEmpresa;
};
struct TResultadoRetorno {
    QList<TTituloConciliado> conciliados;
    QList<TTituloNaoConciliado> naoConciliados;
    QStringList ignorados;  // reconciled ids whose GET failed (skipped)
};
// Return result: GET UrlRetornoToken + token, then one GET per reconciled title. Both lists empty
// raise "Ocorreu um Erro ao Tentar Consultar o Arquivo " + "mensagem" + " ". An HTTP error of the
// return itself raises; of a reconciled title skips that title.
TResultadoRetorno ConsultaRetornoPlugBoleto(const TClientePlugBoleto &cliente, const QString &token, const QDate &hoje = DateTimeToQDate(Date()));

// The values of the ERP_FIN.ARQUIVO_RETORNO rows the service gives (numbers as double, dates as
// QDate). Left to the caller, from the database: SEQUENCIAL_RETORNO, CODIGO_EMPRESA, the accounts
// (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_CONTA_ORIGINAL), SEQUENCIAL_TITULO_RECEBER, and
// CODIGO_OCORRENCIA of reconciled rows (the instruction of the movement code, given here as
// "OCORRENCIA_PLUGBOLETO"); of non-reconciled rows also the account and agency numbers.
// A number or date the service sends in a form that cannot be read raises EConvertError.
QList<TLinhaDados> LinhasTituloConciliado(const TTituloConciliado &titulo);
TLinhaDados LinhaTituloNaoConciliado(const TTituloNaoConciliado &titulo);
double NumeroRetorno(const QString &texto);
QDate DataRetorno(const QString &texto);  // null for "" and "null"

}  // namespace plugboleto
