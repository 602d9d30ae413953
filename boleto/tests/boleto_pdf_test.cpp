// The printed boleto scans: every bank's boleto is written to PDF, rasterised with pdftoppm and
// its bar code read back with zbarimg; the typeable line printed on the page (pdftotext) must
// convert back to the same 44 digits.
#include "BoletoPdf.h"
#include "LeitorCodigoBarras.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace erp::boleto;

namespace {

using leitura::Executa;

TBoletoImpressao boleto(const char *banco, const char *nossoNumero, const char *carteira = "")
{
    TBoletoImpressao b;
    TDadosCobranca &d = b.Cobranca;
    d.Banco = QString::fromLatin1(banco);
    d.Agencia = "1234";
    d.Conta = "12345";
    d.DigitoConta = "6";
    d.CodigoCedente = "123456";
    d.NossoNumero = QString::fromLatin1(nossoNumero);
    d.Vencimento = QDate(2026, 3, 10);
    d.ValorCentavos = 98765432;
    if (d.Banco == "1")
        d.Convenio = "1234567";
    if (d.Banco == "756")
        d.CodigoCedente = "12345";
    d.Carteira = QString::fromLatin1(carteira);
    d.Operacao = QStringLiteral("1234567");  // the operation code of 224, 604, 707, the agreement of 246, 643
    b.Calculado = CalculaBoleto(d);
    b.NomeBanco = QStringLiteral("Banco %1").arg(banco);
    b.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    b.Cedente = QStringLiteral("Frigorífico Exemplo Ltda");
    b.CedenteDocumento = QStringLiteral("12.345.678/0001-95");
    b.DataDocumento = b.DataProcessamento = QDate(2026, 2, 10);
    b.NumeroDocumento = QStringLiteral("000123/1");
    b.Sacado = QStringLiteral("Açougue São João");
    b.SacadoDocumento = QStringLiteral("98.765.432/0001-10");
    b.SacadoEndereco = {QStringLiteral("Rua das Flores, 100 - Centro"), QStringLiteral("01001-000 São Paulo - SP")};
    b.Instrucoes = {QStringLiteral("Após o vencimento cobrar multa de 2,00%"),
                    QStringLiteral("Sujeito a protesto após 05 dias do vencimento")};
    return b;
}

}  // namespace

TEST(BoletoPdf, CodigoDeBarrasDeCadaBancoLidoDoPdf)
{
    QList<TBoletoImpressao> boletos;
    // Each bank with a wallet of its own where its free field carries one.
    struct { const char *banco, *carteira; } bancos[] = {{"1", "18"}, {"021", ""}, {"033", "101"}, {"104", ""},
                                                          {"107", "09"}, {"741", "19"}, {"237", "09"}, {"341", "109"},
                                                          {"399", ""}, {"422", ""}, {"756", "1"}};
    int n = 1;
    for (const auto &b : bancos)
        boletos << boleto(b.banco, QByteArray::number(n++ * 7919).constData(), b.carteira);
    // Wallets given as remittance codes: the "Carteira" box shows the wallet the bar code carries
    // (Santander's "5" is its wallet 101; the banks with agency, wallet and operation code).
    struct { const char *banco, *carteira, *impressa; } operacao[] = {
        {"033", "5", "101"}, {"224", "D", "110"}, {"604", "6", "121"}, {"707", "112", "112"}, {"707", "6", "121"},
        {"246", "110", "110"}, {"643", "121", "121"}};
    for (const auto &o : operacao)
        boletos << boleto(o.banco, QByteArray::number(n++ * 7919).constData(), o.carteira);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("boletos.pdf");
    GeraPdfBoletos(boletos, pdf);
    if (qEnvironmentVariableIsSet("ERP_BOLETO_PDF_COPIA"))  // to look at the layout by eye
        QFile::copy(pdf, qEnvironmentVariable("ERP_BOLETO_PDF_COPIA"));
    const QStringList lidos = leitura::LeCodigosDeBarras(pdf);
    ASSERT_EQ(lidos.size(), boletos.size());
    for (qsizetype i = 0; i < boletos.size(); ++i) {
        const TBoletoImpressao &b = boletos.at(i);
        SCOPED_TRACE(b.Cobranca.Banco.toStdString());
        EXPECT_EQ(lidos.at(i), b.Calculado.CodigoBarras);
        const QString texto = Executa("pdftotext", {"-f", QString::number(i + 1), "-l", QString::number(i + 1), pdf, "-"});
        static const QRegularExpression re(QStringLiteral("\\d{5}\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{6} \\d \\d{14}"));
        const QRegularExpressionMatch m = re.match(texto.simplified());  // pdftotext may break the line at its gaps
        ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
        EXPECT_EQ(LinhaDigitavelParaCodigo(m.captured(0)), b.Calculado.CodigoBarras);
        EXPECT_TRUE(texto.contains(QStringLiteral("Ficha de Compensação")));
        EXPECT_TRUE(texto.contains(b.Calculado.BancoImpresso + QLatin1Char('-') + b.Calculado.DigitoBanco));
        EXPECT_TRUE(texto.contains(QStringLiteral("987.654,32")));
        if (!b.Calculado.Carteira.isEmpty()) {
            EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(b.Calculado.Carteira))))
                << texto.toStdString();
        }
    }
    for (const auto &o : operacao) {
        bool achou = false;
        for (const TBoletoImpressao &b : boletos)
            achou = achou || (b.Cobranca.Banco == QLatin1String(o.banco) && b.Cobranca.Carteira == QLatin1String(o.carteira) &&
                              b.Calculado.Carteira == QLatin1String(o.impressa));
        EXPECT_TRUE(achou) << o.banco << " " << o.carteira;
    }
}

TEST(BoletoPdf, ArquivoQueNaoPodeSerGravadoERecusado)
{
    EXPECT_THROW(GeraPdfBoletos({boleto("237", "1")}, "/nonexistent-dir/x/boleto.pdf"), EBoleto);
}
