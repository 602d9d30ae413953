// A job's life: Abrir, Setup, preview, Fechar's outcome, Abortar, misuse, and the outputs to
// a port and to the print manager.
#include "EscpRenderer.h"
#include "PageModel.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TRDprint.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "QtPrinting.h"

#include <gtest/gtest.h>

using namespace erp::print;

namespace {

class Job_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer.DefinirSaida(recorder);
        printer.DefinirDialogos(dialogs);
    }
    void TearDown() override { EXPECT_TRUE(dialogs->allAnswered()); }

    std::shared_ptr<RecordingOutput> recorder = std::make_shared<RecordingOutput>();
    std::shared_ptr<ScriptedPrintDialogs> dialogs = std::make_shared<ScriptedPrintDialogs>();
    TRDprint printer;
};

TEST_F(Job_, FecharReportsHowTheJobEnded)
{
    struct Case {
        const char *name;
        bool preview;
        TBotaoPreview printButton;
        std::optional<bool> userPrintsFromPreview;  // no value: no preview expected
        TResultadoImpressao result;
        size_t printedJobs;
    };
    const Case cases[] = {
        {"printed", false, TBotaoPreview::Ativo, std::nullopt, TResultadoImpressao::Impresso, 1},
        {"preview closed", true, TBotaoPreview::Ativo, false, TResultadoImpressao::Visualizado, 0},
        {"printed from the preview", true, TBotaoPreview::Ativo, true, TResultadoImpressao::VisualizadoEImpresso, 1},
        {"print button disabled", true, TBotaoPreview::Inativo, true, TResultadoImpressao::Visualizado, 0},
        {"print button hidden", true, TBotaoPreview::Invisivel, true, TResultadoImpressao::Visualizado, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        printer.OpcoesPreview.Preview = c.preview;
        printer.OpcoesPreview.BotaoImprimir = c.printButton;
        if (c.userPrintsFromPreview)
            dialogs->answerPreview(*c.userPrintsFromPreview);
        printer.Abrir();
        printer.Imp(1, 1, QStringLiteral("x"));
        EXPECT_EQ(printer.Fechar(), c.result);
        EXPECT_EQ(printer.Resultado(), c.result);
        EXPECT_FALSE(printer.Aberto());
        EXPECT_EQ(recorder->jobs().size(), c.printedJobs);
    }
}

TEST_F(Job_, AJobWithoutTextIsNeitherPrintedNorShown)
{
    printer.OpcoesPreview.Preview = true;
    printer.Abrir();
    EXPECT_EQ(printer.Fechar(), TResultadoImpressao::Vazio);
    EXPECT_EQ(printer.Fechar(), TResultadoImpressao::Vazio);  // nothing open any more
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_TRUE(dialogs->previewsShown.empty());
}

TEST_F(Job_, AbortarDiscardsTheJob)
{
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("x"));
    printer.Abortar();
    EXPECT_EQ(printer.Resultado(), TResultadoImpressao::Cancelado);
    EXPECT_FALSE(printer.Aberto());
    EXPECT_EQ(printer.PaginaAtual(), 0);
    EXPECT_THROW(printer.Imp(1, 1, QStringLiteral("y")), EImpressao);
    EXPECT_EQ(printer.Fechar(), TResultadoImpressao::Vazio);
    EXPECT_TRUE(recorder->jobs().empty());
}

TEST_F(Job_, AbrirOnAnOpenJobStartsAgain)
{
    // A form whose layout left with an error never closed its job; its next print opens again.
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("stale"));
    printer.Novapagina();
    printer.Abrir();
    EXPECT_EQ(printer.PaginaAtual(), 1);
    printer.Imp(2, 1, QStringLiteral("fresh"));
    printer.Fechar();
    ASSERT_EQ(recorder->pages().size(), 1u);
    EXPECT_EQ(recorder->pages()[0].text().trimmed(), "fresh");
}

TEST_F(Job_, PlacingWithoutAnOpenJobIsAnError)
{
    EXPECT_THROW(printer.Imp(1, 1, QStringLiteral("x")), EImpressao);
    EXPECT_THROW(printer.ImpF(1, 1, QStringLiteral("x"), {TEstilo::negrito}), EImpressao);
    EXPECT_THROW(printer.ImpD(1, 9, QStringLiteral("x")), EImpressao);
    EXPECT_THROW(printer.Novapagina(), EImpressao);
}

