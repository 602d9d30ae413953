#pragma once
// The money of a payable title: its net value for payment on a day, the percentage-based fine
// and interest, and the rounding of amounts. Amounts are exact decimals (Currency, four
// decimals); nothing here goes through floating point.
#include "Currency.h"

#include <QDate>

struct DadosValorTitulo {
    Currency Valor;
    Currency Abatimento;
    Currency Multa;
    Currency MoraDiaria;
    Currency ValorJuros;
    Currency Desconto;          // a percentage of Valor when DescontoPercentual, else an amount
    bool DescontoPercentual = true;
    Currency DescontoDiario;
    Currency TaxaBoleto;
    QDate VencimentoOriginal;   // null: no due date yet
    QDate DataDesconto;         // null: no discount limit
    bool Baixado = false;       // settled
};

// The net value of the title for payment on `hoje` (the server's date): face value less the
// rebate, plus the fine and the daily interest once `hoje` is past the first due date (a due date
// on a Saturday or Sunday counts as the next Monday when paying on that Monday), plus the fixed
// interest, less the discount up to its limit date and the daily discount for each day before the
// first due date (with a rebate only one of the two discounts), plus the boleto fee. A title
// without a first due date carries no fine and no interest; a settled title is worth 0. Not
// rounded.
Currency ValorLiquidoCalculado(const DadosValorTitulo &t, const QDate &hoje);

// `percentual` % of `valor`, rounded half-up to the cent (a fine or daily interest that follows
// its percentage).
Currency PercentualDoValor(Currency percentual, Currency valor);

// `valor` rounded to `casas` decimals (0 to 4), ties to the even neighbour.
Currency ArredondaValor(int casas, Currency valor);

// Rounds `valor` to the cent, half-up.
Currency ArredondaCentavos(Currency valor);
