// The text printer's set-up and preview inside the library: through the dialog service, the
// preview as TF_Preview over the job's pages, installed by DBSync.
#include "Buttons.h"
#include "Menus.h"
#include "PrintOutput.h"
#include "TRDprint.h"
#include "TestDatabase.h"
#include "U_DialogosImpressao.h"
#include "U_Library.h"
#include "UiTesting.h"

#include <gtest/gtest.h>

#include <memory>

using namespace erp::test;

namespace {

class DialogosImpressao : public UiTest {
protected:
    void SetUp() override
    {
        host = TestDatabase::instance().open(QStringLiteral("host"));
        LibraryDBSync(&host);
        impressora.DefinirSaida(saida);
        impressora.TamanhoQteLinhas = 20;
        impressora.TitulodoRelatorio = QStringLiteral("Relatório de Remessa");
    }
    void TearDown() override
    {
        LibraryExit();
        UiTest::TearDown();
    }
    // A job of three pages, closed with the preview on.
    TResultadoImpressao TresPaginas()
    {
        impressora.OpcoesPreview.Preview = true;
        impressora.Abrir();
        for (int p = 1; p <= 3; ++p) {
            impressora.Imp(1, 1, QStringLiteral("PÁGINA %1").arg(p));
            if (p < 3)
                impressora.Novapagina();
        }
        return impressora.Fechar();
    }

    QSqlDatabase host;
    std::shared_ptr<erp::print::RecordingOutput> saida = std::make_shared<erp::print::RecordingOutput>();
    TRDprint impressora;
};

TEST_F(DialogosImpressao, ThePreviewShowsTheJobsPagesAndItsPrintButtonPrintsIt)
{
    dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
        EXPECT_EQ(p.Caption(), "Rdprint Preview");
        EXPECT_EQ(p.QuantidadePaginas(), 3);
        EXPECT_EQ(p.Relatorio()->TituloRelatorio(), "Relatório de Remessa");
        EXPECT_FALSE(p.B_Configura->Visible());
        click("B_Imprime");
    });
    EXPECT_EQ(TresPaginas(), TResultadoImpressao::VisualizadoEImpresso);
    ASSERT_EQ(saida->jobs().size(), 1u);
    EXPECT_EQ(saida->pages().size(), 3u);
}

TEST_F(DialogosImpressao, ClosingThePreviewPrintsNothing)
{
    dialogs.expectModal<TF_Preview>([&](TF_Preview &) { pressEsc(); });
    EXPECT_EQ(TresPaginas(), TResultadoImpressao::Visualizado);
    EXPECT_TRUE(saida->jobs().empty());
}

TEST_F(DialogosImpressao, APrintButtonTheLayoutDisabledOrHidHasNoEffect)
{
    struct Caso {
        const char *nome;
        TBotaoPreview botao;
        bool visivel;
    } casos[] = {{"disabled", TBotaoPreview::Inativo, true}, {"hidden", TBotaoPreview::Invisivel, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        impressora.OpcoesPreview.BotaoImprimir = c.botao;
        dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
            EXPECT_EQ(p.B_Imprime->Visible(), c.visivel);
            EXPECT_FALSE(p.B_Imprime->Enabled());
            key(Qt::Key_P, Qt::ControlModifier);
            p.Close();
        });
        EXPECT_EQ(TresPaginas(), TResultadoImpressao::Visualizado);
        EXPECT_TRUE(saida->jobs().empty());
    }
}

TEST_F(DialogosImpressao, TheSetUpIsThePrintDialogAndItsButtonInThePreviewRunsIt)
{
    dialogs.expectPrintDialog(true, 3);
    EXPECT_TRUE(impressora.Setup());
    EXPECT_EQ(impressora.NumerodeCopias, 3);
    dialogs.expectPrintDialog(false);
    EXPECT_FALSE(impressora.Setup());
    EXPECT_EQ(impressora.NumerodeCopias, 3);

    impressora.OpcoesPreview.BotaoSetup = TBotaoPreview::Ativo;
    dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
        ASSERT_TRUE(p.B_Configura->Visible());
        dialogs.expectPrintDialog(true, 2);
        click("B_Configura");
        p.Close();
    });
    TresPaginas();
    EXPECT_EQ(impressora.NumerodeCopias, 2);
}

}  // namespace
