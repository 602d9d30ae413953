// Bradesco CNAB 240 (version 089, with PIX) without the database: the golden file, the records
// against Bradesco's tables, the rules of its segments and every check of an item.
#include <gtest/gtest.h>

#include "BradescoCnab240Golden.h"
#include "QtPrinters.h"
#include "cnab/Registro.h"
#include "remessa/BradescoCnab240Remessa.h"
#include "remessa/LayoutBradescoCnab240.h"
#include "remessa/U_RemessaPagamento.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

namespace {

struct Escrito {
    QList<QString> linhas;
    qint64 gerados = 0, controle = 0, detalhes = 0, valor = 0;
};

Escrito escreve(const QList<golden::Lote> &lotes, QVariantMap pag = golden::pagamento())
{
    Escrito r;
    LinhaMapa p(pag), q(golden::parametro());
    EscritorBradescoCnab240 e(p, q, golden::relogio(), [&](const QString &l) { r.linhas << l; });
    int n = 0;
    for (const golden::Lote &lote : lotes) {
        e.abreLote(++n, lote.finalidade, lote.modalidade);
        for (const QVariantMap &item : lote.itens)
            e.item(LinhaMapa(item));
        e.fechaLote();
    }
    e.fechaArquivo(n);
    r.gerados = e.registrosGerados;
    r.controle = e.registrosControle;
    r.detalhes = e.quantidadeDetalhes;
    r.valor = e.valorGeradoCentavos;
    return r;
}

QString campo(const QString &linha, int inicio, int fim) { return linha.mid(inicio - 1, fim - inicio + 1); }

QVariantMap com(QVariantMap base, const QVariantMap &mudancas)
{
    for (auto it = mudancas.begin(); it != mudancas.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

TEST(BradescoCnab240, WritesTheHandWrittenFile)
{
    const Escrito e = escreve(bradesco240_golden::lotes());
    const QList<QString> esperado = bradesco240_golden::arquivoEsperado();
    ASSERT_EQ(e.linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        EXPECT_EQ(e.linhas[i], esperado[i]);
        for (int p = 0; p < 240; p += 40)
            EXPECT_EQ(e.linhas[i].mid(p, 40), esperado[i].mid(p, 40)) << "positions " << p + 1 << "-" << p + 40;
    }
    // Counters of the file check: every record generated, the control records apart.
    EXPECT_EQ(e.gerados, 17);
    EXPECT_EQ(e.controle, 10);
    EXPECT_EQ(e.detalhes, 7);
    EXPECT_EQ(e.valor, 150000 + 32000 + 14359 + 75000);
}

// The hand-written records read through Bradesco's tables: constants where the table has them,
// digits in numeric fields.
TEST(BradescoCnab240, HandWrittenRecordsAgreeWithBradescosTables)
{
    namespace B = bradesco240;
    namespace F = cnab240;
    const QList<QString> a = bradesco240_golden::arquivoEsperado();
    const cnab::Layout *layouts[] = {&B::kHeaderArquivo, &F::kHeaderLote, &B::kSegmentoA, &B::kSegmentoB, &F::kTrailerLote,
                                     &F::kHeaderLote, &B::kSegmentoAPix, &B::kSegmentoBPix,
                                     &F::kTrailerLote, &F::kHeaderLote, &F::kSegmentoO,
                                     &B::kSegmentoW, &F::kTrailerLote, &F::kHeaderLote, &B::kSegmentoNDarj,
                                     &F::kTrailerLote, &F::kTrailerArquivo};
    ASSERT_EQ(a.size(), std::size(layouts));
    for (int i = 0; i < a.size(); ++i)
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
}

TEST(BradescoCnab240, SegmentRules)
{
    // A boleto typed without its document value: the bar code is rebuilt from the original due
    // date (factor 4469 for 01/01/2010) and the payment value, its check digit recomputed.
    QVariantMap boleto = golden::lotes()[1].itens[0];
    boleto.insert({{"modalidade_pagamento", "31"}, {"data_vencimento_original", QDate(2010, 1, 1)},
                   {"digito_codigo_barra", "9"}, {"fator_vencimento", "1234"}});
    QString j = escreve({{"20", "31", {boleto}}}).linhas[2];
    EXPECT_EQ(campo(j, 18, 21), "2379");
    EXPECT_EQ(campo(j, 23, 26), "4469");
    EXPECT_EQ(campo(j, 27, 36), "0000098000");
    QString codigo = campo(j, 18, 61);
    EXPECT_EQ(campo(j, 22, 22).toInt(), CalculaDVCodigoBarras(codigo));

    // Percentage discount reached, no rebate and no surcharge: title value 1050.00 for 1000.00 paid.
    QVariantMap desconto = com(boleto, {{"valor_bruto", "1000.00"}, {"tipo_desconto", "P"}, {"desconto", "5"},
                                        {"data_desconto1", QDate(2026, 3, 10)}, {"data_vencimento_original", QDate(2026, 3, 10)}});
    j = escreve({{"20", "31", {desconto}}}).linhas[2];
    EXPECT_EQ(campo(j, 100, 114), "000000000105000");
    EXPECT_EQ(campo(j, 115, 129), "000000000005000");
    EXPECT_EQ(campo(j, 153, 167), "000000000100000");

    // DARF Simples: 4500.00 of 100000.00 is 450 (4.50%).
    const QString simples = escreve({golden::lotes()[5]}).linhas[2];
    EXPECT_EQ(campo(simples, 158, 164), "0000450");

    // A PIX QR code (47): J with zeros for a bar code, then J-52 closing with the code and the key.
    QVariantMap qr = com(bradesco240_golden::pix(), {{"modalidade_pagamento", "47"}, {"pix_qrcode", "QR0001"}});
    const QList<QString> l47 = escreve({{"20", "47", {qr}}}).linhas;
    ASSERT_EQ(l47.size(), 6);
    EXPECT_EQ(campo(l47[2], 14, 61), "J000" + QString(44, u'0'));
    EXPECT_EQ(campo(l47[2], 153, 167), "000000000032000");
    EXPECT_EQ(campo(l47[3], 14, 19), "J 0152");
    EXPECT_EQ(campo(l47[3], 132, 240), "QR0001" + QString(73, u' ') + "12345678909" + QString(19, u' '));

    // GARE (22): modality, due date and registration in Bradesco's positions.
    QVariantMap gare = com(bradesco240_golden::darj(), {{"modalidade_pagamento", "22"}, {"codigo_divida_ativa", "77"},
                                                        {"numero_parcela_notificacao", "3"}});
    const QString n = escreve({{"22", "22", {gare}}}).linhas[2];
    EXPECT_EQ(campo(n, 133, 142), "2220032026");
    EXPECT_EQ(campo(n, 143, 154), "000012345678");
    EXPECT_EQ(campo(n, 155, 167), "0000000000077");
    EXPECT_EQ(campo(n, 168, 186), "032026" "0000000000003");
    EXPECT_EQ(campo(n, 187, 230), "000000000075000" "00000000000350" "00000000001500" " ");

    // A null due date of a utility bill is the zero date; "PIX" only for a PIX batch.
    QVariantMap conta = com(bradesco240_golden::fgts(), {{"data_vencimento_boleto", QVariant()}, {"pagamento_fgts", 0}});
    QVariantMap pag = golden::pagamento();
    pag["remessa_pix"] = 0;
    const QList<QString> l11 = escreve({{"22", "11", {conta}}}, pag).linhas;
    EXPECT_EQ(campo(l11[2], 92, 99), "30121899");
    EXPECT_EQ(l11.size(), 5);  // no W without FGTS
    EXPECT_EQ(campo(l11[0], 172, 191), QString(20, u' '));

    // An empty lote: header and trailer, two records, total zero.
    const QList<QString> vazio = escreve({{"20", "41", {}}}).linhas;
    EXPECT_EQ(campo(vazio[2], 18, 41), "000002" + QString(18, u'0'));
}

// The value a detail record pays: A in 120-134, J in 153-167 (J-52 and B pay nothing).
qint64 valorPago(const QString &l)
{
    if (l.at(7) != u'3')
        return 0;
    if (l.at(13) == u'A')
        return campo(l, 120, 134).toLongLong();
    if (l.at(13) == u'J' && campo(l, 18, 19) != QLatin1String("52"))
        return campo(l, 153, 167).toLongLong();
    return 0;
}

// Each PIX payment is written once: a transfer by key as A and B, a payment by QR code as J and
// J-52; every lote trailer totals exactly what its details pay.
TEST(BradescoCnab240, EachPixPaymentIsWrittenOnceAndLoteTotalsEqualTheirDetails)
{
    const QVariantMap chave2 = com(bradesco240_golden::pix(), {{"sequencial_item_pagamento", 504}, {"valor_bruto", "75.25"}});
    const QVariantMap qr2 = com(bradesco240_golden::pixQrCode(), {{"sequencial_item_pagamento", 505}, {"valor_bruto", "9.99"}});
    struct Caso {
        const char *nome;
        golden::Lote lote;
        const char *segmentos;
        qint64 total;
        QStringList seusNumeros;
    } casos[] = {
        {"transfers by key", {"20", "45", {bradesco240_golden::pix(), chave2}}, "1ABAB5", 32000 + 7525, {"D502", "D504"}},
        {"payments by QR code", {"20", "47", {bradesco240_golden::pixQrCode(), qr2}}, "1JJJJ5", 18050 + 999,
         {"D503", "D505"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Escrito e = escreve({c.lote});
        QString segmentos;
        qint64 detalhes = 0;
        QStringList seus;
        for (const QString &l : e.linhas.mid(1, e.linhas.size() - 2)) {
            segmentos += l.at(7) == u'3' ? l.at(13) : l.at(7);
            detalhes += valorPago(l);
            if (valorPago(l) > 0)
                seus << campo(l, l.at(13) == u'A' ? 74 : 183, l.at(13) == u'A' ? 93 : 202).trimmed();
        }
        EXPECT_EQ(segmentos, QString::fromLatin1(c.segmentos));
        EXPECT_EQ(seus, c.seusNumeros);  // one paying record per payment
        EXPECT_EQ(detalhes, c.total);
        const QString trailer = e.linhas[e.linhas.size() - 2];
        EXPECT_EQ(campo(trailer, 24, 41).toLongLong(), detalhes);
        EXPECT_EQ(campo(trailer, 18, 23).toInt(), c.lote.itens.size() * 2 + 2);
        EXPECT_EQ(e.valor, c.total);
        EXPECT_EQ(e.detalhes, c.lote.itens.size() * 2);
    }
    // The QR-code payment's J-52 carries the code and the transaction id.
    const Escrito qr = escreve({{"20", "47", {bradesco240_golden::pixQrCode()}}});
    EXPECT_EQ(campo(qr.linhas[3], 132, 240),
              QStringLiteral("00020126360014BR.GOV.BCB.PIX0114+551199998888").leftJustified(79, u' ') + "TX503" +
                  QString(25, u' '));
}

TEST(BradescoCnab240, EveryCheckOfAnItem)
{
    const QString conta4 = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    const QString codigoBarras = QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
    const QVariantMap boleto31 = com(golden::lotes()[1].itens[0],
                                     {{"modalidade_pagamento", "31"}, {"digito_codigo_barra", "3"}, {"codigo_indice", "09"},
                                      {"fator_vencimento", "9652"}, {"carteira", "09"}, {"nosso_numero", "12345678901"},
                                      {"codigo_agencia_fornecedor", "1111"}, {"digito_agencia_fornecedor", "8"},
                                      {"conta_corrente", "22222"}, {"digito_conta_corrente", "4"}});
    struct Caso {
        const char *nome;
        QVariantMap item;
        QStringList mensagens;
    } casos[] = {
        {"valid TED", bradesco240_golden::ted(), {}},
        {"valid PIX", bradesco240_golden::pix(), {}},
        {"valid Bradesco boleto", boleto31, {}},
        {"valid DARJ", bradesco240_golden::darj(), {}},
        {"valid PIX by QR code", bradesco240_golden::pixQrCode(), {}},
        {"Bradesco boleto with a wrong account digit", com(boleto31, {{"digito_conta_corrente", "0"}}),
         {QStringLiteral("O dígito da Conta Corrente 22222-0 não confere com a regra do Bradesco (o dígito é 4)!")}},
        {"PIX transfer without its key", com(bradesco240_golden::pix(), {{"chave_pix", " "}}),
         {QStringLiteral("Os Campos: Tipo de Chave e Chave Pix são obrigatórios para a modalidade 45!")}},
        {"PIX payment without its QR code", com(bradesco240_golden::pixQrCode(), {{"pix_qrcode", ""}}),
         {QStringLiteral("O Campo Pix QR-CODE é obrigatório para a modalidade 47!")}},
        {"blank modality", com(bradesco240_golden::ted(), {{"modalidade_pagamento", ""}}),
         {QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")}},
        {"TED without payee bank and account digit",
         com(bradesco240_golden::ted(), {{"codigo_banco_fornecedor", ""}, {"digito_conta_corrente", ""}}),
         {QStringLiteral("Código banco fornecedor incorreto!"),
          QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!")}},
        {"credit without agency digit", com(bradesco240_golden::ted(), {{"modalidade_pagamento", "01"}, {"digito_agencia_fornecedor", ""}}),
         {conta4}},
        {"cheque without agency", com(bradesco240_golden::ted(), {{"modalidade_pagamento", "02"}, {"codigo_agencia_fornecedor", ""}}),
         {QStringLiteral("Verifique a Agencia e dígito da Agência!")}},
        {"credit with a title number that is no number",
         com(bradesco240_golden::ted(), {{"modalidade_pagamento", "01"}, {"tipo_documento", "03"}, {"numero_titulo", "NF-12"}}),
         {QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!")}},
        {"Bradesco boleto without account, carteira and nosso numero",
         com(boleto31, {{"conta_corrente", ""}, {"carteira", ""}, {"nosso_numero", ""}}),
         {conta4, QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"),
          QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"), codigoBarras,
          }},
        {"boleto without due factor", com(boleto31, {{"fator_vencimento", ""}}),
         {QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!")}},
        {"boleto of another bank with a short free field", com(boleto31, {{"codigo_banco_fornecedor", "001"}, {"campo_livre", "123"}}),
         {codigoBarras}},
        {"modality without records in this layout", com(bradesco240_golden::ted(), {{"modalidade_pagamento", "99"}}),
         {QStringLiteral("A modalidade de pagamento 99 não é aceita no arquivo CNAB 240!")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValidaItemBradescoCnab240(LinhaMapa(c.item)), c.mensagens);
    }
}

}  // namespace
