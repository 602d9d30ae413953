// Banco Safra (400 positions) without the database: the golden file, the forms by modality and
// the values of a boleto.
#include <gtest/gtest.h>

#include <QMap>

#include "QtPrinters.h"
#include "SafraGolden.h"
#include "cnab/Registro.h"
#include "remessa/LayoutSafra.h"
#include "remessa/SafraRemessa.h"
#include "retorno/RetornoSafra.h"

using namespace bankfiles;
using namespace bankfiles::remessa;
using namespace bankfiles::retorno;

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
    EXPECT_EQ(ValidaItemSafra(LinhaMapa(safra_golden::conta())), QStringList());
    QVariantMap semModalidade = safra_golden::conta();
    semModalidade["modalidade_pagamento"] = " ";
    EXPECT_EQ(ValidaItemSafra(LinhaMapa(semModalidade)), QStringList{"Modalidade de pagamento inválida ou não preenchida!"});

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

// ---- Return ----

class LocalizadorMapa : public Localizador {
public:
    QMap<qint64, ItemLocalizado> itens{{801, {9801, 901}}, {802, {9802, 902}}, {803, {9803, 903}}};
    QList<qint64> transferencias{14};
    std::optional<ItemLocalizado> LocalizaItem(qint64 n) override
    {
        return itens.contains(n) ? std::optional(itens[n]) : std::nullopt;
    }
    bool LocalizaTransferencia(qint64 n) override { return transferencias.contains(n); }
};

void poe(QString &linha, int posicao, const QString &texto) { linha.replace(posicao - 1, texto.size(), texto); }

// Safra's answer to the golden remittance: a return header, every item paid ("L") on 10/03/2026
// with its value, the occurrence given (blank by default).
QList<QString> respostaDoBanco(const QStringList &ocorrencias = {})
{
    QList<QString> a = escreve(safra_golden::itens());
    poe(a[0], 2, "2");
    for (int i = 1; i + 1 < a.size(); ++i) {
        const QString remessa = a[i];
        poe(a[i], 166, "   ");
        poe(a[i], 169, QString(105, u' '));
        poe(a[i], 108, "L");
        poe(a[i], 109, (ocorrencias.value(i - 1) + "  ").left(2));
        poe(a[i], 147, remessa.mid(120, 6));  // the due date
        poe(a[i], 218, remessa.mid(366, 13));  // the value paid
        poe(a[i], 247, "341");
        poe(a[i], 250, "0004321");
        poe(a[i], 260, "0000123456");
        poe(a[i], 296, remessa.mid(263, 30));  // the payee's name
        poe(a[i], 385, "100326");
    }
    return a;
}

QByteArray junta(const QList<QString> &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += cnab::paraAnsi(l) + "\r\n";
    return b;
}

TEST(RetornoSafra, RoundTripGivesOneRowPerItem)
{
    LocalizadorMapa loc;
    ResultadoRetorno r;
    r.TipoRetorno = 0;
    r.LegendaRetorno = "Confirmação de Pagamentos";
    LeRetornoSafra("SAFRA.RET", junta(respostaDoBanco()), loc, r);
    ASSERT_EQ(r.linhas.size(), 3);
    const char *numeros[] = {"801", "802", "803"};
    const qint64 valores[] = {100010, 25005, 88040};
    const qint64 modalidades[] = {901, 902, 903};
    for (int i = 0; i < 3; ++i) {
        const LinhaRetorno &row = r.linhas[i];
        SCOPED_TRACE(numeros[i]);
        EXPECT_EQ(row.ID, i + 1);
        EXPECT_EQ(row.NUMERO_PAGAMENTO, numeros[i]);
        EXPECT_EQ(row.TIPO, "D");
        EXPECT_EQ(row.VALOR_PAGAMENTO_CENTAVOS, valores[i]);
        EXPECT_EQ(row.ID_TITULO_PAGAR_MODALIDADE, modalidades[i]);
        EXPECT_EQ(row.SITUACAO, "OK");
        EXPECT_EQ(row.DATA_PAGAMENTO, QDate(2026, 3, 10));
        EXPECT_EQ(row.CAMPO_TOTAL, "341/0004321/123456");
        EXPECT_EQ(row.IR1, "00");
    }
    EXPECT_EQ(r.linhas[0].CGC, "00012345678909");
    EXPECT_EQ(r.linhas[0].NUMERO_TITULO, "123456");
    EXPECT_EQ(r.linhas[0].DATA_VENCIMENTO, QDate(2026, 3, 20));
    EXPECT_EQ(r.linhas[0].FORNECEDOR, "JOAO TRANSPORTES");
    EXPECT_EQ(r.TipoRetorno, 0);  // kept as the caller left it
    EXPECT_EQ(r.LegendaRetorno, "Confirmação de Pagamentos");
    EXPECT_TRUE(r.ProcessaHabilitado);
}

