// Predominant product of the transport document (NCM, GTIN by material barcode, homologated EAN or
// material EAN; unknown codes cleared) and the postal-code check of the trip.
#include "TField.h"
#include "TQuery.h"
#include "U_PesquisaGlobal5.h"
#include "U_ProdutoPredominante.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;
using namespace romaneio;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

void Editando(TQuery &r, const char *codigo)
{
    r.SQL.SetText(QStringLiteral("SELECT %1::varchar(20) AS codigo_produto, 'velho'::varchar(100) AS desc_produto,"
                                 " NULL::integer AS sq_produto_predominante, '01001-000'::varchar(9) AS cep_inicial,"
                                 " '99999-999'::varchar(9) AS cep_final")
                      .arg(codigo ? QStringLiteral("'%1'").arg(QString::fromLatin1(codigo)) : QStringLiteral("NULL")));
    r.SetCachedUpdates(true);
    r.Open();
    r.Edit();
}
}  // namespace

TEST_F(UiDataBaseTest, PredominantProductGtinComesFromBarcodeThenHomologatedEanThenMaterialEan)
{
    sql("DELETE FROM erp_ven.produto WHERE sequencial_produto BETWEEN 9901 AND 9904;"
        " DELETE FROM erp_mat.material WHERE codigo_material BETWEEN 9901 AND 9904;"
        " DELETE FROM erp_ven.produto_ean; DELETE FROM erp_mat.ean_homologado;"
        " DELETE FROM erp_fis.classificacao_fiscal WHERE id_classificacao_fiscal = 99;"
        " INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm) VALUES (99, '02013000');"
        " INSERT INTO erp_mat.material (codigo_material, tipo_material, codigo_barra, padrao_codigo_barra) VALUES"
        "   (9901, 'M', '7891000000017', 'EAN'), (9902, 'M', '7891000000024', 'UI'), (9903, 'M', NULL, NULL), (9904, 'M', NULL, NULL);"
        " INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, id_classificacao_fiscal) VALUES"
        "   (9901, 'G1', 'Picanha', 9901, 99), (9902, 'G2', 'Alcatra', 9902, NULL),"
        "   (9903, 'G3', 'Costela', 9903, 0), (9904, 'G4', 'Cupim', 9904, NULL);"
        " INSERT INTO erp_mat.ean_homologado (id_ean_homologado, contrato, padrao, faixa_produto_inicial, faixa_produto_final)"
        "   VALUES (1, '789100', 13, 100, 199);"
        " INSERT INTO erp_ven.produto_ean (id_produto_ean, codigo_empresa, natureza, codigo, codigo_ean, padrao) VALUES"
        "   (1, 1, 'P', 'G1', '7891000000150', 'EAN'),"     // homologated, but G1's material barcode wins
        "   (2, 1, 'P', 'G2', '7891000000200', 'EAN'),"     // above the range
        "   (3, 1, 'P', 'G2', ' 789.1000000120 ', 'EAN'),"  // in the range once trimmed to digits
        "   (4, 1, 'P', 'G2', '7891000000110', 'EAN'),"     // smaller, in the range
        "   (8, 1, 'P', 'G2', '7891000000050', 'EAN'),"     // smallest, but below the range
        "   (5, 2, 'P', 'G2', '7891000000100', 'EAN'),"     // another company
        "   (6, 1, 'M', 'G3', '17891000009991', 'DUN'), (7, 1, 'M', 'G3', '7890000000001', 'UI')");
    struct Caso {
        const char *codigo;
        int empresa;
        const char *gtin;
        const char *ncm;
    } const casos[] = {
        {"G1", 1, "7891000000017", "02013000"},  // material barcode
        {"G2", 1, "7891000000110", ""},          // smallest homologated EAN (the barcode is 'UI')
        {"G2", 3, "", ""},                       // the EANs are of other companies
        {"G3", 1, "17891000009991", ""},         // material EAN, not the 'UI' one
        {"G4", 1, "", ""},                       // nothing
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 company %2").arg(QString::fromLatin1(c.codigo)).arg(c.empresa).toStdString());
        EXPECT_EQ(RetornaGTINProduto(QString::fromLatin1(c.codigo), c.empresa), QString::fromLatin1(c.gtin));
        EXPECT_EQ(RetornaNCMProduto(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.ncm));
    }

    TQuery r;
    Editando(r, "G1");
    QString ncm, gtin;
    EXPECT_TRUE(ValidaProdutoPredominante(&r, 1, &ncm, &gtin).isEmpty());
    EXPECT_EQ(r.FieldByName("DESC_PRODUTO")->AsString(), QStringLiteral("Picanha"));
    EXPECT_EQ(r.FieldByName("SQ_PRODUTO_PREDOMINANTE")->AsInteger(), 9901);
    EXPECT_EQ(ncm + '|' + gtin, QStringLiteral("02013000|7891000000017"));

    TQuery d;
    Editando(d, "NAOEXISTE");
    EXPECT_EQ(ValidaProdutoPredominante(&d, 1, &ncm, &gtin), U("Produto não encontrado. Por favor, verifique!"));
    EXPECT_TRUE(d.FieldByName("CODIGO_PRODUTO")->IsNull());
    EXPECT_TRUE(d.FieldByName("DESC_PRODUTO")->IsNull());
    EXPECT_EQ(ncm + '|' + gtin, QStringLiteral("-|"));

    TQuery v;
    Editando(v, nullptr);
    ncm = QStringLiteral("x");
    EXPECT_TRUE(ValidaProdutoPredominante(&v, 1, &ncm, &gtin).isEmpty());
    EXPECT_EQ(v.FieldByName("DESC_PRODUTO")->AsString(), QStringLiteral("velho"));
    EXPECT_EQ(ncm, QStringLiteral("x"));
}

