// The destination state's share (DIFAL) of a billed sale to a final consumer of another state who
// pays no ICMS (EC 87/2015): the billing taxation works it out with the ICMS of each item, from the
// item's ICMS group row for the client's region (the destination's internal rate, its poverty
// fund, the base its law reads), and the NF-e carries it in each item's ICMSUFDest group and in
// the totals; without it the authority refuses the document (rejection 694, NT 2015.003 rule
// NA01-20: interstate, final consumer, recipient not a payer). A payer, or an exempt recipient,
// owes none. The text passes the NF-e 4.00 schema.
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

namespace {

class DifalFaturamentoTest : public nfe_demo::DemoEmTransacaoTest {
protected:
    void SetUp() override
    {
        DemoEmTransacaoTest::SetUp();
        // Company 1 (Porto Alegre, RS) bills 100 kg of rump steak at 30.00 to a consumer of
        // Campinas (SP) who has no state registration: 3,000.00, ICMS at the interstate 12 %
        // (Senate Resolution 22/1989, South to Southeast) = 360.00, CFOP 6108 (sale to a
        // non-payer of another state). The group row of the consumer's region (SUDESTE) gives
        // the destination's internal rate, 18 %.
        Local(QString::fromUtf8(R"SQL(
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (66201, 66201, 'CAMPINAS', 'SP', 3509502) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, cgc, inscricao_estadual, endereco, numero, bairro, cidade,
                             cep, codigo_cidade, tipo_pessoa)
VALUES (66201, 'Maria Oliveira', 'SP', '529.982.247-25', NULL, 'Rua Barão de Jaguara', '900', 'Centro', 'CAMPINAS',
        '13015-001', 66201, 'F');
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (6108, 'S', 'VENDA A NAO CONTRIBUINTE DE OUTRA UF') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (66201, 'Venda a consumidor');
INSERT INTO erp_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) VALUES (66201, 'DIFAL', 'Carnes - DIFAL');
INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms,
                                     codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms, aliquota_reducao,
                                     aliquota_interna_dest_difal)
VALUES (66201, 'SUDESTE', 66201, '000', 6108, 12, 0, 18);
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
VALUES (66201, '0201.30.00', 'Carnes desossadas de bovino') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_faturamento, codigo_unidade_medida,
                             id_classificacao_fiscal, sequencial_grupo_icms)
VALUES (66201, '66201', 'Alcatra', 'ALCATRA BOVINA RESFRIADA', 'KG', 66201, 66201);
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, situacao, origem,
                                codigo_cliente, sequencial_categoria_pedido, data_emissao, data_saida, valor_total)
VALUES (66201, 1, 66201, '1', 'NF', 'G', 'F', 66201, 66201, '2026-03-16 08:00', '2026-03-16 09:00', 3000.00);
INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade, peso,
                                        valor_unitario, valor_total, tipo_unidade_medida)
VALUES (662011, 66201, 66201, 100, 100, 30, 3000.00, 'P');
)SQL"));
    }

    QString Texto(const QString &sql) { return Local(sql).toString(); }
    // The billing run's steps for the invoice: its taxation, then its NF-e.
    void Fatura()
    {
        Local("SELECT erp_ven.pkg_nota_saida__tributacao(66201)");
        Local("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(66201, 'F', 1)");
    }
    QString Id() { return Texto("SELECT id_nota_fiscal::text FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 66201"); }
    // The item's destination share on the NF-e record: base, fund rate, internal rate, interstate
    // rate, share, fund, destination, origin; then the document's totals of the three values.
    QString Difal()
    {
        return Texto("SELECT concat_ws('|', i.base_uf_dest, i.perc_fcp_uf_dest, i.aliquota_interna_uf_dest,"
                     " i.aliquota_interestadual, i.perc_partilha, i.valor_fcp_uf_dest, i.valor_icms_uf_dest,"
                     " i.valor_icms_uf_remet, '/', n.valor_fcp_uf_destino, n.valor_icms_inter_uf_destino,"
                     " n.valor_icms_uf_remetente)"
                     " FROM erp_nfe.nota_fiscal n JOIN erp_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal"
                     " WHERE n.id_nota_fiscal = " + Id());
    }
};