TEST(RetornoSafra, OccurrencesLettersAndLookUps)
{
    QList<QString> a = respostaDoBanco({"11", "  ", "99"});
    poe(a[1], 166, "AB1");
    poe(a[1], 169, "CD2EF3");
    QString transferencia = a[2];  // a transfer item, by its number in 121/15
    poe(transferencia, 38, "T");
    poe(transferencia, 121, "000000000000014");
    QString credito = a[3];  // letter "C": no payment date, no status
    poe(credito, 108, "C");
    QString agendado = a[3];  // letter "K" with occurrence "11": never looked up
    poe(agendado, 108, "K");
    poe(agendado, 109, "11");
    poe(agendado, 371, "000000");
    a.insert(4, transferencia);
    a.insert(5, credito);
    a.insert(6, agendado);
    poe(a.last(), 395, "000008");
    LocalizadorMapa loc;
    ResultadoRetorno r;
    r.TipoRetorno = 1;
    LeRetornoSafra("SAFRA.RET", junta(a), loc, r);
    ASSERT_EQ(r.linhas.size(), 5);
    // Occurrence 11 with its reasons: rejected.
    EXPECT_EQ(QStringList({r.linhas[0].IR1, r.linhas[0].IR2, r.linhas[0].IR3, r.linhas[0].IR4}),
              QStringList({"11", "AB1", "CD2", "EF3"}));
    EXPECT_EQ(r.linhas[0].SITUACAO, "REJEITADO");
    EXPECT_FALSE(r.linhas[0].DATA_PAGAMENTO);
    EXPECT_EQ(r.linhas[1].SITUACAO, "OK");
    // An occurrence not listed: every code "00", paid.
    EXPECT_EQ(r.linhas[2].SITUACAO, "OK");
    EXPECT_EQ(r.linhas[2].IR1, "00");
    EXPECT_EQ(r.linhas[3].TIPO, "X");
    EXPECT_EQ(r.linhas[3].ID, 4);
    EXPECT_EQ(r.linhas[3].ID_TITULO_PAGAR_MODALIDADE, 0);
    EXPECT_EQ(r.linhas[4].ID, 5);
    EXPECT_EQ(r.linhas[4].SITUACAO, "");
    EXPECT_FALSE(r.linhas[4].DATA_PAGAMENTO);
    EXPECT_TRUE(r.ProcessaHabilitado);  // a scheduling return with a rejected row
}

TEST(RetornoSafra, RemittanceFileIsRefused)
{
    LocalizadorMapa loc;
    ResultadoRetorno r;
    EXPECT_THROW(LeRetornoSafra("PG.REM", junta(escreve(safra_golden::itens())), loc, r), ArquivoDeRemessa);
    EXPECT_TRUE(r.linhas.isEmpty());
}

TEST(RetornoSafra, BadFilesGiveFileLineAndFieldAndNoRows)
{
    const QList<QString> bom = respostaDoBanco();
    auto troca = [&](int linha, int posicao, const QString &texto) {
        QList<QString> a = bom;
        poe(a[linha], posicao, texto);
        return junta(a);
    };
    QList<QString> cortado = bom;
    cortado.removeLast();
    QList<QString> longa = bom;
    longa[2] += "X";
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        const char *mensagem;
    } casos[] = {
        {"empty file", QByteArray(), "Arquivo R.RET: vazio"},
        {"cut after a detail", junta(cortado), "Arquivo R.RET, linha 4: o arquivo termina sem o registro trailer"},
        {"trailer numbering another count", troca(4, 395, "000009"), "Arquivo R.RET, linha 5: o trailer é o registro 9"},
        {"record of 401 positions", junta(longa), "Arquivo R.RET, linha 3: registro com 401 posições"},
        {"letters in the value paid", troca(1, 220, "1X"), "Arquivo R.RET, linha 2, campo valor_pagamento (posições 218-230)"},
        {"payment date that is no date", troca(2, 385, "320326"), "Arquivo R.RET, linha 3, campo data_pagamento (posições 385-390)"},
        {"unknown record type", troca(3, 1, "5"), "Arquivo R.RET, linha 4, campo tipo_registro (posições 1-1)"},
        {"detail without its item kind", troca(2, 38, " "),
         "Arquivo R.RET, linha 3, campo tipo_item (posições 38-38): valor \"\" está em branco"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LocalizadorMapa loc;
        ResultadoRetorno r;
        r.linhas << LinhaRetorno{};
        try {
            LeRetornoSafra("R.RET", c.conteudo, loc, r);
            ADD_FAILURE() << "no error";
        } catch (const ErroRetorno &e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
        }
        EXPECT_TRUE(r.linhas.isEmpty());
    }
}

}  // namespace
