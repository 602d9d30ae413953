// The payment receipt of a title of the shipped demo, as the clerk prints it from the payables
// list: the standard layout's preview printed to a PDF file holds the title and its party.
#include "LeituraPdf.h"
#include "U_Preview.h"
#include "U_Titulo_Pagar_Recibo.h"
#include "UiDataBaseFixture.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

class ReciboDemo : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        carregaDemoUmaVez();
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
};

// Title 6101 of the demo: GADO-0412, 185.000,00 owed to "Frigorífico Boi Gordo Ltda" (CNPJ
// 11.444.777/0001-61) by company 1, due in ten days, no interest yet.
TEST_F(ReciboDemo, TheStandardReceiptOfATitleShowsItsNumberValueAndParty)
{
    Local("UPDATE erp.config_erp SET imprime_recibo_pagar = 'LAYOUT_A'");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("recibo.pdf");
    dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
        EXPECT_EQ(p.QuantidadePaginas(), 1);
        // The page as the preview shows it has ink on it (a blank page has no dark point).
        auto *visor = p.findChild<QAbstractScrollArea *>(QStringLiteral("ppViewer1"));
        ASSERT_NE(visor, nullptr);
        const QImage pagina = visor->viewport()->grab().toImage();
        int escuros = 0;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x)
                escuros += qGray(pagina.pixel(x, y)) < 128;
        EXPECT_GT(escuros, 0) << "the receipt's page is blank in the preview";
        dialogs.expectPrintToFile(pdf);
        click("B_Imprime");
        click("B_Sair");
    });
    ImprimeReciboPagar({6101}, 6101);
    const QString texto = TextoPdf(pdf).simplified();
    for (const char *visto : {"RECIBO", "185.000,00", "Referente a: GADO-0412", "Frigorífico Boi Gordo Ltda",
                              "11.444.777/0001-61", "cento e oitenta e cinco mil reais"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(visto))) << visto << "\n" << texto.toStdString();
}

}  // namespace