// The base the destination's law reads, and its poverty fund (the row's own, 'G', or the state's
// for the product's fiscal classification).
TEST_F(DifalFaturamentoTest, TheTaxationWorksOutTheDestinationsShareAndTheNFeCarriesIt)
{
    struct Caso {
        const char *nome;
        const char *grupo;  // the row's DIFAL settings
        const char *fundoDoEstado;
        const char *esperado;
    };
    const Caso casos[] = {
        // single base: B = 3,000.00; destination 3,000.00 x 18 % - 360.00 = 180.00
        {"base única", "forma_difal_consumidor_final = 'U'", nullptr, "3000.00|0|18|12|100|0.00|180.00|0.00|/|0.00|180.00|0.00"},
        // no form given: the single base as well
        {"sem forma", "forma_difal_consumidor_final = NULL", nullptr, "3000.00|0|18|12|100|0.00|180.00|0.00|/|0.00|180.00|0.00"},
        // the state's fund of 2 % on the single base: 3,000.00 x 2 % = 60.00
        {"base única, fundo do estado", "forma_difal_consumidor_final = 'U'", "2",
         "3000.00|2|18|12|100|60.00|180.00|0.00|/|60.00|180.00|0.00"},
        // double base; the state's fund of 1 % for the product wins over the row's 2 %:
        // B = 3,000.00 - 360.00 = 2,640.00, B2 = 2,640.00 / (1 - 0.19) = 3,259.259... = 3,259.26;
        // fund 3,259.26 x 1 % = 32.5926 = 32.59; destination 3,259.26 x 18 % = 586.6668 = 586.67,
        // less 360.00 = 226.67
        {"base dupla, fundo do estado sobre o do grupo",
         "forma_difal_consumidor_final = 'D', tipo_fundo_pobreza_difal = 'G', aliquota_fundo_pobreza_difal = 2", "1",
         "3259.26|1|18|12|100|32.59|226.67|0.00|/|32.59|226.67|0.00"},
        // double base without fund: B2 = 2,640.00 / 0.82 = 3,219.512... = 3,219.51;
        // destination 3,219.51 x 18 % = 579.5118 = 579.51, less 360.00 = 219.51
        {"base dupla", "forma_difal_consumidor_final = 'D'", nullptr, "3219.51|0|18|12|100|0.00|219.51|0.00|/|0.00|219.51|0.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("SAVEPOINT caso"));
        Local(QStringLiteral("UPDATE erp_ven.item_grupo_icms SET %1 WHERE sequencial_grupo_icms = 66201")
                  .arg(QString::fromUtf8(c.grupo)));
        if (c.fundoDoEstado)
            Local(QStringLiteral("INSERT INTO erp_ven.aliquota_fundo_pobreza (uf, id_classificacao_fiscal, percentual_fundo_pobreza)"
                                 " VALUES ('SP', 66201, %1)").arg(QLatin1String(c.fundoDoEstado)));
        Fatura();
        // the item's own ICMS first: 3,000.00 at 12 %
        EXPECT_EQ(Texto("SELECT concat_ws('|', cst_icms, cfop, base_icms, aliquota_icms, valor_icms) FROM erp_nfe.item_nota"
                        " WHERE id_nota_fiscal = " + Id()),
                  QStringLiteral("00|6108|3000.00|12.0000|360.00"));
        EXPECT_EQ(Difal().remove(QStringLiteral(".0000")), QLatin1String(c.esperado));
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
}

// The destination's rate is the one its law gives on the invoice's date (Rio de Janeiro: 18 % and
// the FECP's 2 % until 19/03/2024, 20 % and 2 % from 20/03/2024, Lei 10.253/2023), and the one a
// state sets for the product's fiscal classification before its general one. The invoice: the
// single base of 3,000.00 with 360.00 of ICMS.
TEST_F(DifalFaturamentoTest, TheRateInForceOnTheInvoicesDateAndTheOneSetForTheProduct)
{
    struct Caso {
        const char *nome, *sql, *esperado;
    };
    const Caso casos[] = {
        // 3,000.00 x 18 % - 360.00 = 180.00; fund 3,000.00 x 2 % = 60.00
        {"RJ em 19/03/2024",
         "UPDATE erp_fin.cliente SET uf = 'RJ' WHERE codigo_cliente = 66201;"
         "UPDATE erp_mat.nota_saida SET data_emissao = '2024-03-19 08:00' WHERE sequencial_nota_saida = 66201",
         "3000.00|2|18|12|100|60.00|180.00|0.00|/|60.00|180.00|0.00"},
        // 3,000.00 x 20 % - 360.00 = 240.00; fund 60.00
        {"RJ em 20/03/2024",
         "UPDATE erp_fin.cliente SET uf = 'RJ' WHERE codigo_cliente = 66201;"
         "UPDATE erp_mat.nota_saida SET data_emissao = '2024-03-20 08:00' WHERE sequencial_nota_saida = 66201",
         "3000.00|2|20|12|100|60.00|240.00|0.00|/|60.00|240.00|0.00"},
        // a rate of 25 % with a fund of 1 % set for the product's classification (a case of this
        // test): 3,000.00 x 25 % - 360.00 = 390.00; fund 30.00
        {"SP, alíquota da classificação fiscal",
         "INSERT INTO erp_ven.aliquota_interna_uf (uf, id_classificacao_fiscal, vigencia_inicial, aliquota_interna,"
         " percentual_fundo_pobreza) VALUES ('SP', 66201, DATE '2020-01-01', 25, 1)",
         "3000.00|1|25|12|100|30.00|390.00|0.00|/|30.00|390.00|0.00"},
        // the double base starts from the operation's value, not from the ICMS base the row reduces
        // by 10 % (2,700.00, ICMS 324.00): (3,000.00 - 324.00) / 0.82 = 3,263.414... = 3,263.41;
        // 3,263.41 x 18 % = 587.4138 = 587.41, less 324.00 = 263.41
        {"SP, base dupla com a base do ICMS reduzida",
         "UPDATE erp_ven.item_grupo_icms SET forma_difal_consumidor_final = 'D', aliquota_reducao = 10"
         " WHERE sequencial_grupo_icms = 66201",
         "3263.41|0|18|12|100|0.00|263.41|0.00|/|0.00|263.41|0.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("SAVEPOINT caso"));
        Local(QString::fromUtf8(c.sql));
        Fatura();
        EXPECT_EQ(Difal().remove(QStringLiteral(".0000")), QLatin1String(c.esperado));
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
}

// A payer (a registration) or an exempt recipient owes no destination share, nor a consumer of the
// issuer's own state, nor an item outside ICMS; a client who turns payer loses the share the
// invoice had.
TEST_F(DifalFaturamentoTest, APayerAnExemptRecipientASaleWithinTheStateOrAnUntaxedItemOwesNone)
{
    Fatura();
    ASSERT_EQ(Difal().remove(QStringLiteral(".0000")), QStringLiteral("3000.00|0|18|12|100|0.00|180.00|0.00|/|0.00|180.00|0.00"));
    // the group row of the issuer's own state (RS), even with a destination rate
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms,"
          " codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms, aliquota_reducao, aliquota_interna_dest_difal)"
          " VALUES (66201, 'RS', 66201, '000', 5102, 17, 0, 18)");
    const char *const casos[] = {
        "UPDATE erp_fin.cliente SET inscricao_estadual = '110.042.490.114' WHERE codigo_cliente = 66201",
        "UPDATE erp_fin.cliente SET inscricao_estadual = 'ISENTO' WHERE codigo_cliente = 66201",
        "UPDATE erp_fin.cliente SET uf = 'RS' WHERE codigo_cliente = 66201",
        "UPDATE erp_ven.item_grupo_icms SET codigo_situacao_tributaria = '041', aliquota_icms = 0"
        " WHERE sequencial_grupo_icms = 66201",
    };
    for (const char *caso : casos) {
        SCOPED_TRACE(caso);
        Local(QStringLiteral("SAVEPOINT caso"));
        Local(QString::fromUtf8(caso));
        Local("UPDATE erp_ven.item_saida_produto SET codigo_situacao_tributaria = NULL, aliquota_icms = NULL,"
              " codigo_natureza_operacao = NULL WHERE sequencial_nota_saida = 66201");
        Fatura();
        EXPECT_EQ(Difal(), QStringLiteral("/"));
        EXPECT_EQ(Texto("SELECT count(*) FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = 66201"
                        " AND (valor_icms_inter_uf_destino IS NOT NULL OR base_calculo_icms_uf_destino IS NOT NULL)"),
                  QStringLiteral("0"));
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
}

// The text: the item's ICMSUFDest group and the totals, as the authority's rule asks; the
// document passes the schema.
TEST_F(DifalFaturamentoTest, TheNFeTextCarriesTheGroupAndPassesTheSchema)
{
    // The consumer lives in Niterói (RJ): 20 % and the 2 points of the FECP.
    Local("INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)"
          " VALUES (66203, 66203, 'NITEROI', 'RJ', 3303302) ON CONFLICT DO NOTHING");
    Local("UPDATE erp_fin.cliente SET uf = 'RJ', cidade = 'NITEROI', codigo_cidade = 66203, cep = '24020-082'"
          " WHERE codigo_cliente = 66201");
    Local("UPDATE erp_ven.item_grupo_icms SET forma_difal_consumidor_final = 'D' WHERE sequencial_grupo_icms = 66201");
    Fatura();
    edoc::TNFe nfe;
    nfe.id_nota = Id().toInt();
    if (const std::optional<QString> recusa = EscreveTX2(nfe))
        FAIL() << "the console refuses the document: " << recusa->toStdString();
    // Interstate, final consumer, not a payer: the case of the rule.
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("IDDEST_B11A")), QStringLiteral("2"));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("INDFINAL_B25A")), QStringLiteral("1"));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("INDIEDEST_E16A")), QStringLiteral("9"));
    // Double base: (3,000.00 - 360.00) / (1 - 0.22) = 3,384.615... = 3,384.62; fund 3,384.62 x 2 % =
    // 67.6924 = 67.69; destination 3,384.62 x 20 % = 676.924 = 676.92, less 360.00 = 316.92.
    const std::pair<const char *, const char *> campos[] = {
        {"VBCUFDEST_NA03", "3384.62"},    {"VBCFCPUFDEST_NA04", "3384.62"}, {"PFCPUFDEST_NA05", "2.0000"},
        {"PICMSUFDEST_NA07", "20.0000"},  {"PICMSINTER_NA09", "12.00"},     {"PICMSINTERPART_NA11", "100.0000"},
        {"VFCPUFDEST_NA13", "67.69"},     {"VICMSUFDEST_NA15", "316.92"},   {"VICMSUFREMET_NA17", "0.00"},
        {"VFCPUFDEST_W04C", "67.69"},     {"VICMSUFDEST_W04E", "316.92"},   {"VICMSUFREMET_W04G", "0.00"},
        {"VICMS_W04", "360.00"},          {"VNF_W16", "3000.00"},
    };
    for (const auto &[nome, valor] : campos)
        EXPECT_EQ(Campo(nfe.NFe, QLatin1String(nome)), QLatin1String(valor)) << nome;
    if (edoc::teste::PastaEsquemas().isEmpty())
        GTEST_SKIP() << edoc::teste::kSemEsquemas;
    const edoc::teste::TResultadoEsquema r = edoc::teste::ValidaTX2(edoc::teste::TLeiaute::NFe400, nfe.NFe);
    EXPECT_TRUE(r.erros.isEmpty()) << r.relatorio().toStdString();
}

