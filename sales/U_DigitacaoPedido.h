#pragma once
// The order list's side of the order editor: the single instance F_DigitacaoPedido owns the
// order rows (MainTable, cached updates) that the order editor edits, the company's sales
// parameters (Q_Parametros) and the fields the editors read and write. The list screen itself
// (search, grid, filters) is built apart; this class holds what the order editor relies on and
// opens the editor for a new or an existing order.
#include <QObject>
#include <QString>

class TDataSource;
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
    // The list's company.
    qint64 CodigoEmpresa = 0;

    // Selects the orders of `filtro` (empty: none) - the list's search: "SEQUENCIAL_PEDIDO = :X"
    // is the only filter this class offers.
    void PesquisaPedido(qint64 sequencialPedido);
    // Opens the order editor for a new order / for the current order (the list's "Novo" and
    // "Altera"), then re-reads the order and stands on it.
    void B_NovoClick(QObject *Sender);
    void B_AlteraClick(QObject *Sender);

    // Before an order row is posted: the delivery place and the client's order number.
    void MainTableBeforePost();

    // Reads the company's sales parameters again (Q_Parametros).
    void AbreParametros();

private:
    bool m_visualiza = false;
};

// The single instance; the order editor expects it whenever it is open.
extern TF_DigitacaoPedido *F_DigitacaoPedido;
