// Ilvedra's, Gimbrel's and Brisoto's stand-alone invoice forms: the demo invoice's page against the page
// written from each form's map, the body limit of 20 lines (the CIF freight, which the forms do
// not print, takes none) and the lists of company 3, which Celmoro's form prints.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kIlvedra = "ex_impressao_nota_avulsa_ilvedra";

TEST_F(NotasAvulsas, IlvedraGimbrelAndBrisotoPrintTheDemoInvoiceUnderItsOwnNumber)
{
    for (const auto &[exportacao, pagina] : {std::pair{kIlvedra, "ilvedra.txt"}, std::pair{"ex_ImpressaoNotaAvulsaGimbrel", "gimbrel.txt"},
                                       std::pair{"ex_impressao_nota_avulsa_brisoto", "brisoto.txt"}}) {
        SCOPED_TRACE(exportacao);
        Local("SAVEPOINT caso");
        Imprime(exportacao, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QString::fromLatin1(pagina)));
        EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// The demo's 5 body lines and 15 one-line items fill lines 35 to 54; one item more stops the
// run with the message, nothing printed or written.
TEST_F(NotasAvulsas, IlvedraBodyLimitOfTwentyLines)
{
    for (const int itens : {15, 16}) {
        SCOPED_TRACE(itens);
        Local("SAVEPOINT caso");
        MaisItens(itens);
        if (itens == 16) {
            dialogs.expectMessage(QStringLiteral("A nota possui mais itens que o permitido!")).withType(mtInformation);
            EXPECT_THROW(Imprime(kIlvedra, {9851}), EAbort);
            EXPECT_TRUE(NadaImpresso());
            EXPECT_EQ(Gravado(), "- 4521 98510-1,98510-2,98510-3 4520");
        } else {
            Imprime(kIlvedra, {9851});
            ASSERT_EQ(Paginas().size(), 1u);
            const QStringList celulas = Celulas(Paginas()[0]);
            for (const char *c : {"52|20||ITEM 15", "53|20||PEDIDO 7788 - ENTREGA NA CAMARA 2", "54|20||ICMS CONFORME RICMS/SC ART. 26"})
                EXPECT_TRUE(celulas.contains(QLatin1String(c))) << c << "\n" << celulas.join('\n').toStdString();
            EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
        }
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Without a carrier Ilvedra's form names "O PROPRIO"; Brisoto's leaves the name blank.
TEST_F(NotasAvulsas, BrisotoLeavesTheCarrierBlankWithoutOne)
{
    Local("UPDATE erp_mat.nota_saida SET sequencial_transportadora = NULL WHERE sequencial_nota_saida = 9851");
    Imprime(kIlvedra, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_TRUE(Celulas(Paginas()[0]).contains(QStringLiteral("68|12||O PROPRIO")));
    Local("UPDATE erp_mat.nota_saida SET situacao = NULL WHERE sequencial_nota_saida = 9851");
    Imprime("ex_impressao_nota_avulsa_brisoto", {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    for (const QString &c : Celulas(Paginas()[0]))
        EXPECT_FALSE(c.startsWith(QStringLiteral("67|12|"))) << c.toStdString();
}

// A list whose highest company is 3 prints whole on Celmoro's form, then the run ends with the
// silent abort; one with a higher company too prints here, its company-3 invoice included.
TEST_F(NotasAvulsas, IlvedraGimbrelAndBrisotoHandCompanyThreeToCelmoro)
{
    Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'CELMORO'), (4, 'OUTRA') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_mat.nota_saida SELECT (jsonb_populate_record(n, jsonb_build_object('sequencial_nota_saida', 9859,"
          " 'codigo_empresa', 4, 'nota_saida', 4522))).* FROM erp_mat.nota_saida n WHERE sequencial_nota_saida = 9851");
    Local("UPDATE erp_mat.nota_saida SET codigo_empresa = 3 WHERE sequencial_nota_saida = 9851");
    for (const auto &[exportacao, pagina] : {std::pair{kIlvedra, "ilvedra.txt"}, std::pair{"ex_ImpressaoNotaAvulsaGimbrel", "gimbrel.txt"},
                                       std::pair{"ex_impressao_nota_avulsa_brisoto", "brisoto.txt"}}) {
        SCOPED_TRACE(exportacao);
        Local("SAVEPOINT caso");
        EXPECT_THROW(Imprime(exportacao, {9851}), EAbort);
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("celmoro.txt")));
        Local("ROLLBACK TO SAVEPOINT caso");
        Local("SAVEPOINT caso");
        Imprime(exportacao, {9851, 9859});
        ASSERT_EQ(Paginas().size(), 2u);
        EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QString::fromLatin1(pagina)));
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

}  // namespace
