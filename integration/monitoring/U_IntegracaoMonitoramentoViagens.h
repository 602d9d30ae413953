#pragma once
// TF_IntegracaoMonitoramentoViagens ("Integração Monitoramento de Viagens"): hands one billed load
// list to the trip-monitoring provider of the company (`layout_integracao` of erp_ven.parametros:
// "T" Trafegus, "P" Pathfind, "X" Ravex) and runs the follow-up operations on that trip.
//
// The billing desk shows it modally; the document console drives it without showing it
// (FormShow, then btn_EnviaClick, then reads memoRetorno and vViagemFaturada).
//
// Every provider call has one shape: start line, the resource looked up in the integration
// configuration (erp_mat.integracao_api / integracao_recurso, by API id and upper-cased resource
// name), one synchronous REST exchange (30 s), one row of erp_mat.integracao_log, the outcome line.
// A failing provider step stops the operation with the silent abort; the button handler writes
// its text and one log row with the context the step left in vRecurso, vIdentificador,
// vJsonEnvio and vStatusCode. Nothing is retried: the load list's monitoring state tells the
// clerk which button sends it again.
//
// Credentials and tokens go only into the request's authentication; they are never shown and
// never written to the log (the login's recorded request text leaves the secret out).
#include "Forms.h"
#include "HttpClient.h"
#include "UiTypes.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTextEdit;
class TButton;
class TGroupBox;
class TLabel;
class TPanel;
class TQuery;

class TF_IntegracaoMonitoramentoViagens : public TForm {
    Q_OBJECT
public:
    explicit TF_IntegracaoMonitoramentoViagens(QObject *AOwner);
    ~TF_IntegracaoMonitoramentoViagens() override;

    // --- set by the caller before FormShow ---
    qint64 vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    QString vForm;  // "Faturamento" when the billing desk opens it for layout "X"

    // --- state of a run ---
    qint64 vIdApi = 0;
    int vStatusCode = 0;
    QString vRecurso;
    QString vJsonEnvio;
    QString vJsonRetorno;
    QString vIdentificador;
    QString actionButton;
    QString accessToken;
    bool vErro = false;
    bool vViagemFaturada = false;
    // The last operation stopped on an error or a step's abort (its cause is in the log).
    bool vOperacaoFalhou = false;
    // The last line written in red: the cause a step gave before it stopped the operation.
    QString vUltimaFalha;
    double vSequencialPedido = 0;     // order of the delivery being sent (Ravex)
    double vSequencialNota = 0;       // id_nota_fiscal being sent (Ravex)
    double vSequencialItemNota = 0;   // id_item_nota being sent (Ravex)

    // Inputs of the Ravex registrations, set by whoever runs them: the vehicle of "Envia Carga"
    // (erp_fro.equipamento), the order of "Envia Pedidos" and its client type's description.
    qint64 vCodigoVeiculo = 0;
    qint64 vPedidoCadastro = 0;
    QString vDescricaoTipoCliente;
    // State of the registrations.
    double vCodigoCliente = 0;
    double vSequencialTipoCliente = 0;
    double vSequencialProduto = 0;
    double vSequencialItemPedido = 0;
    bool vExisteTransportadora = false;
    // The route planner: the route being imported, and the route-planner return to cancel (set by
    // whoever runs "Cancelar Rotas").
    QString vIdRota;
    double vidRetornoRoteirizador = 0;

    // While the document console drives the screen and is visible, every log line goes to its
    // log instead of memoRetorno (set by the console).
    std::function<void(const QString &texto, TColor cor)> LogExterno;

    // --- queries ---
    TQuery *Q_Parametros;
    TQuery *Q_ParametrosIntegracao;
    TQuery *Q_Romaneio;
    TQuery *Q_ValidaStatusRomaneio;
    TQuery *Q_BuscaAjudanteRomaneio;
    TQuery *Q_InserirViagemTrafegus;

