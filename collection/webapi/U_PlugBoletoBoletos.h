#pragma once
// Boleto operations of the web-API client: the boleto JSON built from a title row through the
// field maps, the include of titles as boletos, the status query with the PDF of each boleto, and
// the PDF of a batch for opening or printing.
//
// The operations talk to the service and report each boleto's outcome; storing ids and PDFs on
// the titles is the caller's (the boleto screens and the homologation keep their own queries).
#include "DateTime.h"
#include "U_PlugBoleto.h"

#include <QDateTime>
#include <QVariant>

#include <functional>

class TDataSet;

namespace plugboleto {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

struct TDeDadosParaJSON {
    QString NomeColunaDataSet;  // empty: the member has no column and always gets its type's default
    QString NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

// The 58 members of a boleto object, in order, and the one member of a print request.
const QList<TDeDadosParaJSON> &ListaCamposBoleto();
const QList<TDeDadosParaJSON> &ListaCamposImpressao();

// One row of a title query: columns in order, looked up by name ignoring case. The kind of a
// value decides its conversion: double = float column, int/qlonglong = integer column,
// QDate/QDateTime = date column, anything else = other.
class TLinhaDados {
public:
    TLinhaDados() = default;
    TLinhaDados(std::initializer_list<QPair<QString, QVariant>> colunas);
    void Define(const QString &coluna, const QVariant &valor);
    bool Tem(const QString &coluna) const;
    QVariant Valor(const QString &coluna) const;  // null when missing
    QString Texto(const QString &coluna) const;   // TextoColuna of the value
private:
    QList<QPair<QString, QVariant>> m_colunas;
    int Indice(const QString &coluna) const;
};
// The current row of a dataset.
TLinhaDados LinhaDoDataSet(const TDataSet &dados);

// A column's text as the screens show it: dates "dd/mm/yyyy" (with " hh:nn:ss" when the time is
// not midnight), numbers in the shortest form with a decimal comma and no thousands separator.
QString TextoColuna(const QVariant &valor);
// 1234.5 -> "1.234,50" (",0.00" / "#,##0.00" with Brazilian separators); "####0.00" -> "1234,50".
QString FormataMilhar(double valor);
QString FormataSimples(double valor);

// Boleto object of a row (field map in order), then "TituloMensagem01".."08" for the non-empty
// message lines.
QByteArray MontaJsonBoleto(const TLinhaDados &linha, const QStringList &mensagens);
// Print-request object: the print field map, then "Boletos" (the ids as JSON strings).
QByteArray MontaJsonImpressao(const TLinhaDados &linha, const QStringList &ids);

// Values put into the observation template of the account or bank.
struct TValoresObservacao {
    QString numeroNota;     // "<numero nota>"
    QString numeroPedido;   // "<numero pedido>"
    QString codigoCliente;  // "<codigo cliente>"
    QString codigoAgente;   // "<codigo agente>"
    double abatimento = 0;  // "<valor abatimento>" (DESCONTO_ABATIMENTO)
    double multa = 0;       // "<valor_multa>" (VALOR_MULTA)
    double diasProtesto = 0;// "<dias protesto>" (DIAS_PROTESTO)
};
QString SubstituiObservacao(QString texto, const TValoresObservacao &valores);
// Up to eight message lines: each the next sentence (through its "."), trimmed, cut to 70
// characters, without accents. A "." between two digits (an amount such as 1.234,56) does not end
// a sentence. Text after the last sentence end is not sent.
QStringList MensagensObservacao(const QString &observacao);
QString RemoveAcento(const QString &texto);

// ---- include ----
struct TTituloInclusao {
    TLinhaDados linha;  // the title query's row: the field map's columns plus SEQUENCIAL_TITULO_RECEBER,
                        // NUMERO_TITULO_BANCO, and ID_INTEGRACAO_PLUGBOLETO when known
    QString observacao; // the observation template (OBSERVACAO_BOLETO)
    TValoresObservacao valores;  // abatimento, multa and dias are read from the row when left 0
};

enum class TSituacaoInclusao {
    Incluido,        // accepted: idIntegracao holds the service's id
    Recusado,        // 200 with "_falha"
    Recusado400,     // required beneficiary fields
    Recusado403,     // bank, account or check digit
    ErroHttp,        // any other HTTP status: not included
    JaRegistrado,    // the title already has an integration id: not sent again
};
struct TInclusaoBoleto {
    qint64 titulo = 0;
    qint64 contaCorrente = 0;  // SEQ_CONTA_CORRENTE_DEFAULT of the row
    QString nossoNumero;
    TSituacaoInclusao situacao = TSituacaoInclusao::ErroHttp;
    QString idIntegracao;
    int status = 0;
    QString aviso;     // the warning the caller shows (400/403), empty otherwise
    QString resposta;  // the reply body
};
struct TResultadoInclusao {
    QList<TInclusaoBoleto> boletos;  // one per title, in order
    QStringList erros;               // lines for the log, in red
    QStringList sucessos;            // lines for the log, in green
};
// Registers each title (POST "[boleto]" to UrlBoletosLote, one request per title). A transport
// failure or a malformed reply raises, ending the include at that title (earlier outcomes are
// lost to the caller only if it does not catch: use `parcial` to keep them).
TResultadoInclusao IncluiBoletosPlugBoleto(const TClientePlugBoleto &cliente, const QList<TTituloInclusao> &titulos,
                                           bool comLog, TResultadoInclusao *parcial = nullptr);

// ---- status query and print batch ----
struct TBoletoRequisicao {
    qint64 titulo = 0;
    double valor = 0;
    QString idIntegracao;  // empty: the row is skipped
    TLinhaDados linha;     // TIPO_IMPRESSAO_PLUGBOLETO when the query has it
};
struct TBoletoPdf {
    qint64 titulo = 0;
    double valor = 0;
    QString idIntegracao;
    QString nomeArquivo;  // "pb_" + dd-mm-yyyy + "_" + id + ".pdf"
    QByteArray pdf;
};
struct TResultadoConsulta {
    QList<TBoletoPdf> pdfs;  // boletos whose PDF was fetched, in order
    bool falha = false;      // a boleto in failure ended the query
    QString aviso;           // "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."
    QString motivo;          // the service's "motivo"
};
// Status query: per row with an id, its situation; a valid one gets a print request and its PDF.
// HTTP errors and transport failures raise (the PDFs fetched before are in `parcial`).
TResultadoConsulta ConsultaBoletosPlugBoleto(const TClientePlugBoleto &cliente, const QList<TBoletoRequisicao> &boletos,
                                             const QDate &hoje = DateTimeToQDate(Date()), TResultadoConsulta *parcial = nullptr);

struct TResultadoImpressao {
    bool gerado = false;
    QString arquivo;       // the saved PDF
    QStringList idsImpressos;
    QString erro;          // the message the caller shows when nothing was generated
    QStringList log;       // lines for the log, in red
};
// Print batch: the PDF of all rows' valid boletos saved as pasta + "BRUMALISPlugBoleto.pdf"
// (the program's folder when empty), then handed to `abre` for action "Open" or "Print".
TResultadoImpressao ImprimeBoletosPlugBoleto(const TClientePlugBoleto &cliente, const QList<TBoletoRequisicao> &boletos,
                                             const QString &acao, const QString &pasta,
                                             const std::function<void(const QString &arquivo, const QString &acao)> &abre = {});

}  // namespace plugboleto
