// The destination state's share (DIFAL) of a stand-alone invoice's line, worked out by the one
// rule billing uses (erp_ven.pkg_nota_saida__difal): the method the addressee and the ICMS group
// row call for, the base, the poverty fund and the sharing between the two states.
#include "DataBaseFixture.h"
#include "U_Nota_Avulsa_Impostos.h"

#include <cmath>

using namespace nota_avulsa;

#define EXPECT_CENTS(a, b) EXPECT_EQ(std::llround((a) * 100), std::llround((b) * 100)) << #a

namespace {

class NotaAvulsaDifalTest : public DataBaseTest {
protected:
    // 1,000.00 at the interstate 12 % (ICMS 120.00) to a destination whose internal rate is 18 %.
    static TDifal Linha()
    {
        TDifal d;
        d.valorTotal = 1000;
        d.baseCalculoIcms = 1000;
        d.valorIcms = 120;
        d.icms = 12;
        d.aliquotaInternaDestino = 18;
        return d;
    }
};

// Single base (EC 87/2015; Convênio ICMS 236/2021): base = the line's ICMS base; difference =
// base x internal rate - ICMS; the fund on the same base. Shared by year until 2018, the whole to
// the destination since 2019.
TEST_F(NotaAvulsaDifalTest, TheSingleBaseSharesTheDifferenceByYear)
{
    struct { const char *nome; double partilha, destino, remetente; } anos[] = {
        // difference 180.00 - 120.00 = 60.00
        {"2016: 40 % destino", 40, 24.00, 36.00},
        {"2017: 60 % destino", 60, 36.00, 24.00},
        {"2018: 80 % destino", 80, 48.00, 12.00},
        {"a partir de 2019 (vazio = 100 %)", 0, 60.00, 0.00},
    };
    for (const auto &a : anos) {
        SCOPED_TRACE(a.nome);
        TDifal d = Linha();
        d.naoContribuinte = true;
        d.formaGrupo = 'U';
        d.percentualPartilha = a.partilha;
        d.percentualCombatePobreza = 2;
        CalculaDifal(d);
        EXPECT_EQ(d.forma, 'U');
        EXPECT_CENTS(d.baseDestino, 1000);
        EXPECT_CENTS(d.valorDestino, a.destino);
        EXPECT_CENTS(d.valorRemetente, a.remetente);
        EXPECT_CENTS(d.valorCombatePobreza, 20.00);  // 1,000.00 x 2 %
        EXPECT_EQ(d.aliquotaInter, 12);
    }
    // With the destination's reduction of 10 %: base 900.00, 162.00 - 120.00 = 42.00.
    TDifal d = Linha();
    d.formaGrupo = 'U';
    d.indicador = 1;
    d.consumidorFinal = true;
    d.reducaoDestino = 10;
    CalculaDifal(d);
    EXPECT_CENTS(d.baseDestino, 900);
    EXPECT_CENTS(d.valorDestino, 42);
}

// Double base (LC 87/96 art. 13 §1º as LC 190/2022 gives it): base = (V - ICMS) / (1 - (internal +
// fund)); difference = base x internal - ICMS; NT 2015.003: vBCFCPUFDest = vBCUFDest, vFCPUFDest =
// vBCFCPUFDest x pFCPUFDest. A non-payer takes it where the group row asks for it, as billing does.
TEST_F(NotaAvulsaDifalTest, TheDoubleBaseGrossesUpTheOperationValueForPayersAndNonPayersAlike)
{
    struct { const char *nome; bool naoContribuinte; double ipi, baseIcms, icms, fundo, base, destino, valorFundo; } casos[] = {
        // (1,000.00 - 120.00) / 0.80 = 1,100.00; 198.00 - 120.00 = 78.00; 1,100.00 x 2 % = 22.00
        {"não contribuinte, fundo sobre a base de destino", true, 0, 1000, 120, 2, 1100, 78, 22},
        {"contribuinte consumidor final", false, 0, 1000, 120, 2, 1100, 78, 22},
        // V = 1,000.00 + IPI 100.00 = 1,100.00; ICMS 1,100.00 x 12 % = 132.00; (1,100.00 - 132.00)
        // / 0.82 = 1,180.49; 1,180.49 x 18 % = 212.49 - 132.00 = 80.49
        {"IPI no valor da operação", false, 100, 1100, 132, 0, 1180.49, 80.49, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TDifal d = Linha();
        d.formaGrupo = 'D';
        d.naoContribuinte = c.naoContribuinte;
        d.indicador = c.naoContribuinte ? 9 : 1;
        d.consumidorFinal = true;
        d.ipi = c.ipi;
        d.baseCalculoIcms = c.baseIcms;
        d.valorIcms = c.icms;
        d.percentualCombatePobreza = c.fundo;
        CalculaDifal(d);
        EXPECT_EQ(d.forma, 'D');
        EXPECT_CENTS(d.baseDestino, c.base);
        EXPECT_CENTS(d.valorCombatePobreza, c.valorFundo);
        EXPECT_CENTS(d.valorDestino, c.destino);
        EXPECT_CENTS(d.valorRemetente, 0);
    }
}

TEST_F(NotaAvulsaDifalTest, NothingIsDueWithoutARateOrAMethod)
{
    {   // internal rate 0: nothing due, base kept
        TDifal d = Linha();
        d.naoContribuinte = true;
        d.aliquotaInternaDestino = 0;
        d.baseDestino = 55;
        CalculaDifal(d);
        EXPECT_EQ(d.forma, 'N');
        EXPECT_EQ(d.valorDestino + d.valorRemetente + d.valorCombatePobreza, 0);
        EXPECT_EQ(d.baseDestino, 55);
    }
    {   // contributor end consumer on a group without DIFAL: zeros and the notice
        TDifal d = Linha();
        d.indicador = 1;
        d.consumidorFinal = true;
        d.formaGrupo = 'N';
        CalculaDifal(d);
        EXPECT_TRUE(d.avisoGrupoSemDifal);
        EXPECT_EQ(d.forma, 'N');
        EXPECT_EQ(d.baseDestino, 0);
    }
    {   // a destination rate of 100 % has no double base: nothing due, no division by zero
        TDifal d = Linha();
        d.formaGrupo = 'D';
        d.indicador = 1;
        d.consumidorFinal = true;
        d.aliquotaInternaDestino = 100;
        CalculaDifal(d);
        EXPECT_EQ(d.forma, 'N');
        EXPECT_TRUE(std::isfinite(d.baseDestino));
        EXPECT_EQ(d.valorDestino, 0);
    }
}

}  // namespace
