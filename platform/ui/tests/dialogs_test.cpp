// The dialog functions (what each shows and returns) and the test script that answers them.
#include "Dialogs.h"
#include "UiTesting.h"

#include <gtest/gtest-spi.h>

using namespace erp::test;

namespace {

class DialogsTest : public UiTest {};

// One kind of box and what it must look like. The shown buttons and their texts are parallel lists
// in the order of display, which may differ from the order in which the buttons were asked for.
struct MessageDlgCase {
    const char *name;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    QString caption;
    QList<TModalResult> shownButtons;
    QStringList texts;
    TModalResult defaultButton;
    TModalResult escapeAnswer;  // what closing the box without a button gives
};

TEST_F(DialogsTest, MessageDlgShowsCaptionButtonsAndDefaultsOfItsKind)
{
    // Closing without a button gives Cancel where there is one, No in a yes/no box, Ignore for
    // abort/retry/ignore, and the single button of an OK box. The default is the first button,
    // except in abort/retry/ignore, where it is Retry.
    const MessageDlgCase cases[] = {
        {"warning OK", mtWarning, {mbOK}, "Advertência", {mrOk}, {"OK"}, mrOk, mrOk},
        {"error OK", mtError, {mbOK}, "Erro", {mrOk}, {"OK"}, mrOk, mrOk},
        {"information", mtInformation, {mbOK}, "Informação", {mrOk}, {"OK"}, mrOk, mrOk},
        {"confirmation yes/no", mtConfirmation, mbYesNo, "Confirmação", {mrYes, mrNo},
         {"&Sim", "&Não"}, mrYes, mrNo},
        {"yes/no/cancel in display order", mtConfirmation, {mbCancel, mbNo, mbYes}, "Confirmação",
         {mrYes, mrNo, mrCancel}, {"&Sim", "&Não", "Cancela"}, mrYes, mrCancel},
        {"OK/cancel", mtWarning, mbOKCancel, "Advertência", {mrOk, mrCancel}, {"OK", "Cancela"},
         mrOk, mrCancel},
        {"abort/retry/ignore", mtError, mbAbortRetryIgnore, "Erro", {mrAbort, mrRetry, mrIgnore},
         {"&Abortar", "&Repetir", "&Ignorar"}, mrRetry, mrIgnore},
    };
    for (const MessageDlgCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Unscripted on purpose: the box is answered as Esc would, and that failure is expected.
        TModalResult result = mrNone;
        // The macro passes if the statement causes exactly one non-fatal failure containing the
        // given text. The result is assigned inside it so that the answer can still be checked
        // afterwards.
        EXPECT_NONFATAL_FAILURE(result = MessageDlg("texto", c.type, c.buttons), "unexpected");
        // Kept as a copy, because the second box shown below becomes the new last one.
        const ShownDialog shown = dialogs.last();
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.type, c.type);
        EXPECT_EQ(shown.buttons, c.shownButtons);
        EXPECT_EQ(shown.buttonTexts, c.texts);
        EXPECT_EQ(result, c.escapeAnswer);
        // The same box again, now scripted with its first button. In a yes/no box this gives Yes
        // where the unscripted run gave No, so the answer clearly comes from the script.
        dialogs.expectMessage("texto", c.shownButtons.first()).withDefault(c.defaultButton);
        EXPECT_EQ(MessageDlg("texto", c.type, c.buttons), c.shownButtons.first());
    }
}

TEST_F(DialogsTest, MessageDlgReturnsTheButtonPressedAndHonoursAGivenDefault)
{
    int step = 0;
    // A part of the text is enough to match a box. The callback runs when the box is shown, not
    // when it is scripted: step is still 0 here and must be 1 by then.
    dialogs.expectMessage("Deseja excluir", mrNo)
        .withDefault(mrNo)
        .withType(mtConfirmation)
        .whenShown([&] { EXPECT_EQ(step, 1); });
    step = 1;
    // The last argument makes No the default of a box that would otherwise start on Yes.
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo, 0, mbNo), mrNo);
}

TEST_F(DialogsTest, CarriageReturnsBecomeLineBreaks)
{
    // The expected text may be written with the same carriage returns as the program's. In the box
    // a lone \r and the pair \r\n each become one line break, so the pair does not leave a blank
    // line.
    dialogs.expectMessage("Atenção!\rCliente bloqueado");
    MessageDlg("Atenção!\rCliente bloqueado.\r\nVerifique!", mtWarning, {mbOK});
    EXPECT_EQ(dialogs.last().text, "Atenção!\nCliente bloqueado.\nVerifique!");
}

