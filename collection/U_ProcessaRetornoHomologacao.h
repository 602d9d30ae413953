#pragma once
// The settlement of a homologation return: the rows of ERP_FIN.ARQUIVO_RETORNO that the return
// import stored are settled against the receivable titles (receipts with their bank movements,
// the returned instructions and the rebate instructions), as "Processar Retorno" of the
// homologation tab runs it.
//
// The whole run is one transaction: each row is settled under a savepoint of its own, so a row
// that fails is undone alone and counted as an inconsistency while the others stand; the run
// commits once, with the return marked "Processado" when no row failed. A complement that does
// not have the type of its instruction stops the run and rolls all of it back.
#include "Currency.h"

#include <QDate>
#include <QString>

namespace cobranca {

// What the settlement of one return row gets from its title (the title's values and the
// parameters that settle it) and the values it works out.
struct TValoresRetorno {
    Currency ValorAberto;   // V: the title's open value
    Currency ValorPago;     // P: what the bank says was paid
    QDate DataMovimento, DataDesconto;
    Currency PercentualDesconto;
    int QtdRecebimentos = 0;
};
struct TValoresCalculados {
    Currency Desconto, Acrescimo, Bruto;
};

// The first case that applies: paid above the open value (the excess is a surcharge, the gross is
// the open value); paid up to the discount date of a title with a discount and no earlier receipt
// (discount DESCONTO % of V, gross P + discount); paid below the open value (the difference is a
// discount, gross V); otherwise the gross is what was paid. No value is rounded (to the fourth).
TValoresCalculados CalculaValoresRetorno(const TValoresRetorno &v);

struct TResultadoRetorno {
    int Processadas = 0;
    int Inconsistencias = 0;
    // Set when a returned instruction's complement is not of its type: the run stopped there and
    // was rolled back; the code of that instruction.
    bool ComplementoInvalido = false;
    int InstrucaoComplemento = 0;
    // Set when the return was already processed: nothing was booked.
    bool JaProcessado = false;
};

struct TContaRetorno {
    qint64 Retorno = 0;      // ERP_FIN.RETORNO key
    qint64 Conta = 0;        // the record's bank account
    int Banco = 0;           // its bank
    qint64 Empresa = 0;      // the record's company (its collection parameters)
};

// Settles the rows of the return; marks it "Processado" when none failed. Raises on errors outside
// the rows (the run is then rolled back).
TResultadoRetorno ProcessaRetornoHomologacao(const TContaRetorno &conta);

// The receivable title of a nosso número of the bank: the first whose bank number has the same
// digits read as a number (007 is 7, 1.2 is 12), else the first open title of the bank whose bank
// number is that text; 0 when none.
qint64 LocalizaTituloRetorno(const QString &nossoNumero, int banco);

}  // namespace cobranca
