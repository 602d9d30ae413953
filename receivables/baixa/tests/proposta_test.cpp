// The settlement proposal of a title, worked out for a table of titles, parameters and base
// dates, to the cent.
#include "U_GravaBaixa.h"
#include "U_PropostaBaixa.h"

#include <gtest/gtest.h>

using namespace receivables::baixa;

namespace {

QDate D(int dia) { return QDate(2026, 3, dia); }  // 1 March 2026 is a Sunday

TituloPendente Titulo()
{
    TituloPendente t;
    t.chave = 7;
    t.vencimento = D(10);  // Tuesday
    t.valorAberto = 100000;
    t.valorAtualizado = 100000;
    t.dataDesconto = D(10);
    t.descontoPercentual = 5;
    t.abatimento = 1000;
    return t;
}

// The title as the package reads it on a day it is late: its fine and its interest.
TituloPendente Atrasado(TituloPendente t, qint64 multa, qint64 mora)
{
    t.valorMulta = multa;
    t.valorMora = mora;
    t.valorAtualizado = t.valorAberto + multa + mora;
    return t;
}

ParametrosBaixa Separados()  // fine in addition 1, interest in 2, discount in deduction 1, rebate in 2
{
    ParametrosBaixa p;
    p.contaAcrescimo1 = 3101;
    p.contaAcrescimo2 = 3102;
    p.contaDesconto1 = 4101;
    p.contaDesconto2 = 4102;
    p.multaEmAcrescimo1 = p.moraEmAcrescimo2 = p.descontoAteEmDesconto1 = p.abatimentoEmDesconto2 = true;
    return p;
}

struct Caso {
    const char *nome;
    TituloPendente titulo;
    ParametrosBaixa parametros;
    QDate base;
    qint64 bruto, a1, a2, d1, d2, liquido;
};

}  // namespace

// Fine, interest and updated value come from the title package on the base date (their rule,
// the weekend due date included, is tested against the database); here, where each goes.
TEST(PropostaBaixa, TableOfTitlesParametersAndBaseDates)
{
    const TituloPendente umDia = Atrasado(Titulo(), 2000, 33);
    const TituloPendente dezDias = Atrasado(Titulo(), 2000, 330);
    TituloPendente semDataDesconto = Titulo();
    semDataDesconto.dataDesconto = QDate();
    TituloPendente quebrado = Titulo();
    quebrado.valorAberto = quebrado.valorAtualizado = 33333;
    quebrado.descontoPercentual = 2.5;  // 8.33325
    quebrado.abatimento = 0;
    TituloPendente meioCentavo = Titulo();
    meioCentavo.valorAberto = meioCentavo.valorAtualizado = 10;  // 5 % of 0.10 = 0.005: half away from zero
    meioCentavo.abatimento = 0;
    TituloPendente parcial = Titulo();
    parcial.valorAberto = parcial.valorAtualizado = 40050;  // partly settled already
    ParametrosBaixa multaDupla = Separados();
    multaDupla.multaEmAcrescimo2 = true;
    multaDupla.moraEmAcrescimo2 = false;
    ParametrosBaixa tudoNoPrimeiro = Separados();
    tudoNoPrimeiro.moraEmAcrescimo1 = true;
    tudoNoPrimeiro.moraEmAcrescimo2 = false;
    tudoNoPrimeiro.abatimentoEmDesconto1 = true;
    tudoNoPrimeiro.abatimentoEmDesconto2 = false;
    const ParametrosBaixa nada;

    const Caso casos[] = {
        {"before the due date, discount and rebate", Titulo(), Separados(), D(5), 100000, 0, 0, 5000, 1000, 100000},
        {"on the due and discount date", Titulo(), Separados(), D(10), 100000, 0, 0, 5000, 1000, 100000},
        {"one day late: fine and one day of interest, no discount", umDia, Separados(), D(11), 100000, 2000, 33, 0, 1000, 102033},
        {"ten days late", dezDias, Separados(), D(20), 100000, 2000, 330, 0, 1000, 102330},
        {"fine in both additions", umDia, multaDupla, D(11), 100000, 2000, 2000, 0, 1000, 102033},
        {"fine and interest in addition 1, discount and rebate in deduction 1", umDia, tudoNoPrimeiro, D(11), 100000, 2033, 0, 1000, 0, 102033},
        {"both in deduction 1 before the date", Titulo(), tudoNoPrimeiro, D(9), 100000, 0, 0, 6000, 0, 100000},
        {"no discount date, no discount", semDataDesconto, Separados(), D(1), 100000, 0, 0, 0, 1000, 100000},
        {"parameters that place nothing", dezDias, nada, D(20), 100000, 0, 0, 0, 0, 102330},
        {"a discount of 8.33325 is 8.33", quebrado, Separados(), D(5), 33333, 0, 0, 833, 0, 33333},
        {"half a cent of discount is a cent", meioCentavo, Separados(), D(5), 10, 0, 0, 1, 0, 10},
        {"a partly settled title proposes what is open", parcial, Separados(), D(5), 40050, 0, 0, 2003, 1000, 40050},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Proposta p = PropoeBaixa(c.titulo, c.parametros, 12, c.base);
        EXPECT_EQ(p.chave, c.titulo.chave);
        EXPECT_EQ(p.codigoTipoBaixa, 12);
        EXPECT_EQ(p.data, c.base);
        EXPECT_EQ(p.valorBruto, c.bruto);
        EXPECT_EQ(p.acrescimo1, c.a1);
        EXPECT_EQ(p.acrescimo2, c.a2);
        EXPECT_EQ(p.desconto1, c.d1);
        EXPECT_EQ(p.desconto2, c.d2);
        EXPECT_EQ(p.valorLiquido, c.liquido);  // the updated amount, not gross + additions - deductions
        EXPECT_EQ(p.contaAcrescimo1, c.parametros.contaAcrescimo1);
        EXPECT_EQ(p.contaDesconto2, c.parametros.contaDesconto2);
    }
}

