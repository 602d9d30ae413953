#pragma once
// "Multi CTe" (TF_MultiCTe): one billed load list handed to the transport-management platform
// MultiCTe as a cargo with one order per invoice. The platform issues the CT-e of each invoice and
// the MDF-e of the trip; the console sends ("Envia"/"Reenvia"), resolves (sends the NF-e XML of the
// orders not yet integrated and fetches the CT-e and MDF-e, or asks how a cancellation ended),
// cancels the cargo with a typed reason, and shows or prints the PDFs of the marked CT-e and of
// the MDF-e. Every platform call writes a row of the integration log; progress goes to the log
// on screen. Nothing runs in a database transaction: each write is applied on its own.
//
// The returned CT-e are not imported as incoming invoices here: the console keeps them (XML and
// PDF) on the order's row.
#include "C_Single_Form5.h"
#include "MultiCTeSoap.h"
#include "TQuery.h"
#include "UiTypes.h"

#include <QPointer>
#include <QString>

#include <functional>

class QTextEdit;
class TDataSource;
class TDBGrid;
class TGroupBox;
class TLabel;
class TMemo;
class TSpeedButton;

class TF_MultiCTeMotivoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MultiCTeMotivoCancelamento(QObject *AOwner);
    TLabel *Label1;
    TMemo *edtMotivo;
    TSpeedButton *btnConfirmar;  // "&Confirmar"
    // The reason as typed, lines joined with CR LF.
    QString Motivo() const;
    void FormShow(TObject *Sender) override;
    void btnConfirmarClick(TObject *Sender);
};

class TF_MultiCTe : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MultiCTe(QObject *AOwner);
    ~TF_MultiCTe() override;

    qint64 FSequencialRomaneio = 0;
    // The last request (token hidden) and answer of a platform call.
    QString FXMLRequest, FXMLResponse;

    TQuery *Q_Romaneio, *Q_NotasFiscais, *Q_DadosAPI, *Q_ItemMultiCTe, *Q_RomaneioMultiCTe, *Q_Remetente,
        *Q_Transportadora, *Q_Veiculo, *Q_ItensNotaFiscal;
    TDataSource *DS_NotasFiscais;

    TSpeedButton *B_Localiza;  // "&Localiza"
    TLabel *lblRomaneio, *lblTransportador, *lblPlaca, *lblSituacaoCarga, *lblMDFeNumero, *lblMDFeSituacao;
    TDBGrid *cxGridNotasFiscais;
    TSpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;
    TSpeedButton *btnEnviarNFe, *btnResolveNFe, *btnCancelaNFe, *btnVisualizaCTe, *btnImprimeCTe, *btnVisualizaMDFe,
        *btnImprimeMDFe;
    QTextEdit *RichProgresso;

    void FormShow(TObject *Sender) override;
    void B_LocalizaClick(TObject *Sender);
    void btnEnviarNFeClick(TObject *Sender);
    void btnResolveNFeClick(TObject *Sender);
    void btnCancelaNFeClick(TObject *Sender);
    void btnVisualizaCTeClick(TObject *Sender);
    void btnImprimeCTeClick(TObject *Sender);
    void btnVisualizaMDFeClick(TObject *Sender);
    void btnImprimeMDFeClick(TObject *Sender);
    void b_SelecionarTodosClick(TObject *Sender);
    void b_DesmarcarTodosClick(TObject *Sender);
    void b_InverterSelecaoClick(TObject *Sender);

    void exibirLog(const QString &texto, TColor cor = clBlack);
    void ValidaConfiguracaoAPI();
    void ValidaSituacaoNFe();
    int QuantidadeNotasSelecionadas() const;
    void MarcaTodasNotas(int valor);
    void InverteSelecaoNotas();

    // Platform operations.
    QString NomeServicoMultiCTe(int servico) const;
    QString URLServicoMultiCTe(int servico) const;
    void AdicionaCargaNotaFiscal(bool fecharCarga, bool reenvio);
    QString EnviaArquivoXMLNFe(qint64 pedido, qint64 idNotaFiscal);
    void IntegraNotasFiscais(qint64 protocoloCarga, qint64 protocoloPedido, const QString &token, qint64 pedido);
    void BuscaCTesCarga();
    void BuscaMDFesCarga();
    void SolicitaCancelamentoCarga(qint64 protocolo, const QString &motivo, const QString &usuario);
    void ConsultaCancelamentoCarga(qint64 protocolo);
    void AtualizaSituacaoCarga(qint64 protocolo);
    void GravaLogIntegracao(const QString &recurso, const QString &chave, const QString &resposta,
                            const QString &requisicao, bool pendente, const QString &mensagem, const QString &identificador);
    qint64 RetornaIdRecursoIntegracao(const QString &recurso) const;

    // PDFs of the marked CT-e (tipo 0) or of the MDF-e (tipo 1): print (acao 0) or open (acao 1).
    QString GravaArquivoPDF(qint64 id, int tipo);
    void GeraPDFSelecionados(int acao, int tipo);

    // Cargo situation and document situation texts.
    static QString DescricaoSituacaoCarga(const QString &nome);
    static QString SiglaSituacaoCTe(const QString &situacaoSefaz);
    static QString SiglaSituacaoMDFe(const QString &status);

    QPointer<TF_MultiCTeMotivoCancelamento> F_MultiCTeMotivoCancelamento;

private:
    frete::multicte::TRespostaMultiCTe Chama(int servico, const QString &operacao,
                                             const QList<frete::multicte::TElementoSoap> &parametros);
    void GravaLog(const QString &recurso, const QString &chave, bool pendente, const QString &mensagem,
                  const QString &identificador);
    void ReabreItem(qint64 pedido);
    void ReabreRomaneioMultiCTe();
    // The current cargo row's id, inserting one for the load list when it has none.
    qint64 CargaAtual();
    QString Romaneio() const;
    void ErroEmVermelho(const QString &abertura, const QString &mensagem);
    // The CT-e returned for the load list become incoming invoices (when the import is installed).
    void ImportaCTesRetornados();
    void AtualizaBotoes();
    frete::multicte::TElementoSoap GeraDestinatarioCarga();
    frete::multicte::TElementoSoap GeraRemetenteCarga();
    frete::multicte::TElementoSoap GeraTransportadoraCarga();
    frete::multicte::TElementoSoap GeraVeiculoCarga(bool reboque);
};

extern QPointer<TF_MultiCTe> F_MultiCTe;

namespace frete {
// The billing desk's "Multi CTe": the console for one load list, shown modally and released.
void AbreMultiCTe(QObject *owner, qint64 sequencialRomaneio);
}  // namespace frete

namespace frete {
// The import of a returned CT-e (row of erp_ven.item_multicte) into an incoming invoice of the
// company, installed by the incoming invoices' XML import: answers the error text, empty on success.
using TImportaCTeMultiCTe = std::function<QString(qint64 empresa, qint64 idItemMultiCte)>;
void DefineImportacaoCTeMultiCTe(TImportaCTeMultiCTe importa);
}  // namespace frete
