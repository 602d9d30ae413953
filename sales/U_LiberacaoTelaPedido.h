#pragma once
// The hand-over of one order item from the order editor to the price-release screens: the
// record TLiberacaoTelaPedido and the door through which the editor asks for a release. The
// release screens plug themselves in (DefineSolicitacaoLiberacaoPreco); they look up an existing
// release of the item themselves and open it for change with PRECO_LIBERADO, or open a new one
// filled from the whole record.
#include <QDate>
#include <QString>

#include <functional>

class QObject;

struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0;         // entity code of the order's client
    double CODIGO_EMPRESA = 0;
    double CODIGO_REPRESENTANTE = 0;   // entity code of the order's representative
    double SEQUENCIAL_TABELA_PRECO = 0;
    double NUMERO_TABELA = 0;
    double CODIGO_PRODUTO = 0;
    double PRECO_ANTERIOR = 0;
    double PRECO_LIBERADO = 0;
    QDate DATA;
    double COMISSAO = 0;
    double ALTERA_COMISSAO = 0;
    double PRECO_CUSTO_ANTERIOR = 0;
    double PRECO_CUSTO_LIBERADO = 0;
    double ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    double LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    double SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    QString CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
    // What finds the item's existing release: the order's own client and representative codes,
    // the item's product and the order's planned quantity.
    double CODIGO_CLIENTE_PEDIDO = 0;
    double CODIGO_REPRESENTANTE_PEDIDO = 0;
    double SEQUENCIAL_PRODUTO = 0;
    double QUANTIDADE_PREVISTA_PEDIDO = 0;
};

using SolicitacaoLiberacaoPreco = std::function<void(QObject *owner, const TLiberacaoTelaPedido &item)>;
void DefineSolicitacaoLiberacaoPreco(SolicitacaoLiberacaoPreco solicitacao);
// Whether a receiver is plugged in.
bool SolicitacaoLiberacaoPrecoDefinida();
// Hands the item to the release screens; without them the user is told the release is not
// available here.
void SolicitaLiberacaoPreco(QObject *owner, const TLiberacaoTelaPedido &item);
