// The road of an incoming invoice on the demo database: the freight document ready to close is
// opened from the incoming-invoice list, closed with "Fechar Nota" (which says so), and its payable
// titles are then found in the payables list with instalments that add up to the invoice;
// reopening it (which says so too) takes them away again.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "StdCtrls.h"
#include "Currency.h"
#include "DateTime.h"
#include "Format.h"
#include "TField.h"
#include "FechamentoNota.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"

#include <QDate>
#include <QStringList>
#include "NotaEntradaDemo.h"

using namespace erp::test;

namespace {

class FechamentoNotaDemo : public NotaEntradaDemo {
protected:
    // Clicks "Fechar Nota" / "Reabrir Nota" in the editor of invoice `nota` and answers its caption after.
    QString titulosNoEditor;
    QString ClicaFecharReabrir(TF_Nota_Entrada_Novo *lista, qint64 nota, const QString &legendaAntes)
    {
        lista->AbreNota(nota);
        EXPECT_EQ(lista->Q_Nota_Entrada.RecordCount(), 1);
        QString depois;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            EXPECT_EQ(ed.b_conferir_nota->Caption(), legendaAntes);
            // The clerk is told the step was done.
            dialogs.expectMessage(legendaAntes == QLatin1String("&Fechar Nota") ? QStringLiteral("Nota fechada com sucesso.")
                                                                                : QStringLiteral("Nota reaberta com sucesso."))
                .withType(mtInformation);
            click("b_conferir_nota");
            depois = ed.b_conferir_nota->Caption();
            // The editor's "Financeiro" tab lists the titles that settle the invoice.
            ed.PageControl1->SetActivePage(ed.TabSheetCusto);
            ed.PageControl1Change(nullptr);
            QStringList linhas;
            for (ed.Q_Titulo_Pagar.First(); !ed.Q_Titulo_Pagar.Eof(); ed.Q_Titulo_Pagar.Next())
                linhas << ed.Q_Titulo_Pagar.FieldByName("NUMERO_TITULO")->AsString() + QLatin1Char(' ') +
                              ed.Q_Titulo_Pagar.FieldByName("VALOR_TITULO")->DisplayText();
            titulosNoEditor = linhas.join(QLatin1Char('|')) + QStringLiteral(" / ") + ed.lbTotalTitulos->Caption();
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
        return depois;
    }
    // The payables list's titles of the invoice: "number due-date value", by instalment.
    QStringList TitulosNaLista(qint64 nota, Currency &soma)
    {
        auto *pagar = CreateForm<TF_Titulo_Pagar>(Application);
        pagar->AbreTitulos(0, 0, "S", "S", "S");
        QStringList linhas;
        soma = Currency();
        TQuery &q = pagar->Q_TituloPagar;
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt() != nota)
                continue;
            linhas << QStringLiteral("%1 %2 %3")
                          .arg(q.FieldByName("NUMERO_TITULO")->AsString(),
                               DateTimeToQDate(q.FieldByName("DATA_VENCIMENTO")->AsDateTime()).toString(Qt::ISODate),
                               FormatCurr(QStringLiteral("0.00"), q.FieldByName("VALOR")->AsCurrency()));
            soma += q.FieldByName("VALOR")->AsCurrency();
        }
        pagar->Free();
        linhas.sort();
        return linhas;
    }
};

TEST_F(FechamentoNotaDemo, TheFreightDocumentClosedFromTheListShowsItsInstalmentsInThePayablesList)
{
    auto *lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    const QDate entrada = QDate::fromString(
        Local("SELECT data_entrada::date::text FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 70010").toString(),
        Qt::ISODate);
    ASSERT_TRUE(entrada.isValid());
    EXPECT_EQ(ClicaFecharReabrir(lista, 70010, "&Fechar Nota"), "&Reabrir Nota");
    EXPECT_EQ(Local("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 70010").toString(), "F");

    // The carrier's rule: 33.33 %, 33.33 % and 33.34 % of 1000.00 at 30, 60 and 90 days.
    Currency soma;
    EXPECT_EQ(TitulosNaLista(70010, soma),
              QStringList({QStringLiteral("8802/1 %1 333,30").arg(entrada.addDays(30).toString(Qt::ISODate)),
                           QStringLiteral("8802/2 %1 333,30").arg(entrada.addDays(60).toString(Qt::ISODate)),
                           QStringLiteral("8802/3 %1 333,40").arg(entrada.addDays(90).toString(Qt::ISODate))}));
    EXPECT_EQ(soma, Currency::fromCents(100000)) << "the instalments add up to the invoice";
    EXPECT_EQ(titulosNoEditor, "8802/1 333,30|8802/2 333,30|8802/3 333,40 / Total: 1.000,00");

    // An ordinary payable title: the payables list opens it in its detail for the payment data.
    {
        auto *pagar = CreateForm<TF_Titulo_Pagar>(Application);
        pagar->AbreTitulos(0, 0, "S", "S", "S");
        ASSERT_TRUE(pagar->Q_TituloPagar.Locate("NUMERO_TITULO", "8802/1"));
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &) {
            EXPECT_EQ(find<TDBEdit>("DBEdit_Valor")->Text(), "333,30");
            EXPECT_EQ(find<TDBEdit>("DBEdit_Fornecedor")->Text(), "7003");
            click("B_Sair");
        });
        pagar->B_AlteraClick(nullptr);
        pagar->Free();
    }

    // Reopened, its titles leave the payables list and the invoice can be closed again.
    EXPECT_EQ(ClicaFecharReabrir(lista, 70010, "&Reabrir Nota"), "&Fechar Nota");
    EXPECT_TRUE(TitulosNaLista(70010, soma).isEmpty());
    EXPECT_EQ(titulosNoEditor, " / Total: 0,00");
    EXPECT_EQ(Local("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 70010").toString(), "A");
    lista->Free();
}

}  // namespace

