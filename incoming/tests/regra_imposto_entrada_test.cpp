// Automatic entry-tax rules: the switch with its start day, and which rule each lookup picks.
// Every expected rule below is worked out by hand from the tiers of the lookups (written beside
// each case); the rules are inserted inside a transaction the fixture rolls back.
#include "DataBaseFixture.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "U_RegraImpostoEntrada.h"

namespace {

class RegraImpostoEntradaTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        Local("BEGIN");
    }
    static qint64 Id(const TRetornaRegra &regra) { return regra.value(0).toLongLong(); }
};

const TDateTime kDia = EncodeDateTime(2026, 3, 10, 14, 30, 0, 0);

}  // namespace

TEST_F(RegraImpostoEntradaTest, AutomaticModeFromTheStartDayOn)
{
    Local("DELETE FROM erp.config_erp");
    EXPECT_FALSE(ImpostoEntradaAutomatico()) << "no configuration row";
    EXPECT_TRUE(InicioImpostoEntradaAutomatico().isNull());
    EXPECT_FALSE(ModoImpostoEntradaAutomatico(kDia));

    Local("INSERT INTO erp.config_erp (inicio_imposto_entrada_auto) VALUES (NULL)");
    EXPECT_FALSE(ImpostoEntradaAutomatico()) << "the start day empty";
    EXPECT_FALSE(ModoImpostoEntradaAutomatico(kDia));

    // The start at 15:00 of 10/03/2026: whole days are compared, so any time of that day counts.
    Local("UPDATE erp.config_erp SET inicio_imposto_entrada_auto = '2026-03-10 15:00:00'");
    EXPECT_TRUE(ImpostoEntradaAutomatico());
    EXPECT_EQ(InicioImpostoEntradaAutomatico().toDateTime().date(), QDate(2026, 3, 10));
    struct Caso {
        const char *nome;
        TDateTime entrada;
        bool automatico;
    } casos[] = {
        {"the start day, before the start's time", EncodeDateTime(2026, 3, 10, 8, 0, 0, 0), true},
        {"the start day at midnight", EncodeDate(2026, 3, 10), true},
        {"a later day", EncodeDate(2026, 7, 1), true},
        {"the evening before", EncodeDateTime(2026, 3, 9, 23, 59, 0, 0), false},
        {"no entry date typed", 0, false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ModoImpostoEntradaAutomatico(c.entrada), c.automatico) << c.nome;
}

TEST_F(RegraImpostoEntradaTest, IcmsRuleByTierOfNatureFramingAndClassification)
{
    // Category 10, SP to MS. Columns: id, nature, framing, classification, first and last day.
    Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada,"
          " uf_origem, uf_destino, natureza_estabelecimento, enquadramento_estabelecimento,"
          " id_classificacao_fiscal, data_inicial, data_final, codigo_natureza_operacao,"
          " codigo_situacao_tributaria, aliquota) VALUES"
          " (1, 10, 'SP', 'MS', 2, 1, 500, NULL, NULL, 2101, '000', 12),"
          " (2, 10, 'SP', 'MS', 2, 1, NULL, NULL, NULL, 2102, '000', 12),"
          " (3, 10, 'SP', 'MS', 2, NULL, 500, NULL, NULL, 2103, '020', 7),"
          " (4, 10, 'SP', 'MS', NULL, 1, 500, NULL, NULL, 2104, '000', 4),"
          " (5, 10, 'SP', 'MS', 2, 0, 0, NULL, NULL, 2105, '040', 0),"
          " (6, 10, 'SP', 'MS', 0, 0, 500, NULL, NULL, 2106, '000', 12),"
          " (7, 10, 'SP', 'MS', NULL, 1, NULL, NULL, NULL, 2107, '000', 12),"
          " (8, 10, 'SP', 'MS', NULL, NULL, NULL, NULL, NULL, 2108, '090', 0),"
          " (9, 10, 'PR', 'MS', NULL, NULL, NULL, NULL, NULL, 2109, '000', 12),"
          " (10, 10, 'SP', 'MS', 3, 1, 500, NULL, '2026-03-09 00:00:00', 2110, '000', 12),"
          " (11, 10, 'SP', 'MS', 3, 2, 500, '2026-03-11 00:00:00', NULL, 2111, '000', 12),"
          " (12, 10, 'SP', 'MS', 2, 1, 0, NULL, NULL, 2112, '000', 12),"
          " (13, 11, 'SP', 'MS', 2, 1, 500, NULL, NULL, 2113, '000', 12)");
    struct Caso {
        const char *nome;
        const char *origem;
        int natureza, enquadramento;
        qint64 classificacao;
        TDateTime dia;
        qint64 regra;
    } casos[] = {
        {"tier 1: all three equal", "SP", 2, 1, 500, kDia, 1},
        {"tier 2: classification open", "SP", 2, 1, 777, kDia, 2},
        {"tier 3: framing open", "SP", 2, 2, 500, kDia, 3},
        {"tier 4: nature open", "SP", 4, 1, 500, kDia, 4},
        {"tier 5: framing and classification open (stored as 0)", "SP", 2, 2, 777, kDia, 5},
        {"tier 6: nature and framing open", "SP", 4, 2, 500, kDia, 6},
        {"tier 7: nature and classification open", "SP", 4, 1, 777, kDia, 7},
        {"tier 8: all open", "SP", 4, 2, 777, kDia, 8},
        {"classification 0 against a rule of 0 counts as equal (tier 1 beats rule 2 at tier 2)", "SP", 2, 1, 0, kDia, 12},
        {"only the rules of the state of origin", "PR", 2, 1, 500, kDia, 9},
        {"no rule for that state", "RJ", 2, 1, 500, kDia, 0},
        {"rule 10 ended the day before: rule 4 at tier 4", "SP", 3, 1, 500, kDia, 4},
        {"rule 10 on its last day, late in the evening", "SP", 3, 1, 500, EncodeDateTime(2026, 3, 9, 23, 0, 0, 0), 10},
        {"rule 11 not yet valid: rule 6 at tier 6", "SP", 3, 2, 500, kDia, 6},
        {"rule 11 from its first day, in the morning", "SP", 3, 2, 500, EncodeDateTime(2026, 3, 11, 7, 0, 0, 0), 11},
    };
    for (const Caso &c : casos) {
        const TRetornaRegra regra = BuscaRegraImpostoEntradaICMS(10, c.origem, "MS", c.natureza, c.enquadramento,
                                                                 c.classificacao, c.dia);
        EXPECT_EQ(Id(regra), c.regra) << c.nome;
        EXPECT_EQ(RegraEncontrada(regra), c.regra > 0) << c.nome;
        EXPECT_EQ(regra.size(), c.regra > 0 ? int(RegraIcms::Colunas) : 1) << c.nome;
    }
    const TRetornaRegra regra = BuscaRegraImpostoEntradaICMS(10, "SP", "MS", 2, 2, 500, kDia);
    EXPECT_EQ(regra[RegraIcms::Cfop].toInt(), 2103);
    EXPECT_EQ(regra[RegraIcms::Cst].toString(), "020");
    EXPECT_DOUBLE_EQ(regra[RegraIcms::Aliquota].toDouble(), 7.0);
    EXPECT_TRUE(regra[RegraIcms::Enquadramento].isNull()) << "Null stays Null";
    EXPECT_EQ(regra[RegraIcms::UfOrigem].toString(), "SP");
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaICMS(10, "", "MS", 2, 1, 500, kDia)), 0) << "an empty state matches nothing";
}

