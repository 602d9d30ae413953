// The invoice-number confirmation before printing on numbered forms: only the expected number
// (compared as a number) closes the dialog with OK.
#include "Buttons.h"
#include "Dialogs.h"
#include "StdCtrls.h"
#include "U_eDocValidaNumeroNota.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

TEST_F(UiDataBaseTest, InvoiceNumberConfirmationAcceptsOnlyTheExpectedNumber)
{
    struct Caso {
        const char *digitado;
        const char *mensagem;  // the error shown, or nullptr when OK closes the dialog
    };
    const Caso casos[] = {
        {"", "É necessário informar o número da Nota!"},
        {"1524", "O Número de Documento informado (1524) não corresponde com a Sequencia correta de Numeração das Notas "
                 "(1523). Por favor, verifique!"},
        {"abc", "não é um número válido"},
        {"1523", nullptr},
        {"001523", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        auto *f = CreateForm<TF_eDocValidaNumeroNota>(Application);
        f->v_numero_nota = 1523;
        TModalResult resultado = mrNone;
        dialogs.expectModal<TF_eDocValidaNumeroNota>([&](TF_eDocValidaNumeroNota &d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("Formulário de Confirmação"));
            d.Edit1->setText(QString::fromUtf8(c.digitado));
            if (c.mensagem)
                dialogs.expectMessage(QString::fromUtf8(c.mensagem));
            click(QStringLiteral("SpeedButton2"), &d);
            if (c.mensagem) {
                EXPECT_EQ(d.ModalResult(), mrNone) << "the dialog stays open";
                click(QStringLiteral("SpeedButton1"), &d);
            }
        });
        resultado = TModalResult(f->ShowModal());
        EXPECT_EQ(resultado, c.mensagem ? mrCancel : mrOk);
        f->Free();
    }
}