TEST(PropostaBaixa, GrossAndNetFollowEachOther)
{
    Proposta p;
    p.valorBruto = 100000;
    p.acrescimo1 = 2000;
    p.desconto2 = 500;
    EXPECT_EQ(LiquidoDoBruto(p), 101500);
    p.valorLiquido = 101500;
    p.valorBruto = 0;
    EXPECT_EQ(BrutoDoLiquido(p), 100000);
}

TEST(PropostaBaixa, TotalsAreSummedInCentsAndShownInTheBrazilianForm)
{
    QList<Proposta> ps(3);
    ps[0].valorLiquido = 10000;
    ps[1].valorLiquido = 5050;
    ps[2].valorLiquido = 50;
    EXPECT_EQ(TotalLiquido(ps), 15100);
    EXPECT_EQ(FormataValor(15100), QStringLiteral("151,00"));
    EXPECT_EQ(FormataValor(123456789), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(FormataValor(5), QStringLiteral("0,05"));
    EXPECT_EQ(FormataValor(-100000), QStringLiteral("-1.000,00"));
    // A thousand proposals of 0.10 add up to exactly 100.00.
    QList<Proposta> dez(1000);
    for (Proposta &p : dez)
        p.valorLiquido = Centavos(0.10);
    EXPECT_EQ(TotalLiquido(dez), 10000);
}

TEST(PropostaBaixa, AnAmountAboveZeroNeedsItsAccountInOrder)
{
    Proposta p;
    EXPECT_EQ(FaltaConta(p), QString());
    p.acrescimo1 = -500;  // a negative amount needs none either
    p.desconto2 = 1;
    EXPECT_EQ(FaltaConta(p), QStringLiteral("Falta Conta Desconto 2 !"));
    p.desconto1 = 1;
    EXPECT_EQ(FaltaConta(p), QStringLiteral("Falta Conta Desconto 1 !"));
    p.acrescimo2 = 1;
    EXPECT_EQ(FaltaConta(p), QStringLiteral("Falta Conta Acréscimo 2 !"));
    p.acrescimo1 = 1;
    EXPECT_EQ(FaltaConta(p), QStringLiteral("Falta Conta Acréscimo 1 !"));
    p.contaAcrescimo1 = p.contaAcrescimo2 = p.contaDesconto1 = p.contaDesconto2 = 3101;
    EXPECT_EQ(FaltaConta(p), QString());
}

TEST(PropostaBaixa, TheNextNewTitleOfAConversionProposesWhatIsStillMissing)
{
    EXPECT_EQ(ValorNovoTitulo(15000, {}), 15000);
    EXPECT_EQ(ValorNovoTitulo(15000, {6000}), 9000);
    EXPECT_EQ(ValorNovoTitulo(15000, {6000, 9000}), 0);
    EXPECT_EQ(ValorNovoTitulo(15000, {16000}), 0);
}