TEST_F(Job_, SetupConfirmedChangesTheJobCancelledChangesNothing)
{
    printer.CaptionSetup = QStringLiteral("Configuração");
    printer.NumerodeCopias = 1;
    printer.Abrir();
    dialogs->answerSetup(false);
    EXPECT_FALSE(printer.Setup());
    EXPECT_TRUE(printer.Aberto());  // a cancelled set-up does not end the job
    dialogs->answerSetupBy([](SetupRequest &r) {
        r.copias = 2;
        r.impressoraSistema = QStringLiteral("Epson-LX300");
        r.preview = true;
        return true;
    });
    EXPECT_TRUE(printer.Setup());
    EXPECT_EQ(printer.NumerodeCopias, 2);
    EXPECT_EQ(printer.ImpressoraSistema, "Epson-LX300");
    EXPECT_TRUE(printer.OpcoesPreview.Preview);
    ASSERT_EQ(dialogs->setupsShown.size(), 2u);
    EXPECT_EQ(dialogs->setupsShown[0].caption, "Configuração");
    EXPECT_EQ(dialogs->setupsShown[0].copias, 1);

    dialogs->answerPreview(true);
    printer.Imp(1, 1, QStringLiteral("x"));
    EXPECT_EQ(printer.Fechar(), TResultadoImpressao::VisualizadoEImpresso);
    EXPECT_EQ(recorder->lastJob().settings.copias, 2);
    EXPECT_EQ(recorder->lastJob().settings.impressoraSistema, "Epson-LX300");
}

TEST_F(Job_, SetupButtonOfThePreviewChangesWhatIsPrinted)
{
    printer.OpcoesPreview.Preview = true;
    printer.OpcoesPreview.BotaoSetup = TBotaoPreview::Ativo;
    dialogs->answerSetupBy([](SetupRequest &r) {
        r.copias = 3;
        return true;
    });
    dialogs->answerPreviewBy([](const PreviewRequest &r) {
        EXPECT_EQ(r.botaoSetup, TBotaoPreview::Ativo);
        EXPECT_EQ(r.caption, "Rdprint Preview");
        return r.setup();
    });
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("x"));
    EXPECT_EQ(printer.Fechar(), TResultadoImpressao::VisualizadoEImpresso);
    EXPECT_EQ(recorder->lastJob().settings.copias, 3);
}

TEST_F(Job_, DialogsMustBeInstalled)
{
    TRDprint bare;
    bare.DefinirSaida(recorder);
    EXPECT_THROW(bare.Setup(), EImpressao);
    bare.OpcoesPreview.Preview = true;
    bare.Abrir();
    bare.Imp(1, 1, QStringLiteral("x"));
    EXPECT_THROW(bare.Fechar(), EImpressao);
    EXPECT_EQ(bare.Resultado(), TResultadoImpressao::Falhou);
    EXPECT_FALSE(bare.Aberto());
}

TEST_F(Job_, SettingsAreThoseInForceAtFechar)
{
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("x"));
    printer.TitulodoRelatorio = QStringLiteral("Emissão dos Fretes");
    printer.NumerodeCopias = 0;  // taken as one
    printer.Acentuacao = TAcentuacao::SemAcento;
    printer.PortaComunicacao = QStringLiteral("LPT2");
    printer.Fechar();
    const JobSettings &s = recorder->lastJob().settings;
    EXPECT_EQ(s.titulo, "Emissão dos Fretes");
    EXPECT_EQ(s.copias, 1);
    EXPECT_EQ(s.acentuacao, TAcentuacao::SemAcento);
    EXPECT_EQ(s.portaComunicacao, "LPT2");
}

TEST_F(Job_, FecharAoSairClosesAJobLeftOpenByAnError)
{
    try {
        printer.Abrir();
        FecharAoSair fechar(printer);
        printer.Imp(1, 1, QStringLiteral("partial"));
        Abort();
    } catch (const EAbort &) {
    }
    EXPECT_FALSE(printer.Aberto());
    EXPECT_EQ(printer.Resultado(), TResultadoImpressao::Impresso);
    EXPECT_EQ(recorder->jobs().size(), 1u);

    {  // closed by the layout itself: nothing more happens
        printer.Abrir();
        FecharAoSair fechar(printer);
        printer.Imp(1, 1, QStringLiteral("whole"));
        printer.Fechar();
    }
    EXPECT_EQ(recorder->jobs().size(), 2u);
}

class PortOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        printer.UsaGerenciadorImpr = false;
        printer.Acentuacao = TAcentuacao::SemAcento;
    }
    void TearDown() override { definePort(QStringLiteral("LPT1"), {}); }
    void printSomething()
    {
        printer.Abrir();
        printer.Imp(2, 3, QStringLiteral("Ação"));
    }
    QTemporaryDir dir;
    TRDprint printer;  // standard output
};

TEST_F(PortOutput, BytesGoToTheDeviceOfThePort)
{
    const QString device = dir.filePath(QStringLiteral("lp0"));
    definePort(QStringLiteral("lpt1 "), device);
    printer.PortaComunicacao = QStringLiteral("LPT1");
    printSomething();
    EXPECT_EQ(printer.Fechar(), TResultadoImpressao::Impresso);
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), renderEscp(printer.Trabalho()));
    EXPECT_TRUE(renderEscp(printer.Trabalho()).contains("Acao"));
}

