#pragma once
// The CT-e of the console's CT-e and trip tabs: the tabs' queries and selection, the CT-e modes
// and service status, "Envia" (one batch, or one request per CT-e for the layout 4.00),
// "Resolve", the situation writers of erp_fis.cte (D -> P before anything is sent -> A, G, C, P,
// or back to D), the CT-e query by key, the cancellation-event XML, the CT-e e-mail and the DACTE
// preview (U_CTeTransmissao.cpp); the cargo-insurance endorsement pass (U_CTeAverbacao.cpp); the
// freight letters and fuel orders of the trips (U_CTeViagem.cpp).
//
// The controller is a child of the console (TControleCTe::De finds or creates it) and works on
// the console's public members: its log, buttons, tabs, grids, mode combo and service client.
#include "DateTime.h"
#include "U_CTe.h"

#include <QObject>

#include <memory>
#include <QString>
#include <QStringList>

class TDataSet;
class TF_eDoc;
class TQuery;
class TSpeedButton;
class TUpdateSQL;
struct TFormaEmissao;

namespace edoc {

struct TRetornoManager;

class TControleCTe : public QObject {
public:
    // The controller of `console`, created on first use.
    static TControleCTe &De(TF_eDoc &console);

    // ---- entry points and tabs ----
    void gerenciarCTe();      // the CT-e of key list 15
    void gerenciarViagem();   // the CT-e of the trips in key list 14
    // The service settings, mode list (and with `certificado` the certificate banner) of the
    // issuer of the current row of `q`, for the CT-e tabs.
    void preparaServicoCTe(TQuery *q, bool certificado);
    // The trip tab of a load list: the CT-e of the trip orders of its invoices.
    void consultaViagemRomaneio(qint64 romaneio);
    // The service's CT-e mode as the console shows (reachability, then the mode or the status).
    void consultarModoServico();
    void marcarLinhas(int modo);  // 1 select all, 0 clear all, -1 invert
    // The selected CT-e of the active tab, in grid order (key list 1), as Q_CTeSelecionado.
    TQuery *selecionarCTe();
    TQuery *Q_CTeSelecionado;
    // A check box of the CT-e or trip grid changed: the operation buttons follow the kind of the
    // last checked document (an electronic CT-e, or a paper freight bill that only prints).
    void selecaoAlterada();

    // ---- modes and status ----
    void carregarModosCTe();
    TFormaEmissao formaEmissaoCTe() const;
    void consultarStatusServicoCTe();
    void validarStatusCTe(const QString &retorno);
    void alterarModoCTe(const QString &modo);
    QString retornaModoCTe();

    // ---- sending and states ----
    void enviarCTe(TQuery *selecao);
    bool verificaSelecaoCTe(const QString &operacao);
    void enviarLoteCTe(TQuery *selecao, TRetornoManager &retorno);
    void setarFormaEmissaoCTe(TCTe &cte);
    void tratarRetornoCTe(const TRetornoManager &retorno, bool descartar);
    void resolverCTe(TQuery *selecao);
    void resolverCTePorChave(qint64 id, const QString &chave, TRetornoManager &retorno);
    void descartarCTe(const QString &chave);
    static void setarSituacaoCTeDigitacao(qint64 id);
    static void setarSituacaoCTeDenegado(qint64 id);
    static void setarSituacaoCTeProcessamento(qint64 id);
    void setarSituacaoCTeAutorizada(const TRetornoManager &retorno);
    void setarSituacaoCTeCancelado(qint64 id, const QString &chave, const QString &tipo);
    void gravarXmlCTe(const TRetornoManager &retorno);
    void exibirRetornoCTe(const TRetornoManager &retorno);
    TRetornoManager consultarCTe(const QString &chave, qint64 id);
    void recuperarXMLCancelamentoCTe(const QString &chave, QString &xml);
    void remarcarSelecaoCTe(TDataSet *selecao);

    // ---- cancellation (operations/U_CTeCancelamento.cpp) ----
    // "Cancela" on the CT-e and trip tabs: the user's right, the selection, one confirmation, the
    // dialog's justification, then each CT-e: cancelled in the database inside a transaction that
    // is committed only when the service confirms the cancellation (status 101 or 135), or at once
    // for a CT-e issued outside the system; then the endorsement pass.
    void cancelarCTeFacade();
    void verificaSelecaoCancelamentoCTe(TQuery *query);
    void gerenciaCancelamentoCTe(TQuery *query);
    void cancelarCTe(qint64 id_cte);
    void cancelarCTeBanco(qint64 id_cte, const TDateTime &data_cancelamento);
    bool verificaTituloRecebidoCTe(qint64 id_cte);
    int documentoEmitidoForaSistema(qint64 id_cte);
    QString validaRetornoCancelamentoCTe(const QString &retorno, qint64 id_cte);
    QString vMensagemRetornoCTe;  // the message part of the last CT-e cancellation answer

    // ---- e-mail and DACTE ----
    void verificaSelecaoReenviarEmailCTe(TQuery *selecao);
    void gerenciaReenvioEmailsCte(TQuery *selecao);
    void enviarEmailCTe(const QString &chave, const QString &nome, const QString &numero, qint64 idEntidade);
    void previewCTe();
    // The DACTE of the selected CT-e printed by the service on its default printer.
    void imprimeCTe();

    // ---- cargo-insurance endorsement (U_CTeAverbacao.cpp) ----
    TSpeedButton *btnAverbarSeguro;        // trip tab
    TSpeedButton *btnAverbarSeguroManual;  // CT-e tab
    void btnAverbarSeguroClick();
    void averbarSeguroCTe(TQuery *query);
    void processarAverbacaoCTe(TQuery *query);
    TQuery *selecionarCTeAverbacaoPendente();

    // ---- trip observations (U_CTeViagem.cpp) ----
    TSpeedButton *btnObservacoesViagem;  // trip tab
    void btnObservacoesViagemClick();
    // Refuses (warning, silent stop) an empty selection or one with a CT-e not in typing.
    void verificaSelecaoObservacoesViagem(TQuery *selecao);

    // ---- freight letters and fuel orders (U_CTeViagem.cpp) ----
    // The freight letters of the selected CT-e: first prints recorded and printed (or previewed),
    // then the reprints. `p_imprimir` True prints, False previews.
    void imprimeCartaFrete(bool p_imprimir);
    void registrarImpressaoCartaFrete(qint64 sequencialCartaFrete);
    void geraNotaEntradaCartaFrete();
    void previewAbastecimentoViagem(bool p_imprimir);
    TQuery *Q_CartaFrete;
    TQuery *Q_CartaFreteImpressa;
    // The reports of the last letter run and fuel report (what was printed or shown).
    std::shared_ptr<class TRelatorioCartaFrete> ultimaCartaFrete;
    std::shared_ptr<class TRelatorioAbastecimento> ultimoAbastecimento;

    ~TControleCTe() override;

private:
    explicit TControleCTe(TF_eDoc &console);
    void abreAba(bool viagem);
    void gravaSelecao();
    void montaAbas();
    TF_eDoc &f;
    bool m_cartaFreteExecutada = false;
    std::unique_ptr<TQuery> m_pendentesAverbacao;
};

}  // namespace edoc