// The demo's mixed purchase 71001 (27,550.00 of goods + IPI 50.00 + a service of 300.00 =
// 27,900.00) closed: its entry book adds up to the document (Convênio SINIEF s/nº 1970 art. 70), the
// raw material's IPI counted once, and only the goods for resale and industrialisation credit their
// ICMS: the gloves for use or consumption (LC 87/96 art. 33 I) and the scale, a fixed asset whose
// 3,000.00 goes to its CIAP instalments (art. 20 §5º), are booked without credit.
TEST_F(FechamentoNotaDemo, TheMixedPurchasesEntryBookAddsUpToItsDocument)
{
    notaentrada::TFechamentoNota f(database.get());
    f.Fecha(71001);
    EXPECT_EQ(Local("SELECT string_agg(concat_ws(';', codigo_natureza_operacao, valor_contabil, base_calculo_icms, valor_icms, "
                    "base_calculo_ipi, valor_ipi), '|' ORDER BY codigo_natureza_operacao) FROM erp_fis.livro_entrada "
                    "WHERE sequencial_nota_entrada = 71001")
                  .toString(),
              "1101;1050.00;1000.00;120.00;1000.00;50.00|1102;1200.00;1200.00;204.00;0.00;0.00|"
              "1551;25000.00;0.00;0.00;0.00;0.00|1556;350.00;0.00;0.00;0.00;0.00|1933;300.00;0.00;0.00;0.00;0.00");
    EXPECT_EQ(Local("SELECT sum(valor_contabil)::text FROM erp_fis.livro_entrada WHERE sequencial_nota_entrada = 71001")
                  .toString(),
              "27900.00");
    f.Reabre(71001);
}

// The demo carrier's invoice 72002 (340.00, ICMS 40.80 credited) closed under a cost system; the
// goods invoice it carried, 72003 (2,150.00), is typed to two cost objects, 1,290.00 and 860.00. The freight net of its credit, 340.00 - 40.80 = 299.20, is spread over them (RIR/2018
// art. 301 §§1º, 3º): 299.20 x 1,290 / 2,150 = 179.52 and the rest, 119.68. The payable of 340.00
// bears the same 179.52 and 119.68 on the two cost objects; the 40.80 credited (LC 87/96 art. 20)
// is a line of its own, no cost object's.
TEST_F(FechamentoNotaDemo, TheCarriersPayableBearsOnItsCostObjectsOnlyTheirShares)
{
    Local("UPDATE erp.config_erp SET data_sistema_custo_ne = current_date - 30");
    notaentrada::TFechamentoNota f(database.get());
    f.Fecha(72002);
    EXPECT_EQ(Local("SELECT string_agg(concat_ws(';', c.codigo_objeto_custo, c.valor, c.observacao), '|' "
                    "ORDER BY c.id_custo_titulo_pagar) FROM erp_fin.custo_titulo_pagar c JOIN erp_fin.titulo_pagar t "
                    "ON t.sequencial_titulo_pagar = c.sequencial_titulo_pagar WHERE t.sequencial_nota_entrada = 72002")
                  .toString(),
              QString::fromUtf8("7221;179.52|7222;119.68|40.80;ICMS do frete creditado: imposto a recuperar, não é custo"));
    f.Reabre(72002);
    Local("UPDATE erp.config_erp SET data_sistema_custo_ne = NULL");
}

// The demo carrier's invoice 72002 closed: transport services taken are booked (Convênio SINIEF
// s/nº 1970 art. 70), 340.00 within the state at 12 %, ICMS 40.80 credited (LC 87/96 art. 20).
// The demo's withheld taxes record the tax each stands for, which decides its minimum.
TEST_F(FechamentoNotaDemo, TheCarriersInvoiceIsInTheEntryBookAndTheWithheldTaxesHaveTheirKinds)
{
    notaentrada::TFechamentoNota f(database.get());
    f.Fecha(72002);
    EXPECT_EQ(Local("SELECT string_agg(concat_ws(';', codigo_natureza_operacao, valor_contabil, base_calculo_icms, valor_icms), "
                    "'|') FROM erp_fis.livro_entrada WHERE sequencial_nota_entrada = 72002")
                  .toString(),
              "1353;340.00;340.00;40.80");
    f.Reabre(72002);
    EXPECT_EQ(Local("SELECT string_agg(concat_ws(';', tipo_imposto, especie_retencao), '|' ORDER BY tipo_imposto) "
                    "FROM erp_fis.tipo_imposto WHERE tipo_imposto IN (12, 13)")
                  .toString(),
              "12;IRRF|13;INSS");
}
