// Yarvento's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map, the instalments wrapping on the line, and its body limit of 13 lines.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kYarvento = "ex_ImpressaoNotaAvulsaYarvento";

// The demo invoice under its own number; printing marks it and renumbers its titles.
TEST_F(NotasAvulsas, YarventoPrintsTheDemoInvoiceUnderItsOwnNumber)
{
    Local("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 4700 WHERE codigo_empresa = 98");
    Imprime(kYarvento, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("yarvento.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4700");
}

// Titles of 40 characters: three on line 18 at columns 1, 51 and 101, the fourth at column 1 of
// line 19, the fifth beside it; twelve fill the four lines above the items; a thirteenth would
// print over the items: the run stops with the message, printing and writing nothing.
TEST_F(NotasAvulsas, YarventoInstalmentsWrapOnTheLine)
{
    struct Caso {
        int titulos;
        QStringList celulas;  // empty: the run stops
    };
    const Caso casos[] = {
        {5,
         {"18|1||T00000000000000001  02/01/2027  1.000,00", "18|51||T00000000000000002  03/01/2027  1.000,00",
          "18|101||T00000000000000003  04/01/2027  1.000,00", "19|1||T00000000000000004  05/01/2027  1.000,00",
          "19|51||T00000000000000005  06/01/2027  1.000,00"}},
        {12, {"21|1||T00000000000000010  11/01/2027  1.000,00", "21|101||T00000000000000012  13/01/2027  1.000,00"}},
        {13, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulos);
        Local("SAVEPOINT caso");
        Local("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_nota_saida = 9851");
        Local("DELETE FROM erp_fin.titulo_receber WHERE sequencial_nota_saida = 9851");
        // 18 + 2 + 10 + 2 + 8 ("1.000,00") = 40 characters.
        Local(QStringLiteral("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, "
                             "data_emissao, data_vencimento, data_vencimento_original, valor, sequencial_nota_saida, sequencial_especie_titulo) "
                             "SELECT 985110 + i, 98, 9851, 'T' || lpad(i::text, 17, '0'), DATE '2026-12-18', DATE '2027-01-01' + i, "
                             "DATE '2027-01-01' + i, 1000, 9851, 9851 FROM generate_series(1, %1) i")
                  .arg(c.titulos));
        Local("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
              "SELECT sequencial_titulo_receber, 9851 FROM erp_fin.titulo_receber WHERE sequencial_nota_saida = 9851");
        if (c.celulas.isEmpty()) {
            dialogs.expectMessage(QString::fromUtf8("A nota possui mais parcelas que o formulário comporta!")).withType(mtInformation);
            EXPECT_THROW(Imprime(kYarvento, {9851}), EAbort);
            EXPECT_TRUE(NadaImpresso());
            EXPECT_EQ(Local("SELECT coalesce(situacao, '-') FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 9851").toString(), "-");
        } else {
            Imprime(kYarvento, {9851});
            ASSERT_EQ(Paginas().size(), 1u);
            const QStringList celulas = Celulas(Paginas()[0]);
            for (const QString &cel : c.celulas)
                EXPECT_TRUE(celulas.contains(cel)) << cel.toStdString() << "\n" << celulas.join('\n').toStdString();
        }
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Body lines: items, observation pieces and the freight text count; fewer than 12 before the
// freight text leave a blank line; more than 13 stop the run with the message, nothing printed
// or written.
TEST_F(NotasAvulsas, YarventoBodyLimitOfThirteenLines)
{
    struct Caso {
        int itens;              // one-line items added to the demo's two
        bool semObservacoes;    // the invoice observation and the ICMS rule taken out
        bool cif;               // with the freight text
        const char *frete;      // the freight text's cell ("" when the run stops)
    };
    const Caso casos[] = {
        {9, true, true, "34|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00"},
        {10, true, true, "34|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00"},
        {11, true, true, ""},
        {11, true, false, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.itens);
        Local("SAVEPOINT caso");
        MaisItens(c.itens);
        if (c.semObservacoes) {
            Local("UPDATE erp_mat.nota_saida SET observacoes_corpo = NULL WHERE sequencial_nota_saida = 9851");
            Local("DELETE FROM erp_ven.item_grupo_icms WHERE sequencial_categoria_pedido = 9851");
        }
        if (!c.cif)
            Local("UPDATE erp_mat.nota_saida SET tipo_frete = 'F' WHERE sequencial_nota_saida = 9851");
        if (c.frete && !*c.frete) {
            dialogs.expectMessage(QStringLiteral("A nota possui mais itens que o permitido!")).withType(mtInformation);
            EXPECT_THROW(Imprime(kYarvento, {9851}), EAbort);
            EXPECT_TRUE(NadaImpresso());
            EXPECT_EQ(Gravado(), "- 4521 98510-1,98510-2,98510-3 4520");
        } else {
            Imprime(kYarvento, {9851});
            ASSERT_EQ(Paginas().size(), 1u);
            const QStringList celulas = Celulas(Paginas()[0]);
            if (c.frete) {
                EXPECT_TRUE(celulas.contains(QString::fromLatin1(c.frete))) << celulas.join('\n').toStdString();
            }
            EXPECT_TRUE(celulas.contains(QStringLiteral("%1|9||ITEM %2").arg(23 + c.itens).arg(c.itens)));
            EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
        }
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

}  // namespace
