// The observation template of a boleto and the eight instruction lines stored with it.
#include "U_InstrucoesBoleto.h"

#include <gtest/gtest.h>

using namespace erp::boleto;

TEST(InstrucoesBoleto, DuasFrasesComDataEDiasDeProtesto)
{
    TVariaveisObservacao v;
    v.DataDesconto = QDate(2026, 3, 5);
    v.DiasProtesto = 5;
    v.GerarObsPadraoVariaveis = true;
    const TObservacaoProcessada o = SubstituiVariaveisObservacao(
        "Desconto ate <data desconto>.\r\nAtencao: <dias protesto>.", v);
    EXPECT_EQ(o.Texto, "Desconto ate 05/03/2026.\r\nAtencao: Sujeito a Protesto após 5 dias do Vencimento.");
    EXPECT_TRUE(o.TinhaDiasProtesto);
    EXPECT_FALSE(o.TinhaValorAbatimento);
    const QStringList l = LinhasInstrucaoArmazenadas(o.Texto, {"ignorada"});
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[0], "Desconto ate 05/03/2026.");
    EXPECT_EQ(l[1], "Atencao: Sujeito a Protesto após 5 dias do Vencimento.");
    for (int i = 2; i < 8; ++i)
        EXPECT_TRUE(l[i].isEmpty());
}

TEST(InstrucoesBoleto, VariaveisSimplesEAbatimento)
{
    TVariaveisObservacao v;
    v.Multa = 2;
    v.MoraDiaria = 1.1;
    v.DescontoAbatimento = 1234.5;
    v.DiasProtesto = 3;
    EXPECT_EQ(SubstituiVariaveisObservacao("Multa <multa>% mora <valor mora diaria> abat <valor abatimento> "
                                           "protesto <dias protesto> nota <numero nota>", v).Texto,
              "Multa 2,00% mora 1,10 abat 1.234,50 protesto 3 nota ");
    v.GerarObsPadraoVariaveis = true;
    EXPECT_EQ(SubstituiVariaveisObservacao("<valor abatimento>", v).Texto,
              " Conceder Abatimento de R$1.234,50 sobre o Valor do Título");
    v.OpcaoValor = 2;
    EXPECT_EQ(SubstituiVariaveisObservacao("<valor abatimento>", v).Texto, "");
}

TEST(InstrucoesBoleto, LinhasSemPontoEDasInstrucoes)
{
    EXPECT_EQ(LinhasInstrucaoArmazenadas("texto sem ponto final", {"a"}), QStringList(8, QString()));
    const QString longa = QString(90, QLatin1Char('x')) + ". resto sem ponto";
    const QStringList l = LinhasInstrucaoArmazenadas(longa, {});
    EXPECT_EQ(l[0], QString(70, QLatin1Char('x')));
    EXPECT_TRUE(l[1].isEmpty());
    const QStringList d = LinhasInstrucaoArmazenadas("   ", {QString(80, QLatin1Char('i')), "b"});
    EXPECT_EQ(d[0], QString(70, QLatin1Char('i')));
    EXPECT_EQ(d[1], "b");
    EXPECT_TRUE(d[7].isEmpty());
}
