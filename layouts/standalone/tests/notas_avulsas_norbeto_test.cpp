// Norbeto's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map, the items over two sheets with the carried amount, and the additional observations
// by their length and behind an item managed by lot.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kNorbeto = "ex_impressao_nota_avulsa_norbeto";

class Norbeto : public NotasAvulsas {};

// The invoice takes the company's next number (never printed), its titles renumbered, the last
// number moved; a printed invoice keeps its own and writes nothing.
TEST_F(Norbeto, DemoInvoiceUnderTheNextNumber)
{
    Imprime(kNorbeto, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("norbeto.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");

    Local("UPDATE erp_mat.nota_saida SET nota_saida = 777 WHERE sequencial_nota_saida = 9851");
    Local("UPDATE erp_fin.titulo_receber SET numero_titulo = '98510-' || substr(numero_titulo, 6) WHERE sequencial_nota_saida = 9851");
    Imprime(kNorbeto, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("norbeto.txt")));
    EXPECT_EQ(Gravado(), "I 777 98510-1,98510-2,98510-3 4521");
}

// Two ISS rows: the boxes of line 43 hold the first row's base (column 6) and amount (column 21),
// the other rows of the page unchanged.
TEST_F(Norbeto, IssBoxesOfTheFirstIssRow)
{
    Local("INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, base_calculo, aliquota, imposto_debitado) "
          "VALUES (9851, 11, 1, 1234.50, 5, 61.73), (9851, 11, 1, 200.00, 2, 4.00)");
    Imprime(kNorbeto, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList esperado = Esperado(QStringLiteral("norbeto.txt"));
    esperado.replaceInStrings(QStringLiteral("43|6||0,00"), QStringLiteral("43|6||1.234,50"));
    esperado.replaceInStrings(QStringLiteral("43|21||0,00"), QStringLiteral("43|21||61,73"));
    EXPECT_EQ(Celulas(Paginas()[0]), esperado);
}

// One of MaisItens' items (1 UN at 1,00) on `linha`.
QStringList Item(int linha, int i)
{
    QStringList r{QStringLiteral("%1|14||ITEM %2").arg(linha).arg(i)};
    for (const char *c : {"57||    001", "69||  1,0000", "81||      1,00"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

// The demo's two items (four lines with their further pieces) and sixteen one-line items: the
// fifteenth fills the first sheet on line 36, "A TRANSPORTAR" with the fifteen rows' amount on 37
// and asterisks over the boxes; the second repeats the whole header, brings the amount in on 18
// and holds the last item on 19, then the invoice's blocks.
TEST_F(Norbeto, TwentyLinesOverTwoSheets)
{
    MaisItens(16);
    Imprime(kNorbeto, {9851});
    ASSERT_EQ(Paginas().size(), 2u);
    QStringList primeira = Trecho(QStringLiteral("norbeto.txt"), 1, 21);
    for (int i = 1; i <= 15; ++i)
        primeira += Item(21 + i, i);
    primeira << "37|28||A TRANSPORTAR....    3.140,00"
             << "43|2||**********" << "43|19||**********" << "43|72||*******************"
             << "46|2||****************************************" << "46|56||*" << "46|59||**********"
             << "46|76||************"
             << "48|2||****************************************" << "48|50||*********************" << "48|73||**"
             << "48|76||*************"
             << "50|2||*******" << "50|12||*******" << "50|70||**********" << "50|85||**********";
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

    QStringList segunda = Trecho(QStringLiteral("norbeto.txt"), 1, 15) + Item(19, 16) + Trecho(QStringLiteral("norbeto.txt"), 38, 53);
    segunda << "18|28||DE TRANSPORTE ..... 3.140,00";
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));
}

// Additional observations of 41 characters in the normal pitch, of 42 in comp12 on one line, of
// 43 on two; none when an item with a product observation is managed by lot and validity (the
// observation on the line below the item's last piece); a lot item without observation does not
// hold them back.
TEST_F(Norbeto, AdditionalObservationsByLengthAndLot)
{
    const QString a41(41, QLatin1Char('A')), a42(42, QLatin1Char('A'));
    struct Caso {
        const char *nome;
        QString adicionais;   // empty: the demo's
        const char *observacao;  // the second product's observation (nullptr: none)
        QStringList celulas;  // besides the demo page without its lines 52 and 53
    };
    const QStringList demo = Trecho(QStringLiteral("norbeto.txt"), 52, 53);
    const Caso casos[] = {
        {"41", a41, nullptr, {QStringLiteral("52|2||") + a41}},
        {"42", a42, nullptr, {QStringLiteral("52|2|comp12|") + a42}},
        {"43", a42 + QLatin1Char('B'), nullptr, {QStringLiteral("52|2|comp12|") + a42, QStringLiteral("53|2|comp12|B")}},
        {"lote com observacao", {}, "LOTE 12", {QStringLiteral("22|5|comp17|LOTE 12")}},
        {"lote sem observacao", {}, nullptr, demo},
    };
    Local("INSERT INTO erp_mat.material (codigo_material, descricao, utiliza_lote_validade) VALUES (9852, 'FIGADO', 'S') "
          "ON CONFLICT (codigo_material) DO UPDATE SET utiliza_lote_validade = 'S'");
    Local("UPDATE erp_ven.produto SET codigo_material = 9852 WHERE codigo_produto = '9852'");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        if (!c.adicionais.isEmpty())
            Local(QStringLiteral("UPDATE erp_mat.nota_saida SET observacoes_adicionais = '%1' WHERE sequencial_nota_saida = 9851").arg(c.adicionais));
        if (c.observacao)
            Local(QStringLiteral("UPDATE erp_ven.produto SET observacao = '%1' WHERE codigo_produto = '9852'").arg(QLatin1String(c.observacao)));
        Imprime(kNorbeto, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        QStringList esperado = Trecho(QStringLiteral("norbeto.txt"), 1, 50) + c.celulas;
        EXPECT_EQ(Celulas(Paginas()[0]), Ordena(esperado));
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

}  // namespace
