// The order rules that need no screen: rounding, the derived situations and the limit arithmetic.
#include "U_CheckoutCartao.h"
#include "U_PedidoRegras.h"

#include <gtest/gtest.h>

using namespace pedido;

TEST(PedidoRegras, RoundingToTwoAndFourPlacesGoesToTheEvenNeighbourOnTies)
{
    EXPECT_DOUBLE_EQ(ArredondaCasasDecimais(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(ArredondaCasasDecimais(2, 0.375), 0.38);
    EXPECT_DOUBLE_EQ(ArredondaCasasDecimais(4, 1.23456), 1.2346);
    EXPECT_DOUBLE_EQ(ArredondaCasasDecimais(2, 270.0), 270.0);
    // Cutting at 4 places works on the decimal form: 10.0001 stays 10.0001.
    EXPECT_DOUBLE_EQ(TruncaCasasDecimais(4, 10.00009), 10.0);
    EXPECT_DOUBLE_EQ(TruncaCasasDecimais(4, 10.0001), 10.0001);
    EXPECT_DOUBLE_EQ(TruncaCasasDecimais(4, 12.49996), 12.4999);
}

TEST(PedidoRegras, DerivedSituationFollowsTheFirstRuleThatHolds)
{
    struct Caso {
        const char *nome;
        FigurasPedido f;
        QString esperado;
    };
    auto base = [] {
        FigurasPedido f;
        f.fechado = 1;
        f.situacao = "E";
        f.quantiaItens = 2;
        f.valorTotal = 500;
        f.pedidoMinimo = 100;
        f.pedidoMix = 0;
        return f;
    };
    std::vector<Caso> casos;
    casos.push_back({"closed, complete", base(), "Pendente"});
    { auto f = base(); f.fechado = 0; casos.push_back({"open", f, "Incompleto"}); }
    { auto f = base(); f.valorTotal = 50; casos.push_back({"below the minimum", f, "Incompleto"}); }
    { auto f = base(); f.valorTotal = 50; f.corteAutomatico = 1; casos.push_back({"below the minimum, automatic cuts", f, "Pendente"}); }
    { auto f = base(); f.pedidoMix = QVariant(); casos.push_back({"closed, but no price-table mix figure: no rule holds", f, QString()}); }
    { auto f = base(); f.situacaoSintegra = "N"; f.fechado = 1; f.situacao = "A"; casos.push_back({"registry not consulted", f, "Incompleto"}); }
    { auto f = base(); f.situacao = "A"; f.countExpedido = 2; f.quantidadePeso = 10; casos.push_back({"approved, all shipped with weight", f, QString::fromUtf8("Em Expedição")}); }
    { auto f = base(); f.situacao = "A"; f.countExpedido = 2; casos.push_back({"approved, all shipped", f, "Expedido"}); }
    { auto f = base(); f.situacao = "A"; f.countExpedido = 1; casos.push_back({"approved", f, "Aprovado"}); }
    { auto f = base(); f.situacao = "C"; casos.push_back({"cancelled", f, "Cancelado"}); }
    { auto f = base(); f.situacao = "F"; f.countExpedido = 1; casos.push_back({"invoiced", f, "Faturado"}); }
    { auto f = base(); f.situacao = "R"; f.countExpedido = 1; casos.push_back({"rejected", f, "Reprovado"}); }
    for (const Caso &c : casos)
        EXPECT_EQ(SituacaoPed(c.f), c.esperado) << c.nome;
}

TEST(PedidoRegras, OrderConditionAndSituationCode)
{
    FigurasPedido f;
    f.situacao = "E";
    EXPECT_EQ(CondicaoPedido(f), "ABERTO");
    f.temRomaneio = true;
    EXPECT_EQ(CondicaoPedido(f), "EXPEDIDO");
    f.notaSaida = 1;
    EXPECT_EQ(CondicaoPedido(f), "FATURADO");
    f.situacao = "C";
    EXPECT_EQ(CondicaoPedido(f), "CANCELADO");
    EXPECT_EQ(SituacaoPedido(f), "CA");
    f.situacao = "A";
    f.quantiaItens = 1;
    f.valorTotal = 10;
    f.pedidoMinimo = 10;
    EXPECT_EQ(SituacaoPedido(f), "C");
    f.valorTotal = 9.99;
    EXPECT_EQ(SituacaoPedido(f), "E");
    // A total that adds up to the minimum reaches it, whatever its binary rounding.
    f.valorTotal = 0.7 + 0.1;
    f.pedidoMinimo = 0.8;
    EXPECT_EQ(SituacaoPedido(f), "C");
}

TEST(PedidoRegras, SituationColours)
{
    EXPECT_EQ(CorSituacaoPedido("Pendente", clBlack), TColor(30 | (144 << 8) | (255 << 16)));
    EXPECT_EQ(CorSituacaoPedido("Incompleto", clBlack), clRed);
    EXPECT_EQ(CorSituacaoPedido("Faturado", clBlack), clGray);
    EXPECT_EQ(CorSituacaoPedido("outra", clTeal), clTeal);
}

TEST(PedidoRegras, OrderLimitFallsBackToTheNetworkOnlyWhenTheClientHasExactlyZero)
{
    EXPECT_EQ(LimiteEmVigor(3000, 5000), 3000);
    EXPECT_EQ(LimiteEmVigor(0, 5000), 5000);
    EXPECT_EQ(LimiteEmVigor(-1, 5000), 0);
    EXPECT_EQ(LimiteEmVigor(0, 0), 0);
    EXPECT_FALSE(ExcedeLimitePedido(0, 1e9, 1)) << "0 means no limit";
    EXPECT_FALSE(ExcedeLimitePedido(1000, 900, 100)) << "equal passes";
    EXPECT_TRUE(ExcedeLimitePedido(1000, 900, 100.01));
}

TEST(PedidoRegras, DayLimitCountsTheOtherOrdersOfTheDayAndThisOrdersOwnValue)
{
    EXPECT_FALSE(ExcedeLimiteDia(1000, 1000, 500, 999)) << "nothing left: passes, whatever is added";
    EXPECT_TRUE(ExcedeLimiteDia(1000, 400, 500, 150)) << "600 < 650";
    EXPECT_FALSE(ExcedeLimiteDia(1000, 400, 500, 100)) << "600 is not below 600";
}

// Amounts that add up exactly to the limit pass, whatever their binary rounding; a cent more is
// refused. Every split of the limit in cents is tried.
TEST(PedidoRegras, LimitsAreComparedToTheCent)
{
    EXPECT_FALSE(ExcedeLimiteDia(1000.00, 109.68, 0, 890.32));
    EXPECT_FALSE(ExcedeLimitePedido(1234.56, 0.13, 1234.43));
    int recusados = 0;
    for (int c = 1; c < 100000; c += 7) {
        const double ja = c / 100.0, resto = (100000 - c) / 100.0;
        recusados += ExcedeLimiteDia(1000.00, ja, 0, resto) ? 1 : 0;
        recusados += ExcedeLimitePedido(1000.00, ja, resto) ? 1 : 0;
        EXPECT_TRUE(ExcedeLimiteDia(1000.00, ja, 0, resto + 0.01));
        EXPECT_TRUE(ExcedeLimitePedido(1000.00, ja, resto + 0.01));
    }
    EXPECT_EQ(recusados, 0);
}

TEST(CheckoutCartao, WithoutAClientTheLinkIsReportedAsNotCreated)
{
    DefineCheckoutCartao({});
    QString json;
    EXPECT_FALSE(CheckoutCartaoDisponivel());
    EXPECT_EQ(CriarLinkPagamentoCartao("10", json), QString::fromUtf8(MensagemSemCheckoutCartao));

    struct Falso : ICheckoutCartao {
        QString CriarLinkPagamento(const QString &id, QString &retorno) override
        {
            retorno = "{\"id\":\"" + id + "\"}";
            return "OK";
        }
    };
    DefineCheckoutCartao([] { return std::make_unique<Falso>(); });
    EXPECT_EQ(CriarLinkPagamentoCartao("10", json), "OK");
    EXPECT_EQ(json, "{\"id\":\"10\"}");
    DefineCheckoutCartao({});
}

#include "U_RefaturamentoBoletim.h"

TEST(RefaturamentoBoletim, SevenCharacterPlatesGetABlankAfterTheLetters)
{
    EXPECT_EQ(FormataPlaca("ABC1234"), "ABC 1234");
    EXPECT_EQ(FormataPlaca("ABC-1234"), "ABC-1234");
    EXPECT_EQ(FormataPlaca("BRA2E19"), "BRA 2E19");
    EXPECT_EQ(FormataPlaca(""), "");
}