// Only an interstate sale to a final consumer carries the destination's group (NT 2015.003 rule
// NA01-10: the group on any other operation is refused, rejection 695). A record whose item keeps
// a destination rate on another operation (as a stand-alone line could take the state's own rate)
// has its NF-e written without the group: a sale within the state, and one to another state's
// payer who buys for resale.
TEST_F(DifalFaturamentoTest, TheGroupIsWrittenOnlyOnAnInterstateSaleToAFinalConsumer)
{
    struct Caso {
        const char *nome;
        const char *cliente;
        const char *idDest, *indFinal;
    };
    // the group row of the issuer's own state (RS): 17 %, CFOP 5102
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms,"
          " codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms, aliquota_reducao)"
          " VALUES (66201, 'RS', 66201, '000', 5102, 17, 0)");
    const Caso casos[] = {
        {"dentro do estado", "UPDATE erp_fin.cliente SET uf = 'RS' WHERE codigo_cliente = 66201", "1", "1"},
        {"contribuinte de outro estado",
         "UPDATE erp_fin.cliente SET inscricao_estadual = '110.042.490.114', tipo_pessoa = 'J', cgc = '11.222.333/0001-81'"
         " WHERE codigo_cliente = 66201",
         "2", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("SAVEPOINT caso"));
        Local(QString::fromUtf8(c.cliente));
        Fatura();
        Local("UPDATE erp_nfe.item_nota SET aliquota_interna_uf_dest = 17, perc_fcp_uf_dest = 0, perc_partilha = 100,"
              " aliquota_interestadual = 12 WHERE id_nota_fiscal = " + Id());
        edoc::TNFe nfe;
        nfe.id_nota = Id().toInt();
        if (const std::optional<QString> recusa = EscreveTX2(nfe))
            FAIL() << "the console refuses the document: " << recusa->toStdString();
        EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("IDDEST_B11A")), QLatin1String(c.idDest));
        EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("INDFINAL_B25A")), QLatin1String(c.indFinal));
        for (const char *nome : {"VBCUFDEST_NA03", "PICMSUFDEST_NA07", "VICMSUFDEST_NA15", "VICMSUFDEST_W04E"})
            EXPECT_TRUE(Campo(nfe.NFe, QLatin1String(nome)).isNull()) << nome;
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
}

