#pragma once
// Freight of a load list and its payment data, the rules the closing form applies in freight
// mode: which freight buttons work (by mode, modality, the user's right and the closing state),
// closing and reopening the freight, the unloading value, the ICMS retained on the freight of
// interstate orders (exact decimals, halves to the even cent), and the checks of the freight
// payment with its components and instalments.
#include "Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TQuery;

namespace romaneio {

// ICMS retained on a freight base: aliquota percent of base, rounded to the cent with halves to
// the even cent, computed on the exact decimals (12 % of 1 234.565 = 148.15).
Currency RetencaoICMSFrete(Currency base, Currency aliquota);

// Unloading value of the automatic mode: the rate per tonne / 1000 times the vehicle's capacity
// when it holds the load and the table does not ignore the capacity, else times the gross
// weight; not rounded.
Currency ValorDescarga(Currency descargaTonelada, Currency capacidadeCarga, Currency pesoBruto, bool desconsiderarCapacidade);

// What the freight buttons of the closing form show.
struct EstadoBotoesFrete {
    bool alterado = false;  // false: the mode/modality leaves the buttons as they were
    bool calcular = false, fechar = false, alterar = false, aba = false, painelGeral = true;
    bool fecharVisivel = false;
    QString captionFechar = QStringLiteral("Fechar Frete");
    bool colunasAutomaticasEditaveis = false;
    bool rateioEditavel = false;
};
EstadoBotoesFrete HabilitaBotoesFrete(int calculaFreteAutomatico, int modalidade, bool direitoFechamento, bool freteFechado,
                                      int quantidadePedidos);

// The per-order freight of a load list in manual mode (Q_PedidoFrete), with each order's share
// FRETE_PEDIDO and whether it is interstate. Parameter: SEQUENCIAL_ROMANEIO.
extern const char *const SqlPedidoFrete;

}  // namespace romaneio

// One order's retention, as the manual freight grid computes it.
class TPedidoFrete {
public:
    double FSeqPedido = 0;
    Currency FBase;      // freight base
    Currency FAliquota;  // percent
    double FCFOP = 0;
    // The retained value; with pGravar it is first stored on the order with base, rate and CFOP.
    Currency CalcularManualRetencaoICMSFrete(bool pGravar);
};

namespace romaneio {

// Retention of every interstate order of the load list: the order's own rate and CFOP when
// above 0, else the company's defaults; the base is the order's freight share. Stored per order.
void RetemICMSFreteRomaneio(qint64 sequencialRomaneio, Currency aliquotaPadrao, double cfopPadrao);

// Closing ("Fechar Frete") or reopening ("Reabrir Frete") the freight on the desk's load-list row
// in edit: checks carrier and vehicle, asks, and sets or clears the closing date and user. True
// when the row changed (the caller saves it).
bool FechaOuReabreFrete(TQuery *romaneio);

// ---- freight payment data ------------------------------------------------------------------------------

struct PagamentoFrete {
    QVariant idResponsavel;
    QVariant tipoPagamento;  // 0 cash, 1 term
    QVariant valorTotalFrete;
    QString cnpjIpef;
    QVariant codigoBanco;
    QString agencia;
    QString chavePix;
    QVariant valorContrato;
};
// The checks before a payment is stored, in order; the first failing message, or empty.
QString ValidaPagamentoFrete(const PagamentoFrete &p);

// The checks when the payment dialog closes, against what is stored for the payment: the
// components must add up to the contract, and a term payment needs instalments that with the
// advance add up to the contract (both within 0.01). The message, or empty.
QString ConfereSomasPagamentoFrete(qint64 idPagamento, Currency valorContrato, int tipoPagamento, Currency adiantamento);

// A component needs a type, a value and, for the free type '99', a description.
QString ValidaComponentePagamento(const QString &tipo, const QVariant &valor, const QString &descricao);
// An instalment needs a date and a value above 0; a new or moved date may not fall before an
// instalment already stored for the payment.
QString ValidaParcelaPagamento(qint64 idPagamento, qint64 idParcela, const QDate &vencimento, const QVariant &valor,
                               bool dataAlterada);

// Deletes a payment with its components and instalments, in one transaction.
void ExcluiPagamentoFrete(qint64 idPagamento);

}  // namespace romaneio