    // --- components ---
    TPanel *PanelCabecalho;
    TLabel *lbRomaneio;
    TLabel *lbTransportador;
    TLabel *lbPlaca;
    TGroupBox *GroupBoxProgresso;  // " Progresso "
    QTextEdit *memoRetorno;
    TGroupBox *GroupBoxOperacoes;  // "Operações"
    TButton *btn_Envia;
    TButton *btnCorrige;            // "Resolve"
    TButton *btnCancela;
    // Ravex registrations and route planner: on the panel, hidden.
    TButton *btnEnviaCarga;
    TButton *btnEnviaPedidos;
    TButton *btnProcessaRetorno;
    TButton *btnCancelaRota;

    void FormShow(TObject *Sender);
    void btn_EnviaClick(TObject *Sender);
    void btnCorrigeClick(TObject *Sender);
    void btnCancelaClick(TObject *Sender);
    void btnEnviaCargaClick(TObject *Sender);
    void btnEnviaPedidosClick(TObject *Sender);
    void btnProcessaRetornoClick(TObject *Sender);
    void btnCancelaRotaClick(TObject *Sender);

    bool ValidaParametrizacao(qint64 AIdAPI, const QString &AIntegracao);
    bool Autenticacao(qint64 AIdAPI, const QString &ARecurso);
    QString OperacaoEnvia(qint64 AIdAPI, const QString &AIntegracao);
    QString OperacaoResolve(qint64 AIdAPI, const QString &AIntegracao);
    QString OperacaoCancela(qint64 AIdAPI, const QString &AIntegracao);
    QString OperacaoEnviaCarga(qint64 AIdAPI, const QString &AIntegracao);
    QString OperacaoEnviaPedido(qint64 AIdAPI, const QString &AIntegracao);
    QString OperacaoRoteirizadorRetorno(qint64 AIdAPI, const QString &AIntegracao);
    QString OperacaoRoteirizadorCancelaRotas(qint64 AIdAPI, const QString &AIntegracao);

    // Trafegus.
    bool BuscarVeiculoTrafegus(qint64 AIdAPI, const QString &ARecurso);
    bool EnviarVeiculoTrafegus(qint64 AIdAPI, const QString &ARecurso);
    bool BuscarMotorista(qint64 AIdAPI, const QString &ARecurso);
    bool EnviarMotorista(qint64 AIdAPI, const QString &ARecurso);
    bool BuscarAjudante(qint64 AIdAPI, const QString &ARecurso);
    bool EnviarAjudante(qint64 AIdAPI, const QString &ARecurso);
    bool BuscarTransportador(qint64 AIdAPI, const QString &ARecurso);
    bool EnviarTransportador(qint64 AIdAPI, const QString &ARecurso);
    bool InserirViagem(qint64 AIdAPI, const QString &ARecurso);
    bool AtualizarViagem(qint64 AIdAPI, const QString &ARecurso);
    bool CancelarViagem(qint64 AIdAPI, const QString &ARecurso);

    // Pathfind.
    bool ConfirmarCarregamento(qint64 AIdAPI, const QString &ARecurso);
    bool LiberarViagem(qint64 AIdAPI, const QString &ARecurso);
    bool ConsultarLiberacaoViagem(qint64 AIdAPI, const QString &ARecurso);
    bool ReverterLiberacaoViagem(qint64 AIdAPI, const QString &ARecurso);

    // Ravex invoiced trip.
    bool localizarViagemFaturadaIdentificador(qint64 AIdAPI, const QString &ARecurso);
    bool enviarViagemFaturada(qint64 AIdAPI, const QString &ARecurso);
    bool localizarEntrega(qint64 AIdAPI, const QString &ARecurso);
    bool enviarEntrega(qint64 AIdAPI, const QString &ARecurso);
    bool enviarNotasFiscais(qint64 AIdAPI, const QString &ARecurso);
    bool enviarItensNotasFiscais(qint64 AIdAPI, const QString &ARecurso);
    bool cancelarViagemFaturada(qint64 AIdAPI, const QString &ARecurso);

