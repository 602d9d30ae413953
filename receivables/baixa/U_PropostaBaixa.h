#pragma once
// The settlement proposal of one receivable title: the amount to receive with fine, interest,
// punctuality discount and rebate, worked out from the company's financial parameters. All
// amounts are whole cents (qint64); nothing here touches the database.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace receivables::baixa {

// The financial parameters of the collecting company that shape a proposal.
struct ParametrosBaixa {
    // Ledger account numbers proposed for addition 1 and 2 and deduction 1 and 2 (0: none).
    qint64 contaAcrescimo1 = 0, contaAcrescimo2 = 0, contaDesconto1 = 0, contaDesconto2 = 0;
    bool multaEmAcrescimo1 = false, multaEmAcrescimo2 = false;
    bool moraEmAcrescimo1 = false, moraEmAcrescimo2 = false;
    bool descontoAteEmDesconto1 = false, descontoAteEmDesconto2 = false;
    bool abatimentoEmDesconto1 = false, abatimentoEmDesconto2 = false;
};

// What the proposal needs of a pending title. Fine, interest and updated value are the title
// package's (erp_fin.pkg_titulo_receber: valor_multa, valor_mora, valor_atualizado) on the base
// date, the rule the title list and editor show: late from the day after the due date, a due
// date on a weekend moved to the Monday after.
struct TituloPendente {
    qint64 chave = 0;
    qint64 codigoEmpresa = 0;
    QString numeroTitulo;
    QString codigoEspecie;
    qint64 codigoCliente = 0;
    QDate vencimento;             // as stored
    qint64 valorAberto = 0;       // cents
    qint64 valorMulta = 0;        // fine on the base date (0 when not late), cents
    qint64 valorMora = 0;         // interest on the base date (0 when not late), cents
    qint64 valorAtualizado = 0;   // open + fine + interest on the base date, cents
    QDate dataDesconto;           // invalid: no discount
    double descontoPercentual = 0;
    qint64 abatimento = 0;        // cents
};

// One proposal (a row of the settlement in progress).
struct Proposta {
    qint64 chave = 0;
    int codigoTipoBaixa = 0;
    qint64 valorBruto = 0, valorLiquido = 0;
    qint64 acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
    qint64 contaAcrescimo1 = 0, contaAcrescimo2 = 0, contaDesconto1 = 0, contaDesconto2 = 0;
    QDate data = {};
    QString observacao = {};
    qint64 multa = 0, mora = 0, atualizado = 0;  // as worked out for the base date
};

// The proposal of one title: gross = open amount; net = updated amount; fine and interest into
// the additions the parameters name (both 0 unless late); the discount (gross × percentage, to the
// cent, halves away from zero) into the deductions named, when the base date is not after the
// discount date; the rebate into the deductions named whatever the date.
Proposta PropoeBaixa(const TituloPendente &t, const ParametrosBaixa &p, int codigoTipoBaixa, const QDate &base);

// Net = gross + additions - deductions ("Bruto" typed) and the reverse ("Líquido" typed).
qint64 LiquidoDoBruto(const Proposta &p);
qint64 BrutoDoLiquido(const Proposta &p);

// "#,###,###,##0.00" in the Brazilian form ("1.234,56").
QString FormataValor(qint64 centavos);
// Cents from a double amount in reais (halves away from zero).
qint64 Centavos(double reais);

}  // namespace receivables::baixa

namespace receivables::baixa {

// The settlement detail's confirmation check: each addition or deduction above 0 needs its
// account, tested in the order addition 1, addition 2, deduction 1, deduction 2. Empty when
// nothing is missing, else the message.
QString FaltaConta(const Proposta &p);

// The value proposed for the next new title of a conversion: what the origin titles still lack.
qint64 ValorNovoTitulo(qint64 totalOrigem, const QList<qint64> &novos);

}  // namespace receivables::baixa
