#pragma once
// The console's coupon interface: what a point-of-sale program does with the coupons of its
// schema erp_pdv through the electronic-document service. A coupon (erp_pdv.cupom with its items
// and receipts) is written as the TX2 text of an NFC-e (model 65) or, when the sale is issued as
// an invoice, of an NF-e of model 55; it is sent, queried, resolved, re-sent, cancelled, voided,
// e-mailed and printed, and every step is written to the point of sale's log memo and to the
// coupon's log columns. CF-e SAT coupons go to the SAT service of their PDV (U_SAT.h).
//
// No button of the console reaches these operations: the point-of-sale program creates the
// console, sets it up for its company and PDV (setarParametrosEDocNFCe) and calls them. All
// database work runs on the point-of-sale connection: the TDatabase named `ConexaoPDV` (see
// U_ConexaoPDV.h), a session of its own beside the host's; the order-category lookups of the
// intermediary run on the main connection ("Data_Base").
//
// Transactions: every situation writer runs as one transaction level of its own on the
// point-of-sale connection, so inside the cancellation's transaction it joins that transaction
// instead of committing it half-way.
#include "U_eDoc.h"
#include "U_eDocServico.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTextEdit;
class TComboBox;
class TQuery;

namespace edoc {

// The document kind of a coupon send.
enum class TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };
// Who drives the coupon operations: it decides when the coupon log reaches the database.
enum class TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };
// Which connection runs a point-of-sale statement: the host's ("Data_Base") or the point of sale's.
enum class TTipoConexao { tcBDE, tcDBE };

// The coupon being sent.
struct TNFCe {
    double id_NFCe = 0;
    QStringList NFCe;  // the TX2 text
    QString chave_acesso;
    QString situacao;
    QString descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = TTipoEnvioNFCe::teNFCE;
};

// A decoded status answer of the service.
struct TStatusNFCe {
    QString Ambiente;
    QString SitScan;
    QString SitSefaz;
    int Modo = 0;  // 0 Normal, 1 FSDA/FS, 2 DPEC, 3 SCAN
};

// The console's coupon interface.
class TCupomEDoc : public QObject {
    Q_OBJECT
public:
    // A child of the console, which it uses for the service client, the environment label,
    // the console's own log and the temporary folder.
    explicit TCupomEDoc(TF_eDoc *console);
    ~TCupomEDoc() override;

    // The DatabaseName of the point-of-sale connection.
    QString ConexaoPDV = QStringLiteral("PDV_DBXConnection");
    TOrigemEnvio_Log fOrigemEnvioNota = TOrigemEnvio_Log::oePDV;
    TTipoConexao FtipoConexao = TTipoConexao::tcDBE;
    // The last failed send or resolve ended with the service's stand-by exception.
    bool exceptionStandBy = false;
    TClienteEDoc &Servico() const;
    TF_eDoc *Console() const { return m_console; }