    // Ravex registrations: each object whose Ravex id is not stored yet.
    bool enviarTipoVeiculo(qint64 AIdAPI, const QString &ARecurso);
    bool localizarTransportadora(qint64 AIdAPI, const QString &ARecurso);
    bool enviarVeiculoRavex(qint64 AIdAPI, const QString &ARecurso);
    bool enviarGrupoReferencia(qint64 AIdAPI, const QString &ARecurso);
    bool ObterEstado(qint64 AIdAPI, const QString &ARecurso);
    bool ObterCidade(qint64 AIdAPI, const QString &ARecurso);
    bool enviarPontoReferencia(qint64 AIdAPI, const QString &ARecurso);
    bool enviarProdutos(qint64 AIdAPI, const QString &ARecurso);
    bool enviarPedido(qint64 AIdAPI, const QString &ARecurso);
    bool enviarItensPedido(qint64 AIdAPI, const QString &ARecurso);

    // Ravex route planner: the routes of a time window become load lists; a route is cancelled.
    bool obterRotas(qint64 AIdAPI, const QString &ARecurso);
    bool obterItensRota(qint64 AIdAPI, const QString &ARecurso, const QString &APlaca, double idRetornoRoterizador);
    bool cancelarRota(qint64 AIdAPI, const QString &ARecurso);
    bool cancelarPedido(qint64 AIdAPI, const QString &ARecurso);
    int CodigoVeiculoPorPlaca(const QString &APlaca, double AEmpresa, double ARomaneio);
    bool PedidoDeOutraEmpresa(const QString &APlaca, double AEmpresa, double APedido);
    bool PedidoJaVinculado(const QString &APlaca, double AEmpresa, double APedido);
    bool PedidoEstaCancelado(const QString &APlaca, double AEmpresa, double APedido);

    // The text of the first member named `value` anywhere in the JSON object `json` (depth first;
    // into nested objects and into the first element of arrays; names compared trimmed and
    // ignoring case); "" when absent, empty, null or when the text is not a JSON object.
    static QString getCamposJsonString(const QString &json, const QString &value);

    // One row of erp_mat.integracao_log for the resource `ARecurso` of the API (nothing when the
    // resource is not configured), and the resource's `ponteiro_integracao` stamped.
    // Kinds: 0 "INCLUSÃO", 1 "ALTERAÇÃO", 2 "CONSULTA", 3 "EXCLUSÃO", 4 "PATCH".
    void RegistraLogIntegracao(const QString &ARecurso, int ATipo, const QString &ADescricao,
                               const QString &ARetorno, const QString &AEnvio, const QString &AChave,
                               int AStatus, qint64 AIdApi);
    void exibirLog(const QString &texto, TColor cor);

    // The load-list number as the logs and keys show it (no decimals for a whole number).
    QString Romaneio() const;

private:
    struct Resposta {
        int status = 0;
        QString texto;
    };
    struct Config {
        qint64 idApi = 0;
        QString integracao;
        QString operador;
        QString usuario;
        QString senha;
        QString token;
        QString nomeRecurso;
        QString recurso;   // the full address of the resource
        qint64 idRecurso = 0;
    };
    // Reads the resource's configuration; false when there is none for the API id and name.
    TQuery *Consulta(const QString &nome);
    bool LeRecurso(qint64 AIdAPI, const QString &ARecurso);
    // The two configuration failures of a provider call: red line, context set, silent abort.
    void ConfereRecurso(qint64 AIdAPI, const QString &ARecurso, const QString &AContexto);
    // One exchange with the provider at `endereco`. Raises an error of the call (transport
    // failure, or a status of 500 or more) carrying the status and answer text in `falha`.
    Resposta Chama(const QByteArray &metodo, const QString &endereco, const QByteArray &corpo, Resposta &falha);
    QString EnderecoComValor(const QString &valor) const;   // resource address + the value, encoded
    QString EnderecoComViagem() const;                        // ":id_viagem" replaced by the trip code
    QString EnderecoComRota() const;                          // ":idRoute" replaced by the route id
    static int StatusFalha(int lido);
    [[noreturn]] void Falha(int status, const QString &recurso, const QString &envio, const QString &identificador,
                            const QString &linha);   // context of a failed step, red line, silent abort
    void RodaBotao(const QString &acao, const std::function<QString(qint64, const QString &)> &operacao,
                   bool recursoDoEnvio);
    QString Layout() const;
    int StatusRomaneio();
    void ReabreRomaneio();
    void GravaRomaneio(const QString &coluna, const QVariant &valor);
    // Trafegus: a search, then the registration when the provider does not know the record.
    struct Busca;
    bool BuscaTrafegus(const Busca &b, qint64 AIdAPI, const QString &ARecurso);