TEST_F(DialogsTest, ShowMessageIsCaptionedWithTheApplicationTitle)
{
    Application->SetTitle("ERP");
    dialogs.expectMessage("Processo concluído").withCaption("ERP").withButtons({mrOk});
    ShowMessage("Processo concluído");
    EXPECT_EQ(dialogs.last().source, MessageSource::ShowMessage);
    // The application object outlives this test, so its title is cleared again for the others.
    Application->SetTitle({});
}

// Here the buttons and the default are the ID numbers that MessageBox returns, in the order of
// display.
struct MessageBoxCase {
    const char *name;
    int flags;
    QList<int> buttons;
    TMsgDlgType type;
    int defaultButton;
};

TEST_F(DialogsTest, ApplicationMessageBoxFollowsItsFlags)
{
    // The icon flag decides the type, and a box without one counts as mtCustom. MB_DEFBUTTON2
    // moves the default to the second button, so that yes/no box starts on IDNO.
    const MessageBoxCase cases[] = {
        {"plain OK", MB_OK, {IDOK}, mtCustom, IDOK},
        {"question yes/no", MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, mtConfirmation, IDYES},
        {"second button default", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO},
         mtConfirmation, IDNO},
        {"warning OK/cancel", MB_OKCANCEL | MB_ICONWARNING, {IDOK, IDCANCEL}, mtWarning, IDOK},
        {"error", MB_OK | MB_ICONERROR, {IDOK}, mtError, IDOK},
        {"information yes/no/cancel", MB_YESNOCANCEL | MB_ICONINFORMATION, {IDYES, IDNO, IDCANCEL},
         mtInformation, IDYES},
        {"retry/cancel", MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, mtCustom, IDRETRY},
    };
    for (const MessageBoxCase &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.expectMessage("Confirma?", c.buttons.last())
            .withCaption("Título")
            .withType(c.type)
            .withButtons(c.buttons)
            .withDefault(c.defaultButton);
        EXPECT_EQ(Application->MessageBox("Confirma?", "Título", c.flags), c.buttons.last());
        EXPECT_EQ(dialogs.last().source, MessageSource::MessageBox);
    }
    // The two sets of results share their numbers, so an answer scripted as mrYes also fits a box
    // that returns IDYES.
    EXPECT_EQ(IDYES, mrYes);
    EXPECT_EQ(IDNO, mrNo);
}

TEST_F(DialogsTest, InputBoxesReturnTheTypedTextOrKeepTheDefault)
{
    dialogs.expectInput("Número", "123").withCaption("Nota");
    QString value = "1";
    // The text comes back through the reference and the result tells whether the user confirmed.
    // On a cancel the variable is left as it was, here the 123 of the first call.
    EXPECT_TRUE(InputQuery("Nota", "Número do formulário", value));
    EXPECT_EQ(value, "123");

    dialogs.expectInputCancel("Número");
    EXPECT_FALSE(InputQuery("Nota", "Número do formulário", value));
    EXPECT_EQ(value, "123");

    dialogs.expectInput("Motivo", "avaria");
    EXPECT_EQ(InputBox("Devolução", "Motivo", "nenhum"), "avaria");
    dialogs.expectInputCancel();
    // InputBox has no way to report a cancel: it returns the default, the same as if the user had
    // accepted it unchanged.
    EXPECT_EQ(InputBox("Devolução", "Motivo", "nenhum"), "nenhum");
}

TEST_F(DialogsTest, FileDialogsPassTheirSettingsAndReturnTheChoice)
{
    // Titles and masks alternate between the bars. Semicolons become spaces, and masks already
    // written in a title, as in Planilhas, are not repeated after it.
    EXPECT_EQ(FilterToNameFilters("Arquivos XML|*.xml|Planilhas (*.xls;*.xlsx)|*.xls;*.xlsx|Todos|*.*"),
              (QStringList{"Arquivos XML (*.xml)", "Planilhas (*.xls *.xlsx)", "Todos (*.*)"}));

    TSaveDialog save;
    save.Filter = "Planilha|*.xlsx";
    save.DefaultExt = "xlsx";
    save.FileName = "inicial";
    dialogs.expectFileDialog("/tmp/relatorio");
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/tmp/relatorio.xlsx");  // the extension the user left out
    EXPECT_EQ(dialogs.last().kind, DialogKind::SaveFile);

    dialogs.expectFileDialogCancel();
    // A cancelled dialog must keep the name of the previous choice, not empty it.
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName, "/tmp/relatorio.xlsx");

    TOpenDialog open;
    // With several files chosen, Files holds them all and FileName is the first of them.
    open.Options << ofAllowMultiSelect;
    dialogs.expectFileDialog(QStringList{"/tmp/a.xml", "/tmp/b.xml"});
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.Files, (QStringList{"/tmp/a.xml", "/tmp/b.xml"}));
    EXPECT_EQ(open.FileName, "/tmp/a.xml");
    EXPECT_EQ(dialogs.last().kind, DialogKind::OpenFile);
}

