// The numeric edit box as the user types into it: the key filter (separator, sign, decimals),
// the value read from the text, the formatted value without the focus, and the range on exit.
#include "Dialogs.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "U_NumEdit.h"
#include "UiTesting.h"

#include <QBoxLayout>

using namespace erp::test;

namespace {

// Counts the refusals instead of beeping.
class TNumEditContado : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    int bipes = 0;

protected:
    void Bipe() override { ++bipes; }
};

class TF_Valores : public TForm {
public:
    explicit TF_Valores(QObject *owner) : TForm(owner)
    {
        SetName("F_Valores");
        auto *l = new QVBoxLayout(this);
        l->addWidget(Valor = new TNumEditContado(this, "Valor"));
        l->addWidget(Edit1 = new TEdit(this, "Edit1"));
    }
    TNumEditContado *Valor;
    TEdit *Edit1;
};

class NumEditTest : public UiTest {
protected:
    void SetUp() override { f = showForm<TF_Valores>(); }
    // Focuses the box with `texto` in it and the caret at `cursor` (-1: all selected).
    void Prepara(const QString &texto, int cursor)
    {
        f->Valor->setText(texto);
        ASSERT_TRUE(focus("Valor"));
        f->Valor->setText(texto);
        if (cursor >= 0)
            f->Valor->setCursorPosition(cursor);
        else
            f->Valor->selectAll();
    }
    TF_Valores *f = nullptr;
};

}  // namespace

TEST_F(NumEditTest, TheKeyFilter)
{
    struct Caso {
        const char *nome;
        QString texto;
        int cursor;  // -1: all selected
        int decimais;
        QString teclas;
        QString resultado;
        int bipes;
    } casos[] = {
        {"a point is the decimal comma", "12", 2, 2, ".5", "12,5", 0},
        {"minus makes a positive value negative", "12,50", 2, 2, "-", "-12,50", 0},
        {"minus again makes it positive", "-12,50", 3, 2, "-", "12,50", 0},
        {"minus leaves zero alone", "0,00", 1, 2, "-", "0,00", 0},
        {"minus over the whole text is typed", "12,50", -1, 2, "-", "-", 0},
        {"a digit after full decimals at the end beeps", "12,34", 5, 2, "5", "12,34", 1},
        {"a digit inside full decimals pushes the last out", "12,34", 4, 2, "5", "12,35", 0},
        {"no decimals: the separator is refused", "12", 2, 0, ",", "12", 1},
        {"a second separator moves the caret after the first", "12,3", 1, 2, ",7", "12,73", 0},
        {"a separator far from the end cuts the text", "12345", 1, 2, ",", "1,23", 0},
        {"nothing in front of the sign", "-5", 0, 2, "1", "-5", 1},
        {"letters are refused", "5", 1, 2, "a", "5", 1},
        {"backspace at the end of full decimals erases", "1,25", 4, 2, "\b", "1,2", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        f->Valor->SetDecimals(c.decimais);
        f->Valor->bipes = 0;
        Prepara(c.texto, c.cursor);
        for (QChar ch : c.teclas) {
            if (ch == QLatin1Char('\b'))
                key(Qt::Key_Backspace);
            else
                typeText(QString(ch));
        }
        EXPECT_EQ(f->Valor->Text(), c.resultado);
        EXPECT_EQ(f->Valor->bipes, c.bipes);
        ASSERT_TRUE(focus("Edit1"));
    }
}

// Ctrl+A selects the whole number (it types nothing and does not beep), so what is typed next
// replaces it.
TEST_F(NumEditTest, CtrlASelectsTheWholeNumber)
{
    f->Valor->SetDecimals(0);
    f->Valor->bipes = 0;
    Prepara(QStringLiteral("8001"), 2);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->Valor->selectedText(), QStringLiteral("8001"));
    EXPECT_EQ(f->Valor->bipes, 0);
    typeText(QStringLiteral("9"));
    EXPECT_EQ(f->Valor->Text(), QStringLiteral("9"));
}

TEST_F(NumEditTest, TheSignToggleKeepsTheCaretByTheDigits)
{
    Prepara("12,50", 2);
    typeText("-");
    EXPECT_EQ(f->Valor->cursorPosition(), 3);
    typeText("-");
    EXPECT_EQ(f->Valor->cursorPosition(), 2);
    typeText("7");
    EXPECT_EQ(f->Valor->Text(), "127,50");
}

TEST_F(NumEditTest, TheValueIsReadFromTheText)
{
    struct Caso {
        const char *texto;
        double valor;
    } casos[] = {
        {"1,2,3", 1.23}, {"-12,5", -12.5}, {"abc", 0}, {"", 0}, {"1.234,56", 1234.56},
        {"-0", 0}, {"7,", 7}, {"R$ 10", 10},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        f->Valor->setText(QString::fromUtf8(c.texto));
        EXPECT_DOUBLE_EQ(f->Valor->Value(), c.valor);
    }
    f->Valor->setText("Valor");
    EXPECT_EQ(f->Valor->Value(), 0) << "the component's name reads as 0";
}

TEST_F(NumEditTest, WithoutTheFocusTheValueShowsFormattedAndWithItEditable)
{
    f->Valor->SetValue(1234.5);
    EXPECT_EQ(f->Valor->Text(), "1234,50");
    EXPECT_EQ(f->Valor->DisplayText(), "1.234,50");
    f->Valor->SetShowSeparator(false);
    EXPECT_EQ(f->Valor->DisplayText(), "1234,50");
    f->Valor->SetDecimals(3);
    EXPECT_EQ(f->Valor->Text(), "1234,500");

    ASSERT_TRUE(focus("Edit1"));
    f->Valor->setText("-1234,5");
    ASSERT_TRUE(focus("Valor"));
    EXPECT_EQ(f->Valor->Text(), "-1234,500") << "entering rewrites the value";
    EXPECT_EQ(f->Valor->selectedText(), "-1234,500") << "and selects it all";
    f->Valor->SetAlignment(taCenter);
    EXPECT_TRUE(f->Valor->alignment() & Qt::AlignHCenter);
}

TEST_F(NumEditTest, LeavingOutOfTheRangeIsRefused)
{
    f->Valor->SetMinValue(0);
    f->Valor->SetMaxValue(100);
    Prepara("", -1);
    typeText("-");
    typeText("1");
    EXPECT_FALSE(focus("Edit1"));
    EXPECT_EQ(focusedName(), "Valor") << "-1 is below the range";
    EXPECT_EQ(f->Valor->bipes, 1);
    EXPECT_EQ(f->Valor->selectedText(), f->Valor->Text());

    int chamadas = 0;
    f->Valor->OnOutOfRange = [&](TObject *) {
        ++chamadas;
        MessageDlg("Valor fora da faixa", mtWarning, {mbOK});
    };
    dialogs.expectMessage("Valor fora da faixa");
    typeText("101");
    EXPECT_FALSE(focus("Edit1"));
    EXPECT_EQ(chamadas, 1);

    typeText("100");
    EXPECT_TRUE(focus("Edit1")) << "the upper limit itself is allowed";

    f->Valor->SetMinValue(0);
    f->Valor->SetMaxValue(0);
    Prepara("-99999", -1);
    EXPECT_TRUE(focus("Edit1")) << "without limits any value leaves";
}
