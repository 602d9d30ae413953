// The documents' texts judged by the tax authority's schemas: the TX2 of each demo document and
// of a table of variants, written by the real writers on the demo database, is built into the
// XML its layout describes and validated against the official NF-e 4.00 and CT-e 3.00/4.00
// schemas (the MDF-e's are judged in mdfe_tx2_test); each variant also checks the rule it shows.
#include "DataBaseFixture.h"
#include "EsquemaTX2.h"
#include "U_CTe.h"
#include "U_MDFe.h"
#include "U_NFe.h"
#include "U_TX2.h"

#include <QFile>

#include <gtest/gtest-spi.h>

using namespace edoc;
using namespace edoc::teste;

namespace {

QStringList Arquivo(const QString &nome)
{
    QFile f(QStringLiteral(ERP_EDOC_TEST_DATA "/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
}

// The value of a field line, null when the field is not written.
QString Campo(const QStringList &linhas, const QString &nome)
{
    for (const QString &l : linhas)
        if (l.startsWith(nome + QLatin1Char('=')))
            return l.mid(nome.size() + 1);
    return QString();
}

struct Variante {
    const char *nome;
    const char *documento;     // "nfe", "cte" or "mdfe" (id 0: the MDF-e of load list 8006)
    qint64 id;
    const char *sql;           // the change of the demo data, undone after the case
    const char *campo;         // a field the rule writes ("" none)
    const char *valor;         // its value; null: the field is not written
};

std::ostream &operator<<(std::ostream &o, const Variante &v) { return o << v.nome; }

const Variante kVariantes[] = {
    // The demo documents as they are.
    {"DemoSubstitutionWithIpi", "nfe", 8006001, "", "PLACA_X23", "IKR5C12"},
    {"DemoInterstateDifal", "nfe", 8006002, "", "PICMSINTER_NA09", "12.00"},
    {"DemoCTe300", "cte", 8101, "UPDATE erp_fis.cte SET versao_modal = '3.00' WHERE id_cte = 8101", "XNOME_354", nullptr},
    {"DemoCTe400", "cte", 8101, "UPDATE erp_fis.cte SET versao_modal = '4.00' WHERE id_cte = 8101", "CPF_355", nullptr},
    {"DemoManifestOfLoadList8006", "mdfe", 0, "", "UFINI_18", "RS"},
    // Same state, a load list without trailer: no trailer group at all.
    {"SameStateWithoutTrailer", "nfe", 8006001,
     "UPDATE erp_ven.romaneio SET placa_carreta = NULL, placa_carreta2 = NULL WHERE sequencial_romaneio = 8006",
     "PLACA_X23", nullptr},
    // The trailer is the load list's, not the invoice's own: its second one, else its first.
    {"SecondTrailerOfTheLoadList", "nfe", 8006001,
     "UPDATE erp_ven.romaneio SET placa_carreta = 'IKR5C12', placa_carreta2 = 'abc-1d23' WHERE sequencial_romaneio = 8006;"
     "UPDATE erp_nfe.nota_fiscal SET placa_reboque = 'ZZZ9Z99' WHERE id_nota_fiscal = 8006001",
     "PLACA_X23", "ABC1D23"},
    // A transhipment takes the trailers of its master load list.
    {"TranshipmentTakesTheMasterTrailer", "nfe", 8006001,
     "INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, placa_carreta) "
     "VALUES (8999, 1, 'IKR2B31', 'MST1A23');"
     "UPDATE erp_ven.romaneio SET transbordo_carga = 1, sequencial_romaneio_mestre = 8999 WHERE sequencial_romaneio = 8006",
     "PLACA_X23", "MST1A23"},
    // CT-e of a final consumer in another state: the destination share, without the sharing
    // percentage neither layout has.
    {"CTeDifal300", "cte", 8101,
     "UPDATE erp_fis.cte SET versao_modal = '3.00', difa_aliquota_uf_destino = '17.00', difa_base_calculo = 850, "
     "difa_aliquota_interna = 17, difa_aliquota_interestadual = 12, difa_percentual_partilha = 100, "
     "difa_valor_uf_destino = 42.50, difa_valor_uf_inicio = 0, difa_percentual_fcp = 2, difa_valor_fcp = 17 WHERE id_cte = 8101",
     "PICMSINTERPART_679", nullptr},
    {"CTeDifal400", "cte", 8101,
     "UPDATE erp_fis.cte SET versao_modal = '4.00', difa_aliquota_uf_destino = '17.00', difa_base_calculo = 850, "
     "difa_aliquota_interna = 17, difa_aliquota_interestadual = 12, difa_percentual_partilha = 100, "
     "difa_valor_uf_destino = 42.50, difa_valor_uf_inicio = 0, difa_percentual_fcp = 2, difa_valor_fcp = 17 WHERE id_cte = 8101",
     "VICMSUFFIM_680", "42.50"},
    // CT-e ICMS with a base reduction; where the reduction may be left out, a zero one is.
    {"CTe20WithReduction", "cte", 8101,
     "UPDATE erp_fis.cte SET versao_modal = '3.00', icms_cst = '20', icms_aliquota_reducao = 20 WHERE id_cte = 8101",
     "PREDBC_614", "20.00"},
    // Under the Simples Nacional: its own group, CST 90 with the indicator, and no other ICMS group.
    {"CTeSimplesNacional300", "cte", 8101,
     "UPDATE erp_fis.cte SET versao_modal = '3.00', icms_simples_nacional = 1 WHERE id_cte = 8101", "CST_1409", "90"},
    {"CTeSimplesNacional400", "cte", 8101,
     "UPDATE erp_fis.cte SET versao_modal = '4.00', icms_simples_nacional = 1 WHERE id_cte = 8101", "CST_1409", "90"},
    {"CTeSimplesNacionalIndicator", "cte", 8101,
     "UPDATE erp_fis.cte SET versao_modal = '4.00', icms_simples_nacional = 1 WHERE id_cte = 8101", "INDSN_635", "1"},
    {"CTeSimplesNacionalNoNormalGroup", "cte", 8101,
     "UPDATE erp_fis.cte SET versao_modal = '3.00', icms_simples_nacional = 1 WHERE id_cte = 8101", "CST_609", nullptr},
    {"CTe90SameStateWithoutReduction", "cte", 8101,
     "UPDATE erp_fis.cte SET versao_modal = '4.00', icms_cst = '90', icms_aliquota_reducao = 0 WHERE id_cte = 8101",
     "PREDBC_625", nullptr},
};

class EsquemaTX2Test : public DataBaseTest, public ::testing::WithParamInterface<Variante> {
protected:
    void SetUp() override
    {
        if (PastaEsquemas().isEmpty())
            GTEST_SKIP() << kSemEsquemas;
        erp::test::carregaDemoUmaVez();
        DataBaseTest::SetUp();
        Local("BEGIN");  // undone by TearDown
        // Fixed dates, and the keys that follow from them.
        Local("UPDATE erp_nfe.nota_fiscal SET data_emissao = '2026-03-10 08:00', data_saida_entrada = '2026-03-10 08:30' "
              "WHERE id_nota_fiscal IN (8006001, 8006002)");
        Local("UPDATE erp_nfe.nota_fiscal n SET chave_acesso = erp_nfe.chave_acesso_nfe('RS', n.data_emissao, '11222333000181', "
              "'55', n.serie, n.numero_documento, n.forma_emissao, n.senha_chave_acesso::bigint) "
              "WHERE id_nota_fiscal IN (8006001, 8006002)");
    }
};

}  // namespace

TEST_P(EsquemaTX2Test, TheWrittenTextIsValidAndFollowsItsRule)
{
    const Variante &v = GetParam();
    for (const QString &sql : QString::fromUtf8(v.sql).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        Local(sql);
    QStringList linhas;
    TLeiaute leiaute = TLeiaute::NFe400;
    if (QByteArray(v.documento) == "nfe") {
        TContextoNFe ctx;
        ctx.ambiente = QStringLiteral("Homologação");
        TNFe nfe;
        nfe.id_nota = int(v.id);
        TEscritorNFe(ctx).gerarNFeTX2(nfe);
        linhas = nfe.NFe;
    } else if (QByteArray(v.documento) == "mdfe") {
        TMDFe mdfe;
        mdfe.id_mdfe = Local("SELECT id_mdfe FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006").toLongLong();
        TEscritorMDFe(TContextoMDFe{QStringLiteral("Homologação"), {}}).gerarMDFeTX2(mdfe, 1);
        linhas = mdfe.MDFe;
        leiaute = TLeiaute::MDFe300;
    } else {
        TCTe cte;
        cte.id_cte = v.id;
        TEscritorCTe(TContextoCTe{}).gerarCTeTX2(cte);
        linhas = cte.CTe;
        leiaute = Campo(linhas, QStringLiteral("VERSAO_2")) == QLatin1String("4.00") ? TLeiaute::CTe400 : TLeiaute::CTe300;
    }
    ASSERT_FALSE(linhas.isEmpty());
    const TResultadoEsquema r = ValidaTX2(leiaute, linhas);
    EXPECT_TRUE(r.erros.isEmpty()) << r.relatorio().toStdString();
    if (*v.campo) {
        if (v.valor)
            EXPECT_EQ(Campo(linhas, QLatin1String(v.campo)), QLatin1String(v.valor));
        else
            EXPECT_TRUE(Campo(linhas, QLatin1String(v.campo)).isNull()) << v.campo << " written";
    }
}

INSTANTIATE_TEST_SUITE_P(Variantes, EsquemaTX2Test, ::testing::ValuesIn(kVariantes),
                         [](const ::testing::TestParamInfo<Variante> &i) { return std::string(i.param.nome); });

// The expected documents the writers' own tests compare with are valid documents too.
TEST(EsquemaTX2, ExpectedDocumentsOfTheWriters)
{
    if (PastaEsquemas().isEmpty())
        GTEST_SKIP() << kSemEsquemas;
    struct Caso {
        const char *arquivo;
        TLeiaute leiaute;
    };
    for (const Caso &c : {Caso{"nfe_st_ipi.tx2", TLeiaute::NFe400}, Caso{"nfe_interestadual_difal.tx2", TLeiaute::NFe400},
                          Caso{"cte_3_00.tx2", TLeiaute::CTe300}, Caso{"mdfe_rodoviario.tx2", TLeiaute::MDFe300}}) {
        SCOPED_TRACE(c.arquivo);
        const TResultadoEsquema r = ValidaTX2(c.leiaute, Arquivo(QLatin1String(c.arquivo)));
        EXPECT_TRUE(r.erros.isEmpty()) << r.relatorio().toStdString();
    }
}

// The builder itself refuses what the layouts refuse: a field its group lacks, an empty plate,
// a rate outside the schema's list, a block never closed.
TEST(EsquemaTX2, TheBuilderCatchesWhatTheLayoutRefuses)
{
    if (PastaEsquemas().isEmpty())
        GTEST_SKIP() << kSemEsquemas;
    QStringList base = Arquivo(QStringLiteral("nfe_st_ipi.tx2"));
    ASSERT_TRUE(ValidaTX2(TLeiaute::NFe400, base).erros.isEmpty());
    struct Caso {
        const char *nome;
        std::function<void(QStringList &)> muda;
    };
    const QList<Caso> casos = {
        {"empty trailer plate", [](QStringList &l) { l.replaceInStrings(QStringLiteral("PLACA_X23=IKR5C12"), QStringLiteral("PLACA_X23=")); }},
        {"rate with four decimals",
         [](QStringList &l) { l.insert(l.lastIndexOf(QStringLiteral("SALVARITEM")), QStringLiteral("PICMSINTER_NA09=12.0000")); }},
        {"field outside the layout", [](QStringList &l) { l.insert(3, QStringLiteral("XNOME_354=JOAO")); }},
        {"block never closed", [](QStringList &l) { l.removeAt(l.lastIndexOf(QStringLiteral("SALVARITEM"))); }},
        {"no base mode in ICMS 40",
         [](QStringList &l) { l.replaceInStrings(QRegularExpression(QStringLiteral("^CST_N12=.*$")), QStringLiteral("CST_N12=40")); }},
    };
    for (const Caso &c : casos) {
        QStringList l = base;
        c.muda(l);
        EXPECT_FALSE(ValidaTX2(TLeiaute::NFe400, l).erros.isEmpty()) << c.nome;
    }
}

// The tests' own check never passes a text unchecked: a text whose layout it cannot name (no
// version line, NF-e 3.10) is refused as such unless the caller names the layout, and the names
// in lower case are still read (so a broken text in lower case is refused by the schema).
TEST(EsquemaTX2, ACheckThatCannotNameTheLayoutRefusesTheText)
{
    if (PastaEsquemas().isEmpty())
        GTEST_SKIP() << kSemEsquemas;
    const QStringList base = Arquivo(QStringLiteral("nfe_st_ipi.tx2"));
    QStringList semVersao = base, versao310 = base, minusculas;
    semVersao.removeIf([](const QString &l) { return l.startsWith(QLatin1String("VERSAO_A02=")); });
    versao310.replaceInStrings(QStringLiteral("VERSAO_A02=4.00"), QStringLiteral("VERSAO_A02=3.10"));
    for (const QString &l : base) {
        const int igual = l.indexOf(QLatin1Char('='));
        minusculas << (igual < 0 ? l : l.left(igual).toLower() + l.mid(igual));
    }
    ASSERT_NE(semVersao, base);
    ASSERT_NE(versao310, base);
    EXPECT_EQ(LeiauteDe(minusculas), std::optional(TLeiaute::NFe400));
    QStringList minusculasSemNatureza = minusculas;
    minusculasSemNatureza.removeIf([](const QString &l) { return l.startsWith(QLatin1String("natop_b04=")); });
    ASSERT_NE(minusculasSemNatureza, minusculas);
    struct Caso {
        const char *nome;
        QStringList texto;
        std::optional<TLeiaute> leiaute;
        const char *falha;  // null: the text passes
    };
    const Caso casos[] = {
        {"no version line", semVersao, std::nullopt, "cannot name the layout"},
        {"version 3.10", versao310, std::nullopt, "cannot name the layout"},
        {"lower-case names", minusculas, std::nullopt, nullptr},
        {"lower-case names, the operation's nature missing", minusculasSemNatureza, std::nullopt, "the schema refuses the text"},
        {"named by the caller", base, TLeiaute::NFe400, nullptr},
        {"empty text", QStringList{}, std::nullopt, "empty text"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ::testing::TestPartResultArray resultados;
        {
            ::testing::ScopedFakeTestPartResultReporter r(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                          &resultados);
            ConfereEsquema(c.texto, c.leiaute);
        }
        if (!c.falha) {
            EXPECT_EQ(resultados.size(), 0) << (resultados.size() ? resultados.GetTestPartResult(0).message() : "");
            continue;
        }
        ASSERT_EQ(resultados.size(), 1);
        EXPECT_TRUE(resultados.GetTestPartResult(0).nonfatally_failed());
        EXPECT_NE(std::string(resultados.GetTestPartResult(0).message()).find(c.falha), std::string::npos)
            << resultados.GetTestPartResult(0).message();
    }
}

// The demo's parties would be refused on sight with a CNPJ whose check digits are wrong: every
// company, customer, carrier, entity, technical responsible and slaughterhouse of the forms has
// right ones.
class DemoCnpjTest : public DataBaseTest {};

TEST_F(DemoCnpjTest, EveryDemoCnpjHasItsCheckDigits)
{
    erp::test::carregaDemoUmaVez();
    const QString errados = Local(QStringLiteral(R"SQL(
        WITH c (origem, cnpj) AS (
            SELECT 'empresa', cnpj FROM erp_fis.empresa
            UNION ALL SELECT 'cliente ' || codigo_cliente, cgc FROM erp_fin.cliente
            UNION ALL SELECT 'transportadora ' || sequencial_transportadora, cgc FROM erp_ven.transportadora
            UNION ALL SELECT 'entidade ' || id_entidade, cpf_cnpj FROM erp_ven.entidade
            UNION ALL SELECT 'responsável técnico', resp_tecnico_cnpj FROM erp_nfe.parametros
            UNION ALL SELECT leiaute || ' ' || parametro, valor FROM erp.leiaute_parametro WHERE parametro LIKE 'cnpj%')
        SELECT string_agg(origem || ': ' || cnpj, ', ' ORDER BY origem)
          FROM c
         WHERE length(regexp_replace(cnpj, '\D', '', 'g')) = 14
           AND erp_mat.cnpj(regexp_replace(cnpj, '\D', '', 'g')) = 'N')SQL")).toString();
    EXPECT_TRUE(errados.isEmpty()) << errados.toStdString();
}