// The billing run of a load list with one sale of 100 kg at 30.00 (3,000.00, ICMS at 12 % =
// 360.00) to a consumer of each of São Paulo, Minas Gerais and Rio de Janeiro, who pay no ICMS.
// The three states share one ICMS group row (region SUDESTE) that gives no destination rate:
// each takes its own, as its law gives it on the billing date (the demo's rates):
//   SP 18 % (Lei 6.374/1989 art. 34), no fund: 3,000.00 x 18 % - 360.00 = 180.00;
//   MG 18 % (Lei 6.763/1975 art. 12, I), no fund: 180.00;
//   RJ 20 % (Lei 2.657/1996 art. 14 as Lei 10.253/2023 gives it, from 20/03/2024) and 2 % of
//   FECP (Lei Complementar 210/2023): 3,000.00 x 20 % - 360.00 = 240.00, fund 60.00.
// With a double-base row (LC 87/96 art. 13 §1º): SP and MG 2,640.00 / 0.82 = 3,219.51, x 18 % =
// 579.51 - 360.00 = 219.51; RJ 2,640.00 / 0.78 = 3,384.62, x 20 % = 676.92 - 360.00 = 316.92,
// fund 3,384.62 x 2 % = 67.69. Without a rate for the state, nor on the row, billing refuses.
TEST_F(DifalFaturamentoTest, BillingSalesToSaoPauloMinasAndRioTakesEachStatesOwnRateOrRefuses)
{
    Local(QString::fromUtf8(R"SQL(
UPDATE erp_ven.item_grupo_icms SET aliquota_interna_dest_difal = NULL WHERE sequencial_grupo_icms = 66201;
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (66202, 66202, 'BELO HORIZONTE', 'MG', 3106200), (66203, 66203, 'NITEROI', 'RJ', 3303302) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, cgc, inscricao_estadual, endereco, numero, bairro, cidade,
                             cep, codigo_cidade, tipo_pessoa)
VALUES (66202, 'João Pereira', 'MG', '123.456.789-09', NULL, 'Rua da Bahia', '1148', 'Centro', 'BELO HORIZONTE',
        '30160-011', 66202, 'F'),
       (66203, 'Ana Costa', 'RJ', '987.654.321-00', NULL, 'Rua da Conceição', '105', 'Centro', 'NITEROI',
        '24020-082', 66203, 'F');
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, codigo_modalidade_frete)
VALUES (66210, 1, current_date, 9);
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante,
                            sequencial_categoria_pedido, sequencial_condicao_pagamento, id_especie_cobranca, situacao, fechado,
                            data_emissao, sequencial_romaneio, ordem_carregamento)