TEST_F(DialogsTest, SelectDirectoryAndPrintDialog)
{
    QString dir = "/home";
    dialogs.expectFolder("/tmp/remessas");
    EXPECT_TRUE(SelectDirectory("Pasta", "", dir));
    EXPECT_EQ(dir, "/tmp/remessas");
    dialogs.expectFolderCancel();
    // As with the file dialogs, a cancel leaves the folder chosen before.
    EXPECT_FALSE(SelectDirectory("Pasta", "", dir));
    EXPECT_EQ(dir, "/tmp/remessas");

    TPrintDialog print;
    // The script gives the answer and the number of copies, which the dialog object then holds for
    // the program to read.
    dialogs.expectPrintDialog(true, 3);
    EXPECT_TRUE(print.Execute());
    EXPECT_EQ(print.Copies, 3);
    dialogs.expectPrintDialog(false);
    EXPECT_FALSE(print.Execute());
}

// ---- the script's own failures -----------------------------------------------------------------

TEST_F(DialogsTest, AnUnexpectedDialogFailsWithItsText)
{
    TModalResult answer = mrNone;
    // The failure names the caption, the type and the whole text, so the log alone is enough to
    // find which box appeared.
    EXPECT_NONFATAL_FAILURE(
        answer = MessageDlg("Cliente sem limite de crédito", mtWarning, mbYesNoCancel),
        "unexpected message box \"Advertência\" (mtWarning): \"Cliente sem limite de crédito\"");
    EXPECT_EQ(answer, mrCancel);  // as Esc would answer

    QString value = "x";
    // The inner check counts as well: if InputQuery returned true, there would be two failures
    // instead of one and the macro would not pass.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(InputQuery("Nota", "Número", value)), "unexpected input box");
    TOpenDialog open;
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(open.Execute()), "unexpected open-file dialog");
}

TEST_F(DialogsTest, ADialogOtherThanTheNextScriptedOneFails)
{
    dialogs.expectMessage("Confirma a gravação", mrYes);
    // The box shown is not the next one in the script, so it is reported and the scripted answer
    // is not spent on it.
    EXPECT_NONFATAL_FAILURE(MessageDlg("Registro excluído", mtInformation, {mbOK}),
                            "expected the message box containing \"Confirma a gravação\", but the "
                            "program showed the message box");
    // The answer is still there for the box it was meant for.
    EXPECT_EQ(dialogs.pending(), 1);
    EXPECT_EQ(MessageDlg("Confirma a gravação?", mtConfirmation, mbYesNo), mrYes);

    QString value;
    dialogs.expectMessage("Confirma");
    // A scripted message box is not given to an input box either: the kind of dialog has to match,
    // not just the text.
    EXPECT_NONFATAL_FAILURE(InputQuery("c", "x", value), "expected the message box");
    // The answer for "Confirma" was never used. verify() reports it here, where the failure is
    // expected, and empties the script.
    EXPECT_NONFATAL_FAILURE(dialogs.verify(), "never showed");
}

TEST_F(DialogsTest, UnusedAnswersFailAtTheEnd)
{
    dialogs.expectMessage("nunca mostrada");
    EXPECT_NONFATAL_FAILURE(dialogs.verify(), "never showed the message box containing \"nunca mostrada\"");
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(DialogsTest, AnAnswerThatIsNoButtonOfTheBoxFails)
{
    // A yes/no box has no Cancel button. The script's mistake is reported, and the box then gives
    // mrNo, what Esc would answer, instead of a result the program could never get from it.
    dialogs.expectMessage("Deseja gravar", mrCancel);
    TModalResult answer = mrNone;
    EXPECT_NONFATAL_FAILURE(answer = MessageDlg("Deseja gravar?", mtConfirmation, mbYesNo),
                            "the scripted answer mrCancel is not one of its buttons (mrYes/mrNo)");
    EXPECT_EQ(answer, mrNo);
}

TEST_F(DialogsTest, ChecksOfTheShownBoxFailOnMismatch)
{
    // The text matches, so the answer is used, and the wrong type is reported on its own. The
    // second box does the same with the caption, which is Erro for an mtError box and not Aviso.
    dialogs.expectMessage("Erro ao gravar").withType(mtWarning);
    EXPECT_NONFATAL_FAILURE(MessageDlg("Erro ao gravar", mtError, {mbOK}), "expected type mtWarning");
    dialogs.expectMessage("Erro ao gravar").withCaption("Aviso");
    EXPECT_NONFATAL_FAILURE(MessageDlg("Erro ao gravar", mtError, {mbOK}), "expected caption \"Aviso\"");
}

}  // namespace
