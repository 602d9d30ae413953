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