TEST_F(RegraImpostoEntradaTest, IpiRuleBySupplierAndClassification)
{
    Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada,"
          " id_classificacao_fiscal, id_entidade, data_inicial, data_final, codigo_situacao_tributaria, aliquota) VALUES"
          " (1, 10, 500, 77, NULL, NULL, '00', 10),"
          " (2, 10, 500, 88, NULL, NULL, '01', 5),"
          " (3, 10, NULL, NULL, NULL, NULL, '03', 0),"
          " (4, 10, 500, NULL, NULL, NULL, '02', 15),"
          " (5, 10, 600, 77, '2026-01-01 00:00:00', '2026-02-28 00:00:00', '04', 20)");
    struct Caso {
        const char *nome;
        qint64 classificacao, entidade, regra;
    } casos[] = {
        {"tier 1: classification and supplier", 500, 77, 1},
        {"tier 2: rules of the classification limited to other suppliers count (the oldest of 1, 2, 4)", 500, 99, 1},
        {"tier 3: classification open", 700, 77, 3},
        {"rule 5 out of its period: tier 3", 600, 77, 3},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Id(BuscaRegraImpostoEntradaIPI(10, c.classificacao, c.entidade, kDia)), c.regra) << c.nome;
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaIPI(10, 600, 77, EncodeDate(2026, 2, 28))), 5) << "on its last day";
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaIPI(12, 500, 77, kDia)), 0) << "another category";
    const TRetornaRegra regra = BuscaRegraImpostoEntradaIPI(10, 500, 77, kDia);
    ASSERT_EQ(regra.size(), int(RegraIpi::Colunas));
    EXPECT_EQ(regra[RegraIpi::Cst].toString(), "00");
    EXPECT_DOUBLE_EQ(regra[RegraIpi::Aliquota].toDouble(), 10.0);
}