TEST_F(UiDataBaseTest, AnUnregisteredPostalCodeIsRefusedAndCleared)
{
    sql("DELETE FROM erp_fin.cep WHERE cep IN ('01001-000', '99999-999');"
        " INSERT INTO erp_fin.cep (cep, logradouro) VALUES ('01001-000', 'Praca da Se')");
    TQuery r;
    Editando(r, "G1");
    EXPECT_TRUE(ValidaCEPRomaneio(&r, QStringLiteral("CEP_INICIAL")).isEmpty());
    EXPECT_EQ(r.FieldByName("CEP_INICIAL")->AsString(), QStringLiteral("01001-000"));
    EXPECT_EQ(ValidaCEPRomaneio(&r, QStringLiteral("CEP_FINAL")), U("CEP Inexistente. Por Favor, verifique!"));
    EXPECT_TRUE(r.FieldByName("CEP_FINAL")->IsNull());
    EXPECT_TRUE(ValidaCEPRomaneio(&r, QStringLiteral("CEP_FINAL")).isEmpty());  // empty: nothing to check
}

TEST_F(UiDataBaseTest, LookupsFillTheCodeAndRunTheCheckAndACancelChangesNothing)
{
    sql("DELETE FROM erp_ven.produto WHERE sequencial_produto = 9911; DELETE FROM erp_fin.cep WHERE cep = '88000-000';"
        " INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (9911, 'ZZ-UNICO', 'Produto da pesquisa');"
        " INSERT INTO erp_fin.cep (cep, logradouro) VALUES ('88000-000', 'Rua da Pesquisa')");
    TQuery r;
    Editando(r, nullptr);
    QString ncm, gtin;
    dialogs.expectModal<TF_PesquisaGlobal5>(mrCancel);
    EXPECT_TRUE(PesquisaProdutoPredominante(&r, 1, &ncm, &gtin).isEmpty());
    EXPECT_TRUE(r.FieldByName("CODIGO_PRODUTO")->IsNull());

    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
        p.Query->Locate(QStringLiteral("Código"), QStringLiteral("ZZ-UNICO"));
        click("B_OK", &p);
    });
    EXPECT_TRUE(PesquisaProdutoPredominante(&r, 1, &ncm, &gtin).isEmpty());
    EXPECT_EQ(r.FieldByName("CODIGO_PRODUTO")->AsString() + '|' + r.FieldByName("DESC_PRODUTO")->AsString(),
              QStringLiteral("ZZ-UNICO|Produto da pesquisa"));
    EXPECT_EQ(r.FieldByName("SQ_PRODUTO_PREDOMINANTE")->AsInteger(), 9911);

    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
        p.Query->Locate(QStringLiteral("CEP"), QStringLiteral("88000-000"));
        click("B_OK", &p);
    });
    EXPECT_TRUE(PesquisaCEPRomaneio(&r, QStringLiteral("CEP_FINAL")).isEmpty());
    EXPECT_EQ(r.FieldByName("CEP_FINAL")->AsString(), QStringLiteral("88000-000"));
}
