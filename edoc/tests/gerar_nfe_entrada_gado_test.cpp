// The entry NF-e of a cattle entry: an own incoming invoice whose items are species items (heads of
// each kind of animal, erp_pec.item_especie_nota) and description lines (items typed as text,
// erp_pec.item_descricao_nota). The document's items are read by its origin — 'FEA' the species,
// 'FEM' the description lines, 'FE' both — and the incoming list's hand-over ('ES') of an invoice
// that has only such items builds its cattle entry. The text the console writes from it passes the
// tax authority's NF-e 4.00 schema.
#include "EsquemaTX2.h"
#include "Exceptions.h"
#include "TestDatabase.h"
#include "U_NFe.h"
#include "NFeDemoTeste.h"
#include "UiDataBaseFixture.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace erp::test;
using erp::test::nfe_demo::Campo;
using erp::test::nfe_demo::EscreveTX2;
using erp::test::nfe_demo::Campos;

namespace {

class GerarNFeEntradaGadoTest : public nfe_demo::DemoEmTransacaoTest {
protected:
    void SetUp() override
    {
        DemoEmTransacaoTest::SetUp();
        // Company 1 (Rio Grande do Sul) buys cattle from a producer of Chapecó (Santa Catarina):
        // an interstate purchase, CFOP 2101, ICMS at 12 % (Senate Resolution 22/1989, between
        // states of the South and Southeast) on every head:
        //   12 steers x 5,125.50 = 61,506.00 -> 7,380.72
        //    5 cows   x 3,980.00 = 19,900.00 -> 2,388.00   (species items)
        //    1 bull   x 6,400.00 =  6,400.00 ->   768.00   (a description line, ICMS not typed)
        // 87,806.00 in all, ICMS 10,536.72 (87,806.00 x 12 %).
        Local(QString::fromUtf8(R"SQL(
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (66101, 66101, 'CHAPECO', 'SC', 4204202) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES ('89812-000', 'Linha Faxinal', 66101, 'Interior')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, endereco, numero, bairro, cidade, uf, cep)
VALUES (66101, 'João Schmitt', '111.444.777-35', 'F', 'Linha Faxinal', 'KM 12', 'Interior', 'CHAPECO', 'SC', '89812-000');
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, id_entidade, uf, cidade)
VALUES (66101, 'João Schmitt', 'F', '11144477735', 66101, 'SC', 'CHAPECO');
INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, endereco, numero, bairro, cep,
                                       inscricao_produtor)
VALUES (66101, 66101, 'Fazenda Schmitt', 'Linha Faxinal', 'KM 12', 'Interior', '89812-000', '254.123.450');
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, atualiza_estoque_entrada)
VALUES (66101, 'Compra de gado de outro estado', 'S');
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (2101, 'FE', 'COMPRA PARA INDUSTRIALIZACAO') ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
VALUES (66101, '0102.29.90', 'Bovinos vivos');
INSERT INTO erp_mat.material (codigo_material, descricao, id_classificacao_fiscal)
VALUES (66101, 'BOI GORDO PARA ABATE', 66101), (66102, 'VACA GORDA PARA ABATE', 66101);
INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                  situacao, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos,
                                  valor_total, tipo_frete, placa_veiculo, uf_placa, especie_volumes, peso_liquido,
                                  peso_bruto, id_propriedade_rural, origem)
VALUES (66101, 1, 66101, 7711, '1', 'NFE', 'F', DATE '2026-03-12', DATE '2026-03-12', 66101, 87806.00, 87806.00, 'F',
        'MLK-4B21', 'SC', 'BOVINOS', 8150, 8300, 66101, 'M');
INSERT INTO erp_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, codigo_material, quantidade,
                                       unidade_entrada, valor_unitario_item, valor_total, codigo_operacao,
                                       situacao_tributaria, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe)
VALUES (661011, 66101, 66101, 12, 'CB', 5125.50, 61506.00, '2.101', '000', 61506.00, 12, 7380.72);
-- the cows' unit is not typed: a species item counts heads
INSERT INTO erp_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, codigo_material, quantidade,
                                       valor_unitario_item, valor_total, codigo_operacao, situacao_tributaria,
                                       base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe)