SELECT 66200 + k, 66200 + k, 1, 66200 + k, 621, 66201, 622, 621, 'A', 1, current_date, 66210, k FROM generate_series(1, 3) k;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso)
SELECT 662000 + k, 66200 + k, 66201, 100, 100, 30, 'P', 1, 100 FROM generate_series(1, 3) k;
)SQL"));
    // Each state's ICMSUFDest: base, fund rate, internal rate, fund, destination, origin.
    auto grupos = [this] {
        return Texto("SELECT string_agg(concat_ws('|', c.uf, i.base_uf_dest, i.perc_fcp_uf_dest, i.aliquota_interna_uf_dest,"
                     " i.valor_fcp_uf_dest, i.valor_icms_uf_dest, i.valor_icms_uf_remet), ' ' ORDER BY c.uf)"
                     " FROM erp_mat.nota_saida n JOIN erp_fin.cliente c USING (codigo_cliente)"
                     " JOIN erp_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal WHERE n.sequencial_romaneio = 66210")
            .remove(QStringLiteral(".0000"));
    };
    struct Caso {
        const char *nome, *forma, *esperado;
    };
    const Caso casos[] = {
        {"base única", "U",
         "MG|3000.00|0|18|0.00|180.00|0.00 RJ|3000.00|2|20|60.00|240.00|0.00 SP|3000.00|0|18|0.00|180.00|0.00"},
        {"base dupla", "D",
         "MG|3219.51|0|18|0.00|219.51|0.00 RJ|3384.62|2|20|67.69|316.92|0.00 SP|3219.51|0|18|0.00|219.51|0.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("SAVEPOINT caso"));
        Local(QStringLiteral("UPDATE erp_ven.item_grupo_icms SET forma_difal_consumidor_final = '%1'"
                             " WHERE sequencial_grupo_icms = 66201").arg(QLatin1String(c.forma)));
        EXPECT_EQ(Texto("SELECT erp_ven.pkg_nota_saida__faturamento(66210)"), QStringLiteral("3"));
        EXPECT_EQ(grupos(), QLatin1String(c.esperado));
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
    // Minas Gerais without its rate, and the row without one: the load list is not billed, and
    // the clerk reads what to configure.
    Local("DELETE FROM erp_ven.aliquota_interna_uf WHERE uf = 'MG'");
    Local(QStringLiteral("SAVEPOINT recusa"));
    QSqlQuery faturamento(conexao);
    EXPECT_FALSE(faturamento.exec(QStringLiteral("SELECT erp_ven.pkg_nota_saida__faturamento(66210)")));
    const QString erro = faturamento.lastError().databaseText();
    Local(QStringLiteral("ROLLBACK TO SAVEPOINT recusa"));
    EXPECT_TRUE(erro.contains(QString::fromUtf8(
        "A venda ao cliente 66202, consumidor final não contribuinte do ICMS em MG, deve a partilha do ICMS (DIFAL) ao "
        "estado de destino, mas não há alíquota interna de MG para o produto 66201 - ALCATRA BOVINA RESFRIADA: informe a "
        "alíquota interna do estado ou a do item do grupo de ICMS DIFAL (categoria 66201, destino SUDESTE).")))
        << erro.toStdString();
    EXPECT_EQ(Texto("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 66210"), QStringLiteral("0"));
    // The row's rate for the region serves a state without its own.
    Local("UPDATE erp_ven.item_grupo_icms SET aliquota_interna_dest_difal = 18, forma_difal_consumidor_final = 'U'"
          " WHERE sequencial_grupo_icms = 66201");
    EXPECT_EQ(Texto("SELECT erp_ven.pkg_nota_saida__faturamento(66210)"), QStringLiteral("3"));
    EXPECT_EQ(grupos(), QStringLiteral("MG|3000.00|0|18|0.00|180.00|0.00 RJ|3000.00|2|20|60.00|240.00|0.00"
                                       " SP|3000.00|0|18|0.00|180.00|0.00"));
}

// Two orders of one load list each refused, one by its NF-e (an item of no tax situation: the
// product's ICMS group has no row for a client of Rio Grande do Sul) and one by the destination's
// share (a consumer of São Paulo, the state's rate and the row's removed): the clerk reads the
// refusal of the first order by its key, as when the orders were billed one after the other, and
// nothing is kept. The first invoice would take company 1's next number, 1001 (the demo's
// counter is at 1000).
TEST_F(DifalFaturamentoTest, OfTwoRefusedOrdersTheFirstOrdersRefusalIsTheOneReported)
{
    Local(QString::fromUtf8(R"SQL(
UPDATE erp_ven.item_grupo_icms SET aliquota_interna_dest_difal = NULL WHERE sequencial_grupo_icms = 66201;
DELETE FROM erp_ven.aliquota_interna_uf WHERE uf = 'SP';
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, codigo_modalidade_frete)
VALUES (66220, 1, current_date, 9);
)SQL"));
    const QString nfe = QString::fromUtf8(
        "O item 1 (produto 66201 - ALCATRA BOVINA RESFRIADA) da nota fiscal 1001 não tem a situação tributária do ICMS: "
        "verifique o grupo de ICMS do produto para a categoria da nota e o estado do cliente.");
    const QString difal = QString::fromUtf8(
        "A venda ao cliente 66201, consumidor final não contribuinte do ICMS em SP, deve a partilha do ICMS (DIFAL) ao "
        "estado de destino, mas não há alíquota interna de SP para o produto 66201 - ALCATRA BOVINA RESFRIADA: informe a "
        "alíquota interna do estado ou a do item do grupo de ICMS DIFAL (categoria 66201, destino SUDESTE).");
    struct Caso {
        const char *nome;
        int primeiro, segundo;  // the clients of orders 66221 and 66222
        QString esperado;
    };
    const Caso casos[] = {
        {"a NF-e do primeiro pedido recusada", 6202, 66201, nfe},
        {"o DIFAL do primeiro pedido recusado", 66201, 6202, difal},
    };
    const QString contador = QStringLiteral(
        "SELECT ultimo_numero::text FROM erp_mat.numero_nfe WHERE codigo_empresa = 1 AND tipo_documento = 'NS'");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("SAVEPOINT caso"));
        Local(QStringLiteral(
                  "INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, "
                  "codigo_representante, sequencial_categoria_pedido, sequencial_condicao_pagamento, id_especie_cobranca, "
                  "situacao, fechado, data_emissao, sequencial_romaneio, ordem_carregamento) VALUES "
                  "(66221, 66221, 1, %1, 621, 66201, 622, 621, 'A', 1, current_date, 66220, 1), "
                  "(66222, 66222, 1, %2, 621, 66201, 622, 621, 'A', 1, current_date, 66220, 2)")
                  .arg(c.primeiro)
                  .arg(c.segundo));
        Local("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
              "quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso) VALUES "
              "(662210, 66221, 66201, 100, 100, 30, 'P', 1, 100), (662220, 66222, 66201, 100, 100, 30, 'P', 1, 100)");
        Local(QStringLiteral("SAVEPOINT recusa"));
        QSqlQuery faturamento(conexao);
        EXPECT_FALSE(faturamento.exec(QStringLiteral("SELECT erp_ven.pkg_nota_saida__faturamento(66220)")));
        const QString erro = faturamento.lastError().databaseText();
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT recusa"));
        EXPECT_TRUE(erro.contains(c.esperado)) << erro.toStdString();
        EXPECT_EQ(Texto("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 66220"), QStringLiteral("0"));
        EXPECT_EQ(Texto(contador), QStringLiteral("1000"));
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
}

}  // namespace
