// The preview window, built but never shown modally: navigation, buttons as OpcoesPreview asks,
// and the page drawn where the text is.
#include "PageModel.h"
#include "PreviewDialog.h"
#include "PrintOutput.h"
#include "TRDprint.h"

#include "QtPrinting.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace erp::print;

namespace {

class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto recorder = std::make_shared<RecordingOutput>();
        TRDprint printer;
        printer.DefinirSaida(recorder);
        printer.TamanhoQteLinhas = 20;
        printer.TamanhoQteColunas = 40;
        printer.Abrir();
        printer.Imp(5, 10, QStringLiteral("XXXXXXXX"));
        printer.Novapagina();
        printer.Imp(1, 1, QStringLiteral("page two"));
        printer.Novapagina();
        printer.TamanhoQteColunas = 80;
        printer.Imp(1, 1, QStringLiteral("page three"));
        printer.Fechar();
        job = recorder->lastJob();
        request.job = &job;
        request.caption = QStringLiteral("Rdprint Preview");
    }
    Job job;
    PreviewRequest request;
};

TEST_F(Preview, NavigatesThePages)
{
    PreviewDialog dialog(request);
    EXPECT_EQ(dialog.windowTitle(), "Rdprint Preview");
    EXPECT_EQ(dialog.pageLabel(), "Página 1 de 3");
    dialog.showPage(1);
    EXPECT_EQ(dialog.pageLabel(), "Página 2 de 3");
    dialog.showPage(7);
    EXPECT_EQ(dialog.currentPage(), 2);
    const QSize wide = dialog.view()->size();
    dialog.showPage(0);
    EXPECT_LT(dialog.view()->width(), wide.width());  // page three is a wider form
}

TEST_F(Preview, ButtonsFollowTheOptions)
{
    struct Case {
        TBotaoPreview state;
        bool visible, enabled;
    };
    const Case cases[] = {{TBotaoPreview::Ativo, true, true},
                          {TBotaoPreview::Inativo, true, false},
                          {TBotaoPreview::Invisivel, false, false}};
    int setups = 0;
    request.setup = [&setups] { ++setups; return true; };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.state));
        request.botaoImprimir = c.state;
        request.botaoSetup = c.state;
        PreviewDialog dialog(request);
        EXPECT_EQ(!dialog.printButton()->isHidden(), c.visible);
        EXPECT_EQ(dialog.printButton()->isEnabled(), c.enabled);
        EXPECT_EQ(!dialog.setupButton()->isHidden(), c.visible);
        dialog.setupButton()->click();
        dialog.printButton()->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.enabled);
    }
    EXPECT_EQ(setups, 1);
}

TEST_F(Preview, SetupButtonNeedsASetup)
{
    request.botaoSetup = TBotaoPreview::Ativo;
    PreviewDialog dialog(request);
    EXPECT_TRUE(dialog.setupButton()->isHidden());
}

TEST_F(Preview, DrawsTheTextWhereItStands)
{
    PreviewDialog dialog(request);
    dialog.setZoom(200);
    const QImage image = dialog.view()->grab().toImage();
    const double scale = dialog.view()->logicalDpiX() / 120.0 * 2;
    ASSERT_EQ(image.width(), qCeil(40 * 12 * scale));
    auto darkIn = [&](double x0, double y0, double x1, double y1) {
        int dark = 0;
        for (int y = int(y0 * scale); y < int(y1 * scale); ++y)
            for (int x = int(x0 * scale); x < int(x1 * scale); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkIn(9 * 12, 4 * 20, 17 * 12, 5 * 20), 50);  // line 5, columns 10-17
    EXPECT_EQ(darkIn(0, 0, 40 * 12, 4 * 20), 0);             // lines 1-4 are blank
    EXPECT_EQ(darkIn(17 * 12 + 2, 4 * 20, 40 * 12, 5 * 20), 0);
}

}  // namespace
