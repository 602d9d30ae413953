#pragma once
// The rules of a sales order that need no screen: rounding of prices and values, the derived
// situations of an order and their colours, and the arithmetic of the order and day limits.
#include "UiTypes.h"

#include <QString>
#include <QVariant>

namespace pedido {

// `valor` rounded to `casas` decimals (2 or 4), halves to the even neighbour:
// ArredondaCasasDecimais(2, 0.125) == 0.12, (2, 0.375) == 0.38, (4, 1.23456) == 1.2346.
double ArredondaCasasDecimais(int casas, double valor);
// `valor` cut towards zero at `casas` decimals: TruncaCasasDecimais(4, 10.00009) == 10.0.
double TruncaCasasDecimais(int casas, double valor);

// The figures of one order from which its situations are derived (one row of Q_BuscaSituacao).
struct FigurasPedido {
    int fechado = 0;
    QString situacao;          // stored SITUACAO: E, A, C, F, R
    int corteAutomatico = 0;   // CORTE_AUTOMATICO_PEDIDO of the company
    int notaSaida = 0;         // outgoing invoices of the order
    int pedidoPlataforma = 0;  // V_PEDIDO_PLATAFORMA
    double valorTotal = 0;
    double pedidoMinimo = 0;
    int quantiaItens = 0;
    int countExpedido = 0;
    double quantidadePeso = 0;
    double quantidadeExpedido = 0;
    QVariant pedidoMix;        // 1, 0 or null
    QString situacaoSintegra;
    bool temRomaneio = false;  // SEQUENCIAL_ROMANEIO not null
    double descontoEspecial = 0;
};

// "Pendente", "Incompleto", "Em Expedição", "Expedido", "Aprovado", "Cancelado", "Faturado",
// "Reprovado", or empty when no rule holds.
QString SituacaoPed(const FigurasPedido &f);
// "CA", "C" or "E".
QString SituacaoPedido(const FigurasPedido &f);
// "CANCELADO", "FATURADO", "ABERTO" or "EXPEDIDO".
QString CondicaoPedido(const FigurasPedido &f);
// The colour of the situation text; `atual` for a situation without a colour of its own.
TColor CorSituacaoPedido(const QString &situacaoPed, TColor atual);

// The per-order limit in force: the client's own when above 0; when exactly 0 the network's
// (head office) when that is above 0; otherwise (negative, or nothing) 0, meaning no limit.
double LimiteEmVigor(double limitePedido, double limiteRede);
// The order total with the value being added goes over the per-order limit.
bool ExcedeLimitePedido(double limite, double valorTotalPedido, double valorPendente);
// The client's other orders of the day leave less than the order total with the value being
// added; nothing is refused when they already used the whole limit (rest <= 0).
bool ExcedeLimiteDia(double limite, double totalDia, double valorTotalPedido, double valorPendente);

}  // namespace pedido
