#pragma once
// The settlements made in a period ("Títulos Liquidados"): direct settlements, bank movements,
// post-dated cheques and conversions, with the titles each one settled; their cancellation,
// the removal of one title from a bank movement and the correction of a row's ledger accounts,
// each as one unit of work (a savepoint inside a caller's transaction). Keys reach SQL bound.
#include "U_PropostaBaixa.h"

#include <QList>

class TDatabase;

namespace receivables::baixa {

// One settlement of the list. Its kind follows from the keys.
struct BaixaLiquidada {
    enum Tipo { Direta, Banco, Cheque, Conversao };
    QDate data;
    int codigoTipoBaixa = 0;
    QString especie, documento, historico;
    qint64 valor = 0;                 // cents
    qint64 recebimentoFatura = 0;     // settlement row (direct) or conversion key
    qint64 titulo = 0, movimento = 0, cheque = 0;
    Tipo tipo() const;
};

struct FiltroBaixas {
    QDate inicio, fim;                // inclusive
    qint64 empresa = 0;               // 0: any
    qint64 local = 0;                 // the collecting company
    int codigoTipoBaixa = 0;          // 0: any
};

// The settlements of the period, ordered by date, of the types the user may use.
QList<BaixaLiquidada> ListaBaixas(TDatabase *db, const FiltroBaixas &f);

// One title settled by a settlement.
struct TituloBaixado {
    QString codigoEspecie, numeroTitulo;
    qint64 titulo = 0, cliente = 0;
    QString sacado;
    Proposta linha;                   // amounts and account numbers of the settlement row
    qint64 chaveLinha = 0;            // recebimento_fatura / recebimento_titulo_cheque key, or the movement
};
QList<TituloBaixado> TitulosDaBaixa(TDatabase *db, const BaixaLiquidada &b);

// Cancels the settlement (all its rows) as one unit of work.
void CancelaBaixa(TDatabase *db, const BaixaLiquidada &b);
// Takes one title out of a bank movement and clears the title's own settlement columns; the
// movement is deleted with its last title. True when the movement was deleted.
bool RetiraTituloDaBaixa(TDatabase *db, qint64 movimento, qint64 titulo);
// Writes the four ledger accounts (account numbers turned into codes of the collecting company)
// of one settled title's row.
void CorrigeContas(TDatabase *db, const BaixaLiquidada &b, const TituloBaixado &t, const Proposta &contas,
                   qint64 empresaLocal);

}  // namespace receivables::baixa
