// Bestrano's stand-alone invoice form, written as bytes to the printer port: the demo invoice's
// bytes against the file written from the form's map, an invoice over three forms of 36 lines
// with the carried subtotal, the discount and instalment rows, text from the database that
// cannot carry printer commands, and a list of more than one invoice refused.
#include "NotasAvulsasTeste.h"

#include <QTemporaryDir>

namespace {

constexpr const char *kBestrano = "ex_impressao_nota_avulsa_bestrano";

class Bestrano : public NotasAvulsas {
protected:
    void SetUp() override
    {
        NotasAvulsas::SetUp();
        ASSERT_TRUE(pasta.isValid());
        erp::print::definePort(QStringLiteral("PRN"), pasta.filePath(QStringLiteral("prn")));
        Local("UPDATE erp_fin.cliente SET endereco = 'AV BRASIL', numero = '1500', bairro = 'CENTRO', cep = '88500-000', "
              "inscricao_estadual = '254123457' WHERE codigo_cliente = 9851");
    }
    void TearDown() override
    {
        erp::print::definePort(QStringLiteral("PRN"), {});
        NotasAvulsas::TearDown();
    }
    // Lists `notas` and calls the export (no print set-up: the form does not use the printer).
    void Escreve(std::initializer_list<qint64> notas)
    {
        QFile::remove(pasta.filePath(QStringLiteral("prn")));
        LimpaClausulaIn(0);
        for (qint64 n : notas)
            InsereClausulaIn(0, QVariant(double(n)));
        QObject *dono = nullptr;
        TRDprint *p = &impressora;
        erp::shell::ChamaExportacao(QString::fromLatin1(kBestrano), dono, p);
    }
    // The lines the port received, each ended by "|", ESC and DC2 as {ESC} and {DC2}; every line
    // must end with CR LF.
    QStringList Linhas()
    {
        QFile f(pasta.filePath(QStringLiteral("prn")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList r;
        for (const QByteArray &l : bytes.chopped(1).split('\n')) {
            EXPECT_TRUE(l.endsWith('\r'));
            r << QString::fromLatin1(l.chopped(1)).replace(QChar(0x1b), QStringLiteral("{ESC}")).replace(QChar(0x12), QStringLiteral("{DC2}")) +
                     QLatin1Char('|');
        }
        return r;
    }
    QTemporaryDir pasta;
};

QString Brancos(int n) { return QString(n, QLatin1Char(' ')); }

TEST_F(Bestrano, DemoInvoiceWrittenToThePortAndMarkedPrinted)
{
    Escreve({9851});
    EXPECT_EQ(Linhas(), Esperado(QStringLiteral("bestrano.txt")));
    EXPECT_TRUE(NadaImpresso());  // nothing went through the text printer
    // Its own number; the titles and the company's sequence untouched.
    EXPECT_EQ(Gravado(), "I 4521 98510-1,98510-2,98510-3 4520");
}

// 27 rows (the demo's 2 items, 22 one-line items, 3 instalments): twelve a form. The first ends
// with the items' subtotal on its 29th line, 7 blank lines; the second repeats the header with the
// postal code 9 columns further right, opens with the carried amount and carries only what it
// printed; the third has the last item, the instalments, the observation and the total on the
// lines of a one-form invoice. Every form 36 lines.
TEST_F(Bestrano, InvoiceOverThreeFormsOfThirtySixLines)
{
    MaisItens(22);
    Escreve({9851});
    const QStringList linhas = Linhas();
    ASSERT_EQ(linhas.size(), 3 * 36);
    const QStringList demo = Esperado(QStringLiteral("bestrano.txt"));
    QStringList cabecalho = demo.mid(0, 16);
    cabecalho[10] = Brancos(8) + QStringLiteral("FRIGOBOM COMERCIO DE CARNES LTDA") + Brancos(12 + 13) + QStringLiteral("88500-000|");
    auto item = [](int i) {
        return Brancos(1) + QStringLiteral("       1 ") + QStringLiteral("ITEM %1").arg(i).leftJustified(38) + QStringLiteral("    1,0000") +
               Brancos(2) + QStringLiteral("      1,00|");
    };
    auto transportar = [](const char *v) { return QStringLiteral("{ESC}{DC2}") + Brancos(5) + QStringLiteral("A TRANSPORTAR") + Brancos(40) + QLatin1String(v) + '|'; };
    auto transporte = [](const char *v) { return Brancos(7) + QStringLiteral("DE TRANSPORTE") + Brancos(40) + QLatin1String(v) + '|'; };
    const QStringList vazias7(7, QStringLiteral("|"));

    QStringList primeira = demo.mid(0, 18);
    for (int i = 1; i <= 10; ++i)
        primeira << item(i);
    primeira << transportar("    3.135,00") << vazias7;
    EXPECT_EQ(linhas.mid(0, 36), primeira);

    QStringList segunda = cabecalho;
    segunda << transporte("    3.135,00");
    for (int i = 11; i <= 21; ++i)
        segunda << item(i);
    segunda << transportar("       11,00") << vazias7;
    EXPECT_EQ(linhas.mid(36, 36), segunda);

    QStringList terceira = cabecalho;
    terceira << transporte("       11,00") << item(22) << demo.mid(18, 4) << QStringList(8, QStringLiteral("|")) << demo.mid(30);
    EXPECT_EQ(linhas.mid(72), terceira);
    EXPECT_EQ(Gravado(), "I 4521 98510-1,98510-2,98510-3 4520");
}

// A special discount with its percentage, a title without due date ("C/APRES"), two titles of
// the same due date and value as one row, no observation (the total alone on the third line), and
// a description carrying an escape: a blank in its place.
TEST_F(Bestrano, DiscountAndInstalmentRows)
{
    Local("INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor, percentual) "
          "VALUES (985101, 9851, 'ES', 156.25, 5)");
    Local("UPDATE erp_fin.titulo_receber SET data_vencimento = NULL WHERE sequencial_titulo_receber = 985103");
    Local("UPDATE erp_fin.titulo_receber SET valor = 1041.67, data_vencimento = DATE '2027-01-17' WHERE sequencial_titulo_receber = 985102");
    Local("UPDATE erp_mat.nota_saida SET observacoes_corpo = NULL WHERE sequencial_nota_saida = 9851");
    Local("UPDATE erp_mat.item_nota_servico SET descricao = E'PICANHA\\x1b@BOVINA' WHERE sequencial_item_nota_servico = 985101");
    Escreve({9851});
    const QStringList linhas = Linhas();
    ASSERT_EQ(linhas.size(), 36);
    EXPECT_EQ(linhas.mid(16, 6), QStringList({
                                     Brancos(1) + QStringLiteral("     100 PICANHA @BOVINA") + Brancos(23) + QStringLiteral("   18,7500    1.875,00|"),
                                     linhas[17],
                                     Brancos(2) + QStringLiteral("(#) DESCONTO ESPECIAL (  5,00% )").leftJustified(40) + Brancos(16) +
                                         QStringLiteral("      156,25|"),
                                     Brancos(12) + QStringLiteral("VENCIMENTO(s):|"),
                                     Brancos(13) + QStringLiteral("17/01/2027  -      1.041,67|"),
                                     Brancos(13) + QStringLiteral("C/APRES  -      1.041,66|"),
                                 }));
    EXPECT_EQ(linhas.mid(30, 3), QStringList({"|", "|", Brancos(58) + QStringLiteral("    3.125,00|")}));
}

// The form takes one invoice at a time: a list of two is refused, nothing sent or written.
TEST_F(Bestrano, ListOfTwoInvoicesRefused)
{
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, codigo_cliente, "
          "sequencial_categoria_pedido, valor_total) VALUES (985199, 'M', 98, 4599, 9851, 9851, 10)");
    dialogs.expectMessage(QString::fromUtf8("Este formulário imprime uma nota por vez: selecione apenas uma nota.")).withType(mtInformation);
    EXPECT_THROW(Escreve({9851, 985199}), EAbort);
    EXPECT_TRUE(Linhas().isEmpty());
    EXPECT_EQ(Gravado(), "- 4521 98510-1,98510-2,98510-3 4520");
}

// A port that cannot be written: the error reaches the caller and the invoice stays unprinted.
// With the forms controlled (controla_formulario 1) the invoice keeps its number and series.
TEST_F(Bestrano, PortFailureMarksNothingAndControlledFormsKeepTheNumber)
{
    erp::print::definePort(QStringLiteral("PRN"), pasta.filePath(QStringLiteral("falta/prn")));
    EXPECT_THROW(Escreve({9851}), EImpressao);
    EXPECT_EQ(Gravado(), "- 4521 98510-1,98510-2,98510-3 4520");

    erp::print::definePort(QStringLiteral("PRN"), pasta.filePath(QStringLiteral("prn")));
    Local("UPDATE erp.config_erp SET controla_formulario = 1");
    Escreve({9851});
    ASSERT_EQ(Linhas().size(), 36);
    EXPECT_EQ(Linhas()[3], QStringLiteral("{ESC}{DC2}") + Brancos(69) + QStringLiteral("    4521|"));
    EXPECT_EQ(Gravado(), "I 4521 98510-1,98510-2,98510-3 4520");
    EXPECT_EQ(Local("SELECT serie FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 9851").toString(), "1");
}

}  // namespace