    // ---- set-up ----
    // Opens the point-of-sale parameters of the company and PDV (0: any PDV of the company) and
    // sets the service's address, identification and delimiter from them (checked as the
    // console's: host, port, group, user, password, delimiter). Without a row nothing changes.
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);
    TQuery *Q_Parametros_NFCe_DBE;  // left open for the operations
    TQuery *Q_NFCe;                 // the coupon of the last send or re-send
    TQuery *Q_Cancelamento_NFCe;
    QString Parametro(const QString &campo) const;  // a column of the current parameter row

    // ---- document, answers and log ----
    void RegistrarLogNFCe(const QString &Ocorrencia, QTextEdit *mmFita, double idCupom, const QColor &cor = Qt::black);
    TRetornoManager interpretarRetornoNFCe(const QString &linha, double idCupom) const;
    QString buscaDescricaoSituacaoNFCe(const QString &situacao) const;
    void gerarNFCeTX2(TNFCe &cupom, QTextEdit *mmFita);
    void gerarItensNFCeTX2(QStringList &lista, QTextEdit *mmFita, double idCupom);
    void gerarPagamentosNFCeTX2(QStringList &lista, double idCupom);
    void gerarEmailNFCeTX2(QStringList &lista, QTextEdit *mmFita, TTipoEnvioNFCe tipo, double idCupom);
    double empresaCupom(double idCupom) const;
    QString modeloDocumentoCupom(double idCupom) const;
    double categoriaPedidoCupom(double idCupom) const;
    QString cnpjIntermediadorCategoria(double categoria) const;
    QString perfilIntermediadorCategoria(double categoria) const;
    // The environment text: the console's label, else the NFC-e status answer's.
    QString Ambiente();

    // ---- status and contingency ----
    TStatusNFCe ConsultarStatusNFCe(QTextEdit *mmFita);
    static TStatusNFCe ValidarStatusNFCe(const QString &retorno);
    TRetornoManager avaliarRetornoContingencia(const QString &chave, const QString &resposta, const QString &modo,
                                               bool nfe, double id) const;

    // ---- sending and coupon states ----
    bool EnviarNFCe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                    TTipoEnvioNFCe TipoEnvio);
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
    void GravarXMLRetornoSefaz(const QString &XMLEnvio_RetornadoSEFAZ, const QString &RetornoSEFAZ, double id_cupom);
    void DescartarNFCe(double id_cupom, const QString &chave_Acesso, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio);
    void tratarRetornoNFCe(const TRetornoManager &retorno, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio);
    void setarSituacaoNFCeAutorizada(const TRetornoManager &retorno);
    void setarSituacaoNFCeDenegada(double idCupom);
    void setarSituacaoNFCeDigitacao(double idCupom);
    void setarSituacaoNFCeProcessamento(double idCupom);
    void setarSituacaoNFCeCancelada(const QString &dataCancelamento, const QString &motivo, const QString &usuario,
                                    double idCupom);
    void setarSituacaoNFCeNaoTransmitida(double idCupom);
    bool existeFechamentoCaixa(double idCupom);

    // ---- operations after the first send ----
    TRetornoManager ConsultarNFCe(double id_Cupom, const QString &chave_Acesso, QTextEdit *mmFita,
                                  TTipoEnvioNFCe TipoEnvio);
    QString ResolverNFCe(double id_cupom, const QString &chave_Acesso, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio);
    bool ReenviarNFCe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                      const QString &UserName, TTipoEnvioNFCe TipoEnvio, int docPendente);
    void TratarRejeicaoManagerNFCe(const QString &retorno, double idCupom);
    void CancelarNFCe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa, QTextEdit *mmFita,
                      const QString &UserName, TTipoEnvioNFCe TipoEnvio);
    TRetornoManager InutilizarNFCe(const QString &Serie, const QString &NotaIni, const QString &NotaFin,
                                   const QString &motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio);
    void EnviarEmailNFCe(double idCupom, const QString &Emails, const QString &Chave_Acesso, QTextEdit *mmFita,
                         TTipoEnvioNFCe TipoEnvio);
    void RecuperarXMLNFCe(const QString &chave_acesso, QTextEdit *mmFita, double id_Cupom, TTipoEnvioNFCe TipoEnvio);
    void CarregarMotivosContingenciaNFCe(TComboBox *Combo);

    // ---- printing ----
    QString ImprimirNFe_NFCeManagerEdoc(const QString &ID_CUPOM, const QString &chave_acesso, TTipoEnvioNFCe TipoEnvio,
                                        const QString &TipoImpressao);
    void ImprimirNFCe(const QString &chave_acesso, QTextEdit *mmFita);
    void PreviewNFCe(const QString &chave_acesso, QTextEdit *mmFita);

    // ---- CF-e SAT ----
    TRetornoManager EnviarCFeSAT(double id_Cupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                                 TTipoEnvioNFCe TipoEnvio);
    bool ReenviarCFe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                     const QString &UserName, TTipoEnvioNFCe TipoEnvio);
    void CancelarCFe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa, QTextEdit *mmFita,
                     const QString &UserName, TTipoEnvioNFCe TipoEnvio);

    // The query of one coupon by key (the field list the answer reader expects).
    TRetornoManager consultarNotaPorChave(const QString &chave, double idCupom, TTipoEnvioNFCe tipo);
    // The database server's date and time on the point-of-sale connection ("dd/mm/yyyy hh:nn:ss").
    QString fDataServidor();

private:
    TRetornoManager enviarLote(QTextEdit *mmFita, const TFormaEmissao &forma, double idCupom, TTipoEnvioNFCe tipo);
    bool validarSituacaoEnvioNFCe(const QString &operacao, const TFormaEmissao &forma);
    void atualizarDataEmissaoCupom(double idCupom);
    void gravaArquivoTX2NFCe(const TNFCe &cupom);
    QString solicitarResolucaoNFCe(const QString &chave, TTipoEnvioNFCe tipo);
    QString solicitarCancelamentoNFCe(const QString &justificativa, TTipoEnvioNFCe tipo);
    TRetornoManager lerRetornoCancelamentoNFCe(const QString &retorno) const;
    void gravarProtocoloCancelamentoNFCe(const QString &protocolo, double idCupom);
    QString consultarXmlDestinatarioNFCe(const QString &chave, TTipoEnvioNFCe tipo);
    void abreCupom(TQuery *q, double idCupom);
    void setarSituacao(double idCupom, const QString &situacao, const QString &falha);
    void Log(QTextEdit *mmFita, const QString &texto, double idCupom = 0, const QColor &cor = Qt::black)
    {
        RegistrarLogNFCe(texto, mmFita, idCupom, cor);
    }

    TF_eDoc *m_console;
};

// The situation letter of a service word for a coupon (AUTORIZADA A, CANCELADA C, DENEGADA G,
// REJEITADA and INUTILIZADA D, other words unchanged), after the reasons that mean "still with
// the service": those leave the coupon in P.
QString MapeiaSituacaoCupom(const QString &situacaoServico, const QString &descricaoRetorno);
// The service's address of a coupon kind: "nfce" for NFC-e, "nfe" for the others.
QString CaminhoCupom(TTipoEnvioNFCe tipo);

}  // namespace edoc