    // Ravex: the configuration check of a call (false, or the abort, when it fails), one call
    // (`id` the accepted answer's "data"), a failed call, the trip's queries reopened, the send.
    bool ConfereRecursoRavex(qint64 AIdAPI, const QString &ARecurso, const QString &AContexto, bool aborta);
    Resposta ChamaRavex(const QByteArray &metodo, const QString &endereco, const QByteArray &corpo, Resposta &lida,
                        QString &id);
    void FalhaRavex(const Resposta &lida, const QString &recurso, const QString &envio, const QString &identificador,
                    const QString &linha, bool erro);
    void ReabreRavex();
    void EnviaRavex(qint64 AIdAPI);
    bool EnviaItensRavex(qint64 AIdAPI);
    std::unique_ptr<TQuery> m_viagemFaturada, m_entregas, m_notasFiscais, m_itens;

    // Registrations: the order context (Q_Pedido, Q_ValidaClienteRavex), its items, the vehicle.
    void AbrePedidoRavex();
    void AbreItensPedidoRavex();
    void GravaIdRavex(const QString &tabela, const QString &chave, const QVariant &valorChave, const QString &coluna,
                      const QString &id);
    // One registration exchange; true when accepted, `id` the answer's member `membroId`.
    bool ChamaCadastro(const QByteArray &metodo, const QString &endereco, const QByteArray &corpo,
                       const QString &membroId, Resposta &lida, QString &id);
    // One registration step: the call, the id stored, its log rows, or the failure (false).
    struct Cadastro;
    bool CadastraRavex(const Cadastro &c, qint64 AIdAPI, const QString &ARecurso);
    Cadastro Localizacao(const QString &endereco, const QString &coluna, const QString &naoEncontrado);
    std::unique_ptr<TQuery> m_pedido, m_clienteRavex, m_itensPedido, m_tipoVeiculo, m_veiculo;
    QStringList m_produtosEnviados;
    // Route planner: one call of its four resources (false when not accepted).
    bool ChamaRoteirizador(const QByteArray &metodo, const QString &endereco, Resposta &lida);
    // Route planner cancellation: one call (route or its orders), and its log row.
    Resposta CancelaNoRoteirizador(qint64 AIdAPI, const QString &ARecurso, const QString &contexto, const QString &aviso);
    void RegistraCancelamento(const QString &ARecurso, const Resposta &lida, qint64 AIdAPI);
    QString m_idNotaRavex;
    bool m_itemRecusado = false;
    bool m_entregaEncontrada = false;  // the last delivery lookup found the delivery at Ravex

    std::unique_ptr<Config> m_cfg;
    std::vector<std::unique_ptr<TQuery>> m_consultas;   // owns the Q_ queries
    erp::net::HttpAuth m_auth;
    QString m_recursoLido;   // nome_recurso last read from the configuration
};

extern QPointer<TF_IntegracaoMonitoramentoViagens> F_IntegracaoMonitoramentoViagens;

namespace monitoramento {
// The installation's application code for the Trafegus header X-App-Trafegus (setting
// "Monitoramento/AplicacaoTrafegus" of the "Brumalis" settings; empty when unset).
QString AplicacaoTrafegus();
void DefineAplicacaoTrafegus(const QString &codigo);

// Opens the console modally for the billing desk's load list (the desk has already reset a
// Trafegus load list left pending by the older sender).
void AbreMonitoramentoViagens(QObject *owner, qint64 empresa, qint64 romaneio, const QString &layout);

// The document console's send step: runs "Envia" without showing the screen; the log lines go
// to `log` when set. True when the provider accepted the trip and no later step failed; `texto` is
// the screen's log text.
bool EnviaViagemSemTela(QObject *owner, qint64 empresa, qint64 romaneio,
                        const std::function<void(const QString &, TColor)> &log, QString &texto);
}  // namespace monitoramento