TEST_F(RegraImpostoEntradaTest, PisCofinsRuleByClassificationFramingAndSupplier)
{
    Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada,"
          " id_classificacao_fiscal, enquadramento_estabelecimento, id_entidade, codigo_situacao_tributaria,"
          " aliquota_pis, aliquota_cofins) VALUES"
          " (1, 10, 500, 2, NULL, '50', 1.65, 7.6),"
          " (2, 10, 500, NULL, 77, '51', 1.65, 7.6),"
          " (3, 10, 500, 1, NULL, '52', 1.65, 7.6),"
          " (4, 10, 500, 1, 77, '53', 1.65, 7.6),"
          " (5, 10, NULL, NULL, NULL, '70', 0, 0),"
          " (6, 10, 500, NULL, NULL, '56', 0.65, 3)");
    struct Caso {
        const char *nome;
        qint64 classificacao;
        int enquadramento;
        qint64 entidade, regra;
    } casos[] = {
        {"tier 1: all three equal", 500, 1, 77, 4},
        {"tier 2: supplier open", 500, 1, 66, 3},
        {"tier 3: framing open, supplier equal", 500, 3, 77, 2},
        {"tier 4: framing 2 taken for framing 3 (the oldest of 1, 2, 3, 4, 6 at tier 4)", 500, 3, 66, 1},
        {"tier 1 with entity 0 and framing 0 takes the rule without either", 500, 0, 0, 6},
        {"tier 5: classification open", 600, 1, 77, 5},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Id(BuscaRegraImpostoEntradaPISCOFINS(10, c.classificacao, c.enquadramento, c.entidade, kDia)), c.regra)
            << c.nome;
    const TRetornaRegra regra = BuscaRegraImpostoEntradaPISCOFINS(10, 500, 1, 77, kDia);
    ASSERT_EQ(regra.size(), int(RegraPisCofins::Colunas));
    EXPECT_EQ(regra[RegraPisCofins::Cst].toString(), "53");
    EXPECT_DOUBLE_EQ(regra[RegraPisCofins::AliquotaCofins].toDouble(), 7.6);
}

TEST_F(RegraImpostoEntradaTest, ALookupThatCannotRunRaisesItsErrorInsteadOfReadingAsNoRule)
{
    Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada,"
          " codigo_situacao_tributaria) VALUES (1, 10, '03')");
    ASSERT_EQ(Id(BuscaRegraImpostoEntradaIPI(10, 0, 0, kDia)), 1);
    Local("ALTER TABLE erp_fis.parametro_imp_ent_ipi RENAME TO parametro_imp_ent_ipi_fora");
    try {
        BuscaRegraImpostoEntradaIPI(10, 0, 0, kDia);
        ADD_FAILURE() << "a failing lookup must not read as a missing rule";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains("parametro_imp_ent_ipi")) << e.Message().toStdString();
    }
}
