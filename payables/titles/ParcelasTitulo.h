#pragma once
// Instalments of a payable title: their numbers, due dates and values, the scaling of the cost
// distribution, and the generation of the new titles in the database.
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Numbers of `quantidade` instalments following `numeroAtual`. The number is split at "-" (a
// "/" counts as "-"): prefix, instalment part, suffix; the counter goes on from the instalment
// part, and each number is prefix "-" counter, then "/" suffix when there is one: 1234/1 gives
// 1234-2, 1234-3 ...; NF10-1-A gives NF10-2/A. A number without "-" is all prefix and the
// counter starts at 2 (12345 gives 12345-2). An instalment part that is not a whole number
// starts the counter at 2 in contract mode and 1 otherwise.
QStringList NumerosParcelas(const QString &numeroAtual, int quantidade, bool modoContrato);

enum class ModoVencimento { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };

// Due date of instalment `i` (from 1): DataFixa: the start date; DiaFixo: the start date plus i
// months (the last day of a month stays the last day: 31/01 → 28/02 or 29/02 → 31/03);
// ProjecaoDias: the start date plus i × prazo days.
QDate VencimentoParcela(ModoVencimento modo, const QDate &inicio, int i, int prazoDias);

// The database's month addition (ADD_MONTHS).
QDate AdicionaMeses(const QDate &data, int meses);

// Values of the new titles. Plain mode: `quantidade` instalments of `valor`; when the title
// belongs to an invoice of total `totalNota` whose titles already sum `somaNota`, the last takes
// all that is still missing when that is more than 0 (250 × 3 of a title of 250 on an invoice of
// 2000: 250, 250 and 1250). Contract mode: the
// number of instalments is the contract value ÷ `valor` rounded, `quantidade` − 1 new titles, the
// last of which takes the rounding so that all together make the contract value.
struct PlanoParcelas {
    QList<Currency> Valores;
    Currency Total;  // of the new titles
};
PlanoParcelas PlanoSimples(Currency valor, int quantidade, std::optional<Currency> totalNota, Currency somaNota);
PlanoParcelas PlanoContrato(Currency valor, Currency valorContrato);
// The number of instalments of a contract (value ÷ instalment, rounded; 0 when not computable).
int QuantidadeParcelasContrato(Currency valor, Currency valorContrato);

// The cost rows of the source title scaled to an instalment of `valorParcela`: each row in
// proportion to its share of the rows' sum, rounded to the cent, the remainder to the last row.
// Rows summing 0 are copied as they are.
QList<Currency> EscalaCustos(const QList<Currency> &custos, Currency valorParcela);

// What to generate from the stored title `Titulo`.
struct PedidoParcelas {
    qint64 Titulo = 0;
    int Quantidade = 0;
    ModoVencimento Modo = ModoVencimento::ProjecaoDias;
    QDate DataInicial;
    int PrazoDias = 30;
    bool Previsao = false;  // origin 'P' with the local company and issue date below
    qint64 EmpresaLocal = 0;
    QDate Emissao;
    bool Contrato = false;
    Currency ValorContrato;
};

// Creates the instalments of the request, with their cost rows, in one transaction: either all
// of them are stored or none. Raises Exception with the user's message when the request is
// refused (a number already in use, an invoice total exceeded, a forecast without local company
// or issue date) and EDatabaseError on database errors; the database is then as before. The keys
// of the new titles, in order. `aposParcela` (tests) runs after each instalment is written.
QList<qint64> GeraParcelas(const PedidoParcelas &pedido, const std::function<void(int)> &aposParcela = {});