VALUES (661012, 66101, 66102, 5, 3980.00, 19900.00, '2101', '000', 19900.00, 12, 2388.00);
INSERT INTO erp_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, detalhes, id_classificacao_fiscal,
                                         quantidade, unidade_entrada, valor_unitario_item, valor_total, codigo_operacao,
                                         situacao_tributaria, base_calculo_icms, aliquota_icms_nfe)
VALUES (661013, 66101, 'TOURO DE DESCARTE', 66101, 1, 'CB', 6400.00, 6400.00, '2101', '000', 6400.00, 12);
)SQL"));
    }

    QString Texto(const QString &sql) { return Local(sql).toString(); }
    QString Id() { return Texto("SELECT coalesce(id_nota_fiscal::text, '') FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 66101"); }
    void Gera(const char *origem)
    {
        Local(QStringLiteral("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(66101, '%1', 1)").arg(QLatin1String(origem)));
    }
    QString Itens()
    {
        return Texto("SELECT string_agg(concat_ws('|', numero_item, codigo_produto, descricao, ncm, cfop, unidade_comercial,"
                     " unidade_tributavel, quantidade, valor_unitario::numeric(12,2), valor_total, origem, cst_icms, base_icms,"
                     " aliquota_icms, valor_icms), ' / ' ORDER BY numero_item)"
                     " FROM erp_nfe.item_nota WHERE id_nota_fiscal = " + Id());
    }
    QString Erro(const char *origem)
    {
        Local(QStringLiteral("SAVEPOINT gera"));
        QSqlQuery q(conexao);
        const bool ok = q.exec(QStringLiteral("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(66101, '%1', 1)").arg(QLatin1String(origem)));
        const QString erro = ok ? QString() : q.lastError().databaseText();
        Local(ok ? QStringLiteral("RELEASE SAVEPOINT gera") : QStringLiteral("ROLLBACK TO SAVEPOINT gera"));
        return erro;
    }
};

const char *const kBoi = "1|66101|BOI GORDO PARA ABATE|01022990|2101|CB|CB|12.0000|5125.50|61506.00|0|00|61506.00|12.0000|7380.72";
const char *const kVaca = "|66102|VACA GORDA PARA ABATE|01022990|2101|CB|CB|5.0000|3980.00|19900.00|0|00|19900.00|12.0000|2388.00";
// A description line has no material: its text is the product, coded 0.
const char *const kTouro = "|0|TOURO DE DESCARTE|01022990|2101|CB|CB|1.0000|6400.00|6400.00|0|00|6400.00|12.0000|768.00";

