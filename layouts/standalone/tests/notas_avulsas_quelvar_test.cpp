// Quelvar's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map under the company's next number, the columns with IPI and the freight's ICMS text
// the company's parameters choose, and an invoice over three sheets.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kQuelvar = "ex_impressao_nota_avulsa_quelvar";

class NotasAvulsasQuelvar : public NotasAvulsas {
protected:
    void SetUp() override
    {
        NotasAvulsas::SetUp();
        Local("INSERT INTO erp_ven.parametros (codigo_empresa, imprime_tipo_nota, imprime_ipi_nota) VALUES (98, 1, 0)"
              " ON CONFLICT (codigo_empresa) DO UPDATE SET imprime_tipo_nota = 1, imprime_ipi_nota = 0");
        Local("UPDATE erp_mat.nota_saida SET nota_saida = 777 WHERE sequencial_nota_saida = 9851");
    }
};

TEST_F(NotasAvulsasQuelvar, QuelvarNumbersAndPrintsTheDemoInvoice)
{
    Imprime(kQuelvar, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("quelvar.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// The company's parameters: type 2 prints no exit mark; the columns with IPI move the item's
// figures left and the ICMS-ST and IPI boxes to 116; a freight base with its text switched on
// prints the freight's ICMS in place of the ICMS rows.
TEST_F(NotasAvulsasQuelvar, QuelvarCompanyParameters)
{
    Local("UPDATE erp_ven.parametros SET imprime_tipo_nota = 2, imprime_ipi_nota = 1, percentual_base = 20, imprime_frete_nota = 1 "
          "WHERE codigo_empresa = 98");
    Local("UPDATE erp_mat.nota_saida SET aliquota_frete = 12 WHERE sequencial_nota_saida = 9851");
    Imprime(kQuelvar, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    const QStringList celulas = Celulas(Paginas()[0]);
    const QStringList presentes{
        "28|70||     100,000", "28|86||000", "28|92||KG", "28|95||    100", "28|103||     18,75", "28|127||  1.875,00",
        "28|142||12,00", "28|148||0,00", "28|154||    0,00", "45|116||0,00", "47|116||0,00",
        "57|10||SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)",
        // 150,00; 20% of it 30,00; 12% of that 3,60, each padded to 12
        "58|10||VALOR DA PRESTACAO R$              150,00", "59|10||BASE DE CALCULO    R$               30,00",
        "60|10||ICMS A SER RETIDO  R$                3,60",
        "61|10||RESPONSAVEL PELO ICMS - IMBROSA EXPORT. DE ALIM. E LOGISTICA LTDA."};
    for (const QString &c : presentes)
        EXPECT_TRUE(celulas.contains(c)) << c.toStdString() << "\n" << celulas.join('\n').toStdString();
    for (const char *c : {"8|105||XX", "28|77||     100,000", "45|120||0,00", "58|10||   5101"})
        EXPECT_FALSE(celulas.contains(QLatin1String(c))) << c;
}

// The ICMS base and value boxes (line 45, columns 26 and 60): both "0,00" when the invoice has an
// ICMS-ST base and its company is not a soap maker (activity "SOAP"); otherwise the demo
// invoice's base 3.125,00 and its ICMS at 12%, 375,00.
TEST_F(NotasAvulsasQuelvar, QuelvarIcmsBoxesUnderSubstitution)
{
    const struct {
        const char *nome;
        bool substituicao;
        const char *ramo;
        const char *base, *icms;
    } casos[] = {
        {"no ICMS-ST base", false, "FRIG", "3.125,00", "375,00"},
        {"an ICMS-ST base", true, "FRIG", "0,00", "0,00"},
        {"an ICMS-ST base, no activity", true, nullptr, "0,00", "0,00"},
        {"an ICMS-ST base, a soap maker", true, "SOAP", "3.125,00", "375,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("DELETE FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = 9851 AND tipo_tributacao = 5");
        if (c.substituicao)
            Local("INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, base_calculo, aliquota, "
                  "imposto_debitado) VALUES (9851, 1, 5, 500, 18, 90)");
        Local(QStringLiteral("UPDATE erp_fis.empresa SET ramo_atividade = %1 WHERE codigo_empresa = 98")
                  .arg(c.ramo ? QStringLiteral("'%1'").arg(QLatin1String(c.ramo)) : QStringLiteral("NULL")));
        Imprime(kQuelvar, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        const QStringList celulas = Celulas(Paginas()[0]);
        EXPECT_TRUE(celulas.contains(QStringLiteral("45|26||") + QLatin1String(c.base))) << celulas.join('\n').toStdString();
        EXPECT_TRUE(celulas.contains(QStringLiteral("45|60||") + QLatin1String(c.icms))) << celulas.join('\n').toStdString();
    }
}

// 29 band lines (the demo's 3 and 26 one-line items): 14 on the first sheet (28 to 41), 13 on the
// second below the carried amount, the rest on the third.
TEST_F(NotasAvulsasQuelvar, QuelvarInvoiceOverThreeSheets)
{
    MaisItens(26);
    Imprime(kQuelvar, {9851});
    ASSERT_EQ(Paginas().size(), 3u);

    QStringList cabecalho;
    for (const QString &c : Esperado(QStringLiteral("quelvar.txt")))
        if (c.section(QLatin1Char('|'), 0, 0).toInt() <= 21)
            cabecalho << c;
    auto item = [](int linha, int i) {
        QStringList r{QStringLiteral("%1|15||ITEM %2").arg(linha).arg(i)};
        for (const char *c : {"77||       1,000", "97||UN", "105||    001", "121||      1,00", "147||      1,00", "159||0,00"})
            r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
        return r;
    };
    auto fecho = [](int linha, const char *subtotal) {
        QStringList r{QStringLiteral("%1|28||A TRANSPORTAR....    %2").arg(linha).arg(QLatin1String(subtotal))};
        for (const char *l : {"45", "47"})
            for (const char *c : {"26", "60", "90", "120", "148"})
                r << QStringLiteral("%1|%2||******").arg(QLatin1String(l), QLatin1String(c));
        r << "50|9||****************" << "50|94||**" << "50|103||********" << "50|138||********";
        r << "52|9||****************" << "52|79||****************" << "52|122||***" << "52|138||*********";
        r << "54|20||***" << "54|34||*****" << "54|130||*******" << "54|152||*******" << "68|107|expandido|004521";
        return r;
    };

    const QStringList primeira = Celulas(Paginas()[0]);
    for (const QString &c : cabecalho + item(41, 11) + fecho(42, "3.136,00"))
        EXPECT_TRUE(primeira.contains(c)) << c.toStdString() << "\n" << primeira.join('\n').toStdString();

    QStringList segunda = cabecalho;
    segunda << QStringLiteral("27|10||DE TRANSPORTE .....  3.136,00");
    for (int i = 12; i <= 24; ++i)
        segunda += item(28 + i - 12, i);
    segunda += fecho(41, "3.149,00");
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

    const QStringList terceira = Celulas(Paginas()[2]);
    for (const QString &c : cabecalho + item(28, 25) + item(29, 26) +
                                QStringList{"27|10||DE TRANSPORTE .....  3.149,00", "41|9||PEDIDO 7788 - ENTREGA NA CAMARA 2",
                                            "45|148||3.125,00", "68|107|expandido|004521"})
        EXPECT_TRUE(terceira.contains(c)) << c.toStdString() << "\n" << terceira.join('\n').toStdString();
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

}  // namespace
