#pragma once
// The return of goods the goods-return screen holds, as the goods-return wizard and the return
// order entry read it. The screen itself belongs to the host ERP: it fills one of these, points
// F_DevolucaoMercadoria at it while the wizard runs and reads back the id of the recorded return
// and the two flags the wizard writes.
#include <QList>
#include <QString>

#include <functional>

namespace devolucao {

// Kind of return (item index of the screen's first radio group).
enum TipoRetorno {
    kDevolucao = 0,
    kRefaturamento = 1,
    kInstrucoes = 2,
    kBonificacao = 3,
    kRetornoBonificacao = 4,
    kDevolucaoRejeitada = 5,
    kClassificacao = 6,
    kDevolucaoTituloPagar = 7,
    kDevolucaoAbatimentoOutraVenda = 8,
};

// One returned product (a row of the screen's Q_WorkItemPedido).
struct ItemDevolvido {
    qint64 sequencialProduto = 0;
    QString tipoUnidadeMedida;  // "U" units (boxes), "P" weight
    double quantidade = 0;
    double quantidadeCaixas = 0;
    double desconto = 0;  // value given back for the product
    double valorUnitario = 0;
    QString unidadeMedidaFaturamento;  // empty: no billing unit
    double quantidadeFaturamento = 0;
    double valorUnitarioFaturamento = 0;
    double valorUnitarioTabela = 0;
};

// Collection-instruction codes of the finance parameters the instruction step presets.
struct ParametrosFinanceiros {
    int codigoInstrucaoParcial = 0;
    int codigoInstrucaoIntegral = 0;
    int classificacaoSemEnvio = 0;
    int codigoBonificacao = 0;
    int devolucaoOutraVendaSemEnvio = 0;
};

// The company's codes (erp_fin.parametros); zeros when it has no row.
ParametrosFinanceiros LeParametrosFinanceiros(qint64 codigoEmpresa);

}  // namespace devolucao

class TDevolucaoMercadoria {
public:
    int tipo = devolucao::kDevolucao;  // AdrockRadioGroup1
    int extensao = 0;                  // AdrockRadioGroup2: 0 "Parcial", 1 "Integral"
    bool quebraPeso = false;           // CheckBox1 "Quebra de Peso"
    qint64 codigoEmpresa = 0;
    qint64 codigoCliente = 0;
    qint64 clientePagar = 0;     // the customer as the payable title takes it
    double valorDevolucao = 0;   // value of the return, for the payable title
    double sequencialPedido = 0;     // the returned order
    double sequencialNotaSaida = 0;  // the returned invoice
    int pedidoAgrupado = 0;          // 1: the order was grouped by distribution
    QList<devolucao::ItemDevolvido> itens;
    int itemAtual = 0;  // current row of the returned items
    devolucao::ParametrosFinanceiros parametros;
    // Totals of the returned goods the instruction's complement is made of; the commission
    // composition ("O": over the table price) of the order's representative.
    double totalGeral = 0, totalDesconto = 0, totalDesconto2 = 0, totalValorIcmsSt = 0, descontoSobrepreco = 0;
    QString composicao;
    // Load list of the re-invoicing order.
    double sequencialTransportadora = 0;
    QString placaVeiculo, numeroLacre;

    // Written by the wizard.
    double idDevolucaoPedido = 0;
    bool concluido = false;
    bool assistenteAberto = false;

    // The screen's action that removes the current returned item (the wizard's cancellation
    // removes them all); by default the row leaves `itens`.
    std::function<void()> removeItem;
    void RemoveItemAtual();
};

// The return the goods-return screen holds while the wizard runs; null otherwise.
extern TDevolucaoMercadoria *F_DevolucaoMercadoria;
