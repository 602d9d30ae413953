#pragma once
// The order list's side of the order editor: the single instance F_DigitacaoPedido owns the
// order rows (MainTable, cached updates) that the order editor edits, the company's sales
// parameters (Q_Parametros) and the fields the editors read and write. The list screen itself
// (search, grid, filters) is built apart; this class holds what the order editor relies on and
// opens the editor for a new or an existing order.
#include "DateTime.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class TDataSource;
class TF_SEFAZ;
class TQuery;
class TUpdateSQL;

class TF_DigitacaoPedido : public QObject {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedido(QObject *AOwner = nullptr);
    ~TF_DigitacaoPedido() override;

    // Who opened the list: "CA" ordinary entry, "BO" re-invoicing from an occurrence report,
    // "CO" view only.
    QString origem = QStringLiteral("CA");
    bool novo = false;
    bool altera = false;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    bool vGerarRomaneioPedido = false;
    QString vCalculoFaturamento;
    bool ProcessoSimplificadoExpedicaoManual = false;
    void visualizaPedido(bool ativa) { m_visualiza = ativa; }
    bool VisualizaPedidoAtivo() const { return m_visualiza; }

    TQuery *MainTable;
    TDataSource *DS_MainTable;
    TUpdateSQL *UPD_MainTable;
    // The one row of erp_ven.parametros of the list's company.
    TQuery *Q_Parametros;
    // The observation row of one order (:SEQUENCIAL_PEDIDO): the editor keeps it in edit state and
    // writes it inside the order's save.
    TQuery *Q_Observacoes = nullptr;
    TDataSource *DS_Observacoes = nullptr;
    void CriaObservacoes();
    void DestroiObservacoes();
    // The list's company.
    qint64 CodigoEmpresa = 0;

    // The list's query with its markers (the order report reads the same rows).
    static QString SqlListaPedidos();
    // Re-reads one order by its key (after the editor saved it, or for the billing desk).
    void PesquisaPedido(qint64 sequencialPedido);

    // --- the list's search (the values of its search controls) ---
    // Field: "Número Pedido", "Categoria", "Cliente", "CNPJ/CPF Cliente", "Equipe de Venda",
    // "Região de Venda", "Romaneio".
    QString ComboCampo = QString::fromUtf8("Número Pedido");
    // "=", "<", "<=", ">", ">=", "<>", "Contendo", "Iniciado", "Finalizado".
    QString ComboOperador = QStringLiteral("=");
    QString Word_Search;
    // "Hoje", "Ontem", "Esta Semana", "Semana Passada", "Este Mês", "Mês Passado",
    // "Periodo Personalizado" (Data .. DataFinal).
    QString ComboPeriodo = QStringLiteral("Hoje");
    int ComboTipoData = 0;  // 0 issued, 1 invoiced
    QDate Data, DataFinal;
    // Ticked situation boxes, in the order of SituacoesLista.
    std::array<bool, 8> Situacoes{};
    static const std::array<const char *, 8> SituacoesLista;
    // "Somente Pedidos aguardando liberação de preço": only orders with items waiting for a price
    // release (the screen offers it to users who release prices).
    bool SomenteAguardandoLiberacao = false;
    // Runs the search with the values above and stands on the first order.
    void B_LocalizaClick(QObject *Sender = nullptr);
    // The period of ComboPeriodo for the server day `hoje`.
    static std::pair<QDate, QDate> Periodo(const QString &periodo, const QDate &hoje, const QDate &de, const QDate &ate);
    // The search text when the field is "Equipe de Venda" / "Região de Venda", else "0".
    QString EqpVenda() const;
    QString RegVenda() const;

    // The list's flags (see the save checks and the after-post actions).
    bool validarGravacaoPedido = true;
    bool vSelecao = false;
    bool ChamadaTelaDetalhe = false;
    // The state of "Altera": off after a refused alteration until another order is focused.
    bool AlteraHabilitado = true;
    QString vFiltro_digitacao_pedido;
    int v_controla_numeracao_pedido = 0;
    qint64 codigo_agente = 0;
    QString usuarioInclusaoRomaneio;
    TDateTime dataInclusaoRomaneio;

    // The companies the user may use, standing on the list's company.
    TQuery *Q_Empresa;
    // The user's rights on orders (erp_rh.funcionario).
    TQuery *Q_VerificaPermissao;
    QString NomeEmpresa() const;
    void AbrePermissao();

    // The list's actions on its current order.
    void B_CancelaClick(QObject *Sender = nullptr);
    void B_MoverPedidoClick(QObject *Sender = nullptr);
    void B_PrintClick(QObject *Sender = nullptr);
    // "Est&oque": the stock balance of the list's day for its region or team.
    void B_Pesquisa_PrincipalClick(QObject *Sender = nullptr);
    // Sets the print mark of every listed order (1 or 0) / inverts it.
    void MarcaPedidosExibidos(int valor);
    void InverteMarcacaoPedidos();

    // The taxpayer-registry query the list keeps for its checks (created with the list, freed
    // with it).
    QPointer<TF_SEFAZ> F_SEFAZ;
    // The client's taxpayer-registry status through F_SEFAZ: "H" enabled, "B" blocked, "N" not
    // consulted (see pedido::ConsultaSituacaoClienteSefaz).
    QString ConsultaSituacaoClienteSefaz(qint64 codigoCliente, qint64 codigoEmpresa);

    // Checks offered to the load-list screens.
    bool ValidaTipoFretePedidoRomaneio(qint64 pSequencialRomaneio);
    bool validaClienteInadimplenteRomaneio(qint64 codigoEmpresa, qint64 codigoCliente);
    // Opens the order editor for a new order / for the current order (the list's "Novo" and
    // "Altera"), then re-reads the order and stands on it.
    void B_NovoClick(QObject *Sender);
    void B_AlteraClick(QObject *Sender);

    // Before an order row is posted: the header checks and the derived columns.
    void MainTableBeforePost();
    // After a new row: the new order's defaults.
    void MainTableAfterInsert();
    // After a post: the delivery-date limit.
    void MainTableAfterPost();
    // Alerts after a new order is started: the user's pending orders of earlier days and those
    // with a future delivery date.
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();
    // Registers the reserved invoice number of the current order.
    void geraRegistroNumeroReservado();

    // Reads the company's sales parameters again (Q_Parametros).
    void AbreParametros();

private:
    bool m_visualiza = false;
    bool m_marcando = false;
    // The numbers drawn for new orders while the editor of one "Novo" is open, with their
    // sequence; those still without an order row when it closes are given back.
    QList<QPair<QString, qint64>> m_numerosTirados;
    // A number given back earlier for `sequencia` (the lowest, taken under a row lock so that
    // two sessions never take the same), else the sequence's next value.
    qint64 TiraNumeroPedido(const QString &sequencia);
    void DevolveNumerosNaoGravados();
};

// The single instance; the order editor expects it whenever it is open.
extern TF_DigitacaoPedido *F_DigitacaoPedido;