TEST_F(PortOutput, FailuresAreReportedNotTakenForSuccess)
{
    struct Case {
        const char *name;
        QString port;
        QString mappedTo;  // empty: not configured
    };
    const Case cases[] = {
        {"port not configured", QStringLiteral("COM9"), {}},
        {"a path is not a port name", dir.filePath(QStringLiteral("file.prn")), {}},
        {"device that cannot be opened", QStringLiteral("LPT1"), dir.filePath(QStringLiteral("missing/lp0"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        definePort(QStringLiteral("LPT1"), c.mappedTo);
        printer.PortaComunicacao = c.port;
        printSomething();
        EXPECT_THROW(printer.Fechar(), EImpressao);
        EXPECT_EQ(printer.Resultado(), TResultadoImpressao::Falhou);
        EXPECT_FALSE(printer.Aberto());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("file.prn"))));
}

// A port of the installation names a device that must be there: a missing one is not created
// as a plain file (running as root it could be, under /dev too), and a plain file is no printer.
TEST_F(PortOutput, AnInstalledPortThatIsNotADeviceIsRefusedAndNoFileIsCreated)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
    const QString ausente = dir.filePath(QStringLiteral("lp9"));
    const QString comum = dir.filePath(QStringLiteral("comum.txt"));
    {
        QFile f(comum);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antes");
    }
    const struct {
        const char *name;
        QString path;
    } cases[] = {{"missing device", ausente}, {"plain file", comum}, {"folder", dir.path()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSettings(QStringLiteral("Brumalis"), QStringLiteral("impressao")).setValue(QStringLiteral("portas/LPT5"), c.path);
        printer.PortaComunicacao = QStringLiteral("LPT5");
        printSomething();
        try {
            printer.Fechar();
            ADD_FAILURE() << "printed to " << c.path.toStdString();
        } catch (const EImpressao &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("não é um dispositivo de impressão"))) << e.Message().toStdString();
        }
        EXPECT_EQ(printer.Resultado(), TResultadoImpressao::Falhou);
    }
    EXPECT_FALSE(QFile::exists(ausente));
    QFile f(comum);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antes"));
    QSettings(QStringLiteral("Brumalis"), QStringLiteral("impressao")).remove(QStringLiteral("portas/LPT5"));

    // /dev/null is a device: the job goes.
    QSettings(QStringLiteral("Brumalis"), QStringLiteral("impressao")).setValue(QStringLiteral("portas/LPT5"), QStringLiteral("/dev/null"));
    printSomething();
    EXPECT_EQ(printer.Fechar(), TResultadoImpressao::Impresso);
    QSettings(QStringLiteral("Brumalis"), QStringLiteral("impressao")).remove(QStringLiteral("portas/LPT5"));
}

TEST(PrintManager, RawJobWithoutThePrintManagerFails)
{
    if (!QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty())
        GTEST_SKIP() << "a print manager is installed here; not sending a job to it";
    TRDprint printer;
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("x"));
    EXPECT_THROW(printer.Fechar(), EImpressao);
    EXPECT_EQ(printer.Resultado(), TResultadoImpressao::Falhou);
}

TEST(Ports, NamesAndDefaults)
{
    EXPECT_EQ(portPath(QStringLiteral("LPT1")), "/dev/lp0");
    EXPECT_EQ(portPath(QStringLiteral(" lpt3")), "/dev/lp2");
    EXPECT_EQ(portPath(QStringLiteral("LPT4")), "");
    EXPECT_EQ(portPath(QStringLiteral("/tmp/x")), "");
    EXPECT_EQ(portPath(QStringLiteral("PRN; rm -rf ~")), "");
    EXPECT_EQ(portPath(QStringLiteral("PRN")), "/dev/lp0");
    definePort(QStringLiteral("LPT1"), QStringLiteral("/dev/usb/lp0"));
    EXPECT_EQ(portPath(QStringLiteral("prn")), "/dev/usb/lp0");
    definePort(QStringLiteral("PRN"), QStringLiteral("/dev/usb/lp1"));
    EXPECT_EQ(portPath(QStringLiteral("prn")), "/dev/usb/lp1");
    definePort(QStringLiteral("PRN"), {});
    definePort(QStringLiteral("LPT1"), {});
    EXPECT_EQ(portPath(QStringLiteral("PRN")), "/dev/lp0");
}

TEST_F(PortOutput, RawTextFilesGoToThePortAsTheyAre)
{
    const QString device = dir.filePath(QStringLiteral("lp0"));
    definePort(QStringLiteral("LPT1"), device);
    const QByteArray text("\x1b\x0f" "DUPLICATA\r\n", 13);
    sendRawToPort(QStringLiteral("PRN"), text);
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
    EXPECT_THROW(sendRawToPort(QStringLiteral("Cheque.txt"), text), EImpressao);
}

}  // namespace
