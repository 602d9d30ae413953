// Banco Safra (400 positions) without the database: the golden file, the forms by modality and
// the values of a boleto.
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "SafraGolden.h"
#include "cnab/Registro.h"
#include "remessa/LayoutSafra.h"
#include "remessa/SafraRemessa.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

namespace {

QList<QString> escreve(const QList<QVariantMap> &itens)
{
    QList<QString> linhas;
    LinhaMapa p(safra_golden::pagamento()), q(safra_golden::parametro());
    EscritorSafra e(p, q, safra_golden::relogio(), [&](const QString &l) { linhas << l; });
    for (const QVariantMap &item : itens)
        e.item(LinhaMapa(item));
    e.fecha();
    return linhas;
}

QString campo(const QString &linha, int inicio, int fim) { return linha.mid(inicio - 1, fim - inicio + 1); }

TEST(SafraRemessa, WritesTheHandWrittenFile)
{
    const QList<QString> linhas = escreve(safra_golden::itens());
    const QList<QString> esperado = safra_golden::arquivoEsperado();
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        EXPECT_EQ(linhas[i], esperado[i]);
        for (int p = 0; p < 400; p += 50)
            EXPECT_EQ(linhas[i].mid(p, 50), esperado[i].mid(p, 50)) << "positions " << p + 1 << "-" << p + 50;
    }
}

TEST(SafraRemessa, HandWrittenRecordsAgreeWithTheLayoutTables)
{
    const QList<QString> a = safra_golden::arquivoEsperado();
    const cnab::Layout *layouts[] = {&safra::kHeader, &safra::kConta, &safra::kCheque, &safra::kBoleto, &safra::kTrailer};
    for (int i = 0; i < a.size(); ++i) {
        for (const cnab::Field &f : layouts[i]->fields) {
            const QString valor = a[i].mid(f.start - 1, f.width());
            SCOPED_TRACE(std::string(layouts[i]->name) + " " + std::string(f.id) + " = \"" + valor.toStdString() + "\"");
            if (!f.constant.empty()) {
                EXPECT_EQ(valor, QString::fromLatin1(f.constant.data(), f.constant.size()));
            }
            if (cnab::isNumeric(f.picture)) {
                for (QChar c : valor)
                    EXPECT_TRUE(c.isDigit());
            }
        }
        EXPECT_EQ(campo(a[i], 395, 400).toInt(), i + 1);
    }
}

TEST(SafraRemessa, FormsAndValues)
{
    EXPECT_EQ(FormaPagamentoSafra("CC"), FormaSafra::Conta);
    EXPECT_EQ(FormaPagamentoSafra("DOC"), FormaSafra::Conta);
    EXPECT_EQ(FormaPagamentoSafra("TED"), FormaSafra::Conta);
    EXPECT_EQ(FormaPagamentoSafra("CHQ"), FormaSafra::Cheque);
    EXPECT_EQ(FormaPagamentoSafra("COB"), FormaSafra::Boleto);
    EXPECT_EQ(FormaPagamentoSafra("CAB"), FormaSafra::Boleto);

    // Without the rebate the discount is the deduction (no daily discount).
    QVariantMap b = safra_golden::boleto();
    b["abatimento"] = "0";
    QString r = escreve({b})[1];
    EXPECT_EQ(campo(r, 251, 263), "0000000000500");
    EXPECT_EQ(campo(r, 127, 139), "0000000086540");  // 880.40 - 20.00 + 5.00
    // A COB without document value: no deductions or charges, face value = payment.
    b["valor_documento"] = "0";
    r = escreve({b})[1];
    EXPECT_EQ(campo(r, 251, 263), "0000000000000");
    EXPECT_EQ(campo(r, 348, 360), "0000000000000");
    EXPECT_EQ(campo(r, 127, 139), "0000000088040");
    // A transfer in the form of its modality, with no charges or deductions.
    QVariantMap t = safra_golden::boleto();
    t["tipo"] = "T";
    r = escreve({t})[1];
    EXPECT_EQ(campo(r, 38, 38), "T");
    EXPECT_EQ(campo(r, 251, 263), "0000000000000");
    EXPECT_EQ(campo(r, 127, 139), "0000000088040");
}

}  // namespace