TEST_F(GerarNFeEntradaGadoTest, ACattleEntryBecomesItsEntryNFeFromItsSpeciesItemsAndDescriptionLines)
{
    Gera("FE");
    const QString id = Id();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Texto("SELECT concat_ws('|', situacao, forma_emissao, tipo_documento, origem, sequencial_nota, numero_documento,"
                    " to_char(data_emissao, 'YYYY-MM-DD'), natureza_operacao) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("D|1|0|FE|66101|7711|2026-03-12|COMPRA PARA INDUSTRIALIZACAO"));
    // The producer at his farm in Santa Catarina.
    EXPECT_EQ(Texto("SELECT concat_ws('|', nome_dest, dest_documento, dest_ie, dest_ind_ie, dest_logradouro, dest_numero,"
                    " dest_codigo_municipio, dest_municipio, dest_uf) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("João Schmitt|11144477735|254123450|1|Linha Faxinal|KM 12|4204202|CHAPECO|SC"));
    // The species first, in their order, then the description line.
    EXPECT_EQ(Itens(), QString::fromUtf8(kBoi) + " / 2" + kVaca + " / 3" + kTouro);
    // 61,506.00 + 19,900.00 + 6,400.00 = 87,806.00; ICMS 7,380.72 + 2,388.00 + 768.00 = 10,536.72.
    // The invoice names no volumes: they are the 12 + 5 heads of its species items.
    EXPECT_EQ(Texto("SELECT concat_ws('|', base_icms, valor_icms, valor_produtos, valor_total, quantidade_volumes, especie_volumes)"
                    " FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("87806.00|10536.72|87806.00|87806.00|17|BOVINOS"));
    EXPECT_EQ(Texto("SELECT length(chave_acesso) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id), QStringLiteral("44"));
}

// A cattle entry's document is the whole entry: asked for its species ('FEA') or its description
// lines ('FEM') alone, or handed over by the incoming list ('ES'), it carries every cattle item of
// the invoice, so that its total (vNF) is the sum of its parts; a document kept under a partial
// origin is built whole again. The incoming list hands every own invoice over as 'ES'.
TEST_F(GerarNFeEntradaGadoTest, ADocumentIsTheWholeCattleEntryWhateverOriginAsksForIt)
{
    struct Caso {
        const char *antes;   // origin a document built before was kept under, or null
        const char *origem;  // origin of the call
    };
    const Caso casos[] = {
        {nullptr, "FEA"}, {nullptr, "FEM"}, {nullptr, "FE"}, {nullptr, "ES"},
        {"FEA", "ES"}, {"FEM", "ES"}, {"FEA", "FEM"},
    };
    const QString todos = QString::fromUtf8(kBoi) + " / 2" + kVaca + " / 3" + kTouro;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.antes ? c.antes : "-") + " then " + c.origem);
        Local(QStringLiteral("SAVEPOINT caso"));
        if (c.antes) {
            Gera("FE");
            Local(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET origem = '%1' WHERE id_nota_fiscal = %2")
                      .arg(QLatin1String(c.antes), Id()));
        }
        Gera(c.origem);
        ASSERT_FALSE(Id().isEmpty());
        // 61,506.00 + 19,900.00 + 6,400.00 = 87,806.00, the invoice's total.
        EXPECT_EQ(Texto("SELECT concat_ws('|', origem, valor_produtos, valor_total, (SELECT count(*) FROM erp_nfe.nota_fiscal"
                        " WHERE sequencial_nota = 66101 AND tipo_documento = 0)) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + Id()),
                  QStringLiteral("FE|87806.00|87806.00|1"));
        EXPECT_EQ(Itens(), todos);
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
    // An entry of species alone (the bull's line gone, the total 81,406.00): its species, asked
    // for by either origin.
    Local("DELETE FROM erp_pec.item_descricao_nota WHERE id_item_descricao_nota = 661013");
    Local("UPDATE erp_mat.nota_entrada SET valor_total = 81406.00, total_produtos = 81406.00 WHERE sequencial_nota_entrada = 66101");
    for (const char *origem : {"FEA", "FEM", "ES"}) {
        SCOPED_TRACE(origem);
        Local(QStringLiteral("SAVEPOINT caso"));
        Gera(origem);
        EXPECT_EQ(Texto("SELECT concat_ws('|', origem, valor_produtos, valor_total) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + Id()),
                  QStringLiteral("FEA|81406.00|81406.00"));
        EXPECT_EQ(Itens(), QString::fromUtf8(kBoi) + " / 2" + kVaca);
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
}

// A document whose items do not make the invoice's total is refused (the authority refuses a vNF
// that is not the sum of its parts): an invoice with an item of its own besides its cattle items
// is handed over as its own items alone, 5,000.00 under a total of 81,406.00.
TEST_F(GerarNFeEntradaGadoTest, ADocumentWhoseItemsAreNotTheInvoicesTotalIsRefused)
{
    Local("DELETE FROM erp_pec.item_descricao_nota WHERE id_item_descricao_nota = 661013");
    Local("UPDATE erp_mat.nota_entrada SET valor_total = 81406.00 WHERE sequencial_nota_entrada = 66101");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, unidade_entrada,"
          " quantidade, valor_unitario_item, valor_total, codigo_operacao, situacao_tributaria, base_calculo_icms,"
          " aliquota_icms_nfe, valor_icms_nfe) VALUES (661019, 66101, 66101, 'CB', 1, 5000, 5000.00, '2101', '000', 5000.00, 12, 600.00)");
    const QString erro = Erro("ES");
    EXPECT_TRUE(erro.contains(QStringLiteral("O total da nota fiscal de entrada 7711 (81.406,00) não é a soma dos itens da NF-e "
                                             "(5.000,00)")))
        << erro.toStdString();
    EXPECT_TRUE(Id().isEmpty());
    // Its own item alone, at the invoice's total: built from it.
    Local("UPDATE erp_mat.nota_entrada SET valor_total = 5000.00 WHERE sequencial_nota_entrada = 66101");
    Gera("ES");
    EXPECT_EQ(Texto("SELECT concat_ws('|', origem, valor_produtos, valor_icms, valor_total) FROM erp_nfe.nota_fiscal"
                    " WHERE id_nota_fiscal = " + Id()),
              QStringLiteral("ES|5000.00|600.00|5000.00"));
}

TEST_F(GerarNFeEntradaGadoTest, AnItemWithoutItsTaxSituationOrOperationStopsTheDocumentNamingIt)
{
    struct Caso {
        const char *sem;
        const char *origem;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"UPDATE erp_pec.item_especie_nota SET situacao_tributaria = NULL WHERE id_item_especie_nota = 661012", "FE",
         "O item 2 (material 66102 - VACA GORDA PARA ABATE) da nota fiscal de entrada 7711 não tem a situação tributária do ICMS"},
        {"UPDATE erp_pec.item_especie_nota SET codigo_operacao = ' ' WHERE id_item_especie_nota = 661011", "FEA",
         "O item 1 (material 66101 - BOI GORDO PARA ABATE) da nota fiscal de entrada 7711 não tem a natureza de operação (CFOP)"},
        // a description line is named by its text
        {"UPDATE erp_pec.item_descricao_nota SET situacao_tributaria = '' WHERE id_item_descricao_nota = 661013", "FE",
         "O item 3 (TOURO DE DESCARTE) da nota fiscal de entrada 7711 não tem a situação tributária do ICMS"},
        {"UPDATE erp_pec.item_descricao_nota SET codigo_operacao = NULL WHERE id_item_descricao_nota = 661013", "ES",
         "O item 3 (TOURO DE DESCARTE) da nota fiscal de entrada 7711 não tem a natureza de operação (CFOP)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sem);
        Local(QStringLiteral("SAVEPOINT caso"));
        Local(QString::fromUtf8(c.sem));
        const QString erro = Erro(c.origem);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_TRUE(Id().isEmpty()) << "no document, untaxed or otherwise";
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
    // Asked for the species alone, the entry is still built whole: the description line without
    // its situation stops it.
    Local("UPDATE erp_pec.item_descricao_nota SET situacao_tributaria = NULL WHERE id_item_descricao_nota = 661013");
    EXPECT_TRUE(Erro("FEA").contains(QStringLiteral("O item 3 (TOURO DE DESCARTE) da nota fiscal de entrada 7711 não tem a "
                                                    "situação tributária do ICMS")));
    EXPECT_TRUE(Id().isEmpty());
}

TEST_F(GerarNFeEntradaGadoTest, ItsTextPassesTheNFeSchemaAsAnEntry)
{
    if (edoc::teste::PastaEsquemas().isEmpty())
        GTEST_SKIP() << edoc::teste::kSemEsquemas;
    Gera("ES");
    edoc::TNFe nfe;
    nfe.id_nota = Id().toInt();
    if (const std::optional<QString> recusa = EscreveTX2(nfe))
        FAIL() << "the console refuses the document: " << recusa->toStdString();
    const edoc::teste::TResultadoEsquema r = edoc::teste::ValidaTX2(edoc::teste::TLeiaute::NFe400, nfe.NFe);
    EXPECT_TRUE(r.erros.isEmpty()) << r.relatorio().toStdString();
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("TPNF_B11")), QStringLiteral("0"));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("CPF_E03")), QStringLiteral("11144477735"));
    EXPECT_EQ(Campos(nfe.NFe, QStringLiteral("CFOP_I08")), (QStringList{"2101", "2101", "2101"}));
    EXPECT_EQ(Campos(nfe.NFe, QStringLiteral("XPROD_I04")),
              (QStringList{"BOI GORDO PARA ABATE", "VACA GORDA PARA ABATE", "TOURO DE DESCARTE"}));
    EXPECT_EQ(Campos(nfe.NFe, QStringLiteral("VICMS_N17")), (QStringList{"7380.72", "2388.00", "768.00"}));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("VBC_W03")), QStringLiteral("87806.00"));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("VICMS_W04")), QStringLiteral("10536.72"));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("VPROD_W07")), QStringLiteral("87806.00"));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("VNF_W16")), QStringLiteral("87806.00"));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("QVOL_X27")), QStringLiteral("17"));
}

}  // namespace
