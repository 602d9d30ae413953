// The road of a supplier's XML on the demo database: the demo NF-e of EMBALAGENS PAULISTA chosen on
// the incoming-invoice list's "Importação XML" tab, mapped from what the demo's category 7001 has
// learned, imported and closed; the list shows it and its two duplicates are in the payables list.
#include "Currency.h"
#include "DateTime.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_Titulo_Pagar.h"
#include "UiDataBaseFixture.h"

#include <QTableWidget>

using namespace erp::test;

namespace {

class ImportacaoXmlDemo : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        carregaDemoUmaVez();
        Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar) "
              "SELECT 9901, 'Teste', upper(session_user), 1 WHERE NOT EXISTS "
              "(SELECT 1 FROM erp_rh.funcionario WHERE username = upper(session_user))");
        Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT 1, upper(session_user) "
              "WHERE NOT EXISTS (SELECT 1 FROM erp_fin.especie_titulo_usuario WHERE id_especie_titulo = 1 "
              "AND usuario = upper(session_user))");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
};

TEST_F(ImportacaoXmlDemo, TheDemoNFeFromTheListsTabBecomesAClosedInvoiceWithItsDuplicatesInThePayablesList)
{
    const QString arquivo = QStringLiteral(ERP_DEMO_XML_DIR "/nfe400-embalagens-paulista-01.xml");
    RegistraImportacaoXmlNotaEntrada();
    auto *lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    auto *botao = lista->findChild<TButton *>(QStringLiteral("btnImportarArquivoXml"));
    ASSERT_NE(botao, nullptr);
    dialogs.expectFileDialog(arquivo);
    dialogs.expectModal<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>([](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo &f) {
        EXPECT_EQ(f.L_Documento->Caption(), QStringLiteral("4321"));
        EXPECT_EQ(f.L_Valor->Caption(), QStringLiteral("940.00"));
        EXPECT_EQ(f.GradeTitulos->rowCount(), 2);
        f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
        f.edt_CategoriaEntrada->SetText(QStringLiteral("7001"));
        f.edt_CategoriaEntradaExit();
        // Everything proposed from the demo's DE-PARA: nothing to type.
        ASSERT_EQ(f.Grade->rowCount(), 2);
        using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
        EXPECT_EQ(f.Grade->item(0, F::cMaterial)->text(), QStringLiteral("7001"));
        EXPECT_EQ(f.Grade->item(1, F::cMaterial)->text(), QStringLiteral("7002"));
        EXPECT_EQ(f.Grade->item(1, F::cCfopPara)->text(), QStringLiteral("2101"));
        EXPECT_EQ(f.Grade->item(1, F::cPisCofinsPara)->text(), QStringLiteral("50"));
        f.B_Grava->Click();
    });
    dialogs.expectMessage(QStringLiteral("Documento 4321 - Dados Importados com sucesso."));
    botao->Click();

    ASSERT_EQ(lista->Q_Nota_Entrada.RecordCount(), 1);
    const qint64 nota = lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsCurrency(), Currency::fromCents(94000));
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("F"));
    // 450.00 + 500.00 - 10.00 of goods, ICMS 54.00 + 58.80, PIS 1.65 % and COFINS 7.6 % as the document has them.
    EXPECT_EQ(Local(QStringLiteral("SELECT sum(valor_mercadoria)::numeric(15,2) || '|' || sum(valor_icms_nfe)::numeric(15,2) || '|' || "
                                   "sum(valor_pis_nfe)::numeric(15,2) || '|' || sum(valor_cofins_nfe)::numeric(15,2) FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1")
                        .arg(nota))
                  .toString(),
              QStringLiteral("940.00|112.80|15.52|71.44"));

    // The payables list: the two duplicates, numbered by due date.
    auto *pagar = CreateForm<TF_Titulo_Pagar>(Application);
    pagar->AbreTitulos(0, 0, "S", "S", "S");
    QStringList linhas;
    TQuery &q = pagar->Q_TituloPagar;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt() == nota)
            linhas << QStringLiteral("%1 %2 %3")
                          .arg(q.FieldByName("NUMERO_TITULO")->AsString(),
                               DateTimeToQDate(q.FieldByName("DATA_VENCIMENTO")->AsDateTime()).toString(Qt::ISODate),
                               FormatCurr(QStringLiteral("0.00"), q.FieldByName("VALOR")->AsCurrency()));
    pagar->Free();
    linhas.sort();
    EXPECT_EQ(linhas, QStringList({QStringLiteral("4321-1 2026-01-20 470,00"), QStringLiteral("4321-2 2026-02-04 470,00")}));
    lista->Free();
}

}  // namespace
