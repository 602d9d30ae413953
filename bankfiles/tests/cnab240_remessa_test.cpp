// The generic CNAB 240 remittance without the database: the golden file of a batch with every
// supported modality, the counters the file check relies on, and every check of an item.
#include <gtest/gtest.h>

#include "Cnab240Golden.h"
#include "QtPrinters.h"
#include "Rotinas.h"
#include "cnab/Registro.h"
#include "remessa/Cnab240Remessa.h"
#include "remessa/LayoutCnab240Pagamento.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

namespace {

struct Resultado {
    QList<QString> linhas;
    qint64 gerados = 0, controle = 0, detalhes = 0, valor = 0;
};

Resultado escreve(const QVariantMap &pag, const QVariantMap &par, const QList<golden::Lote> &lotes)
{
    Resultado r;
    LinhaMapa p(pag), q(par);
    EscritorCnab240 e(p, q, golden::relogio(), [&](const QString &l) { r.linhas << l; });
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

// The layout a hand-written record belongs to, by its record type and segment.
const cnab::Layout *layoutDe(const QString &l)
{
    namespace L = cnab240;
    switch (l.at(7).toLatin1()) {
    case '0': return &L::kHeaderArquivo;
    case '1': return &L::kHeaderLote;
    case '5': return &L::kTrailerLote;
    case '9': return &L::kTrailerArquivo;
    }
    switch (l.at(13).toLatin1()) {
    case 'A': return &L::kSegmentoA;
    case 'B': return &L::kSegmentoB;
    case 'J': return l.mid(17, 2) == QLatin1String("52") ? &L::kSegmentoJ52 : &L::kSegmentoJ;
    case 'O': return &L::kSegmentoO;
    case 'W': return &L::kSegmentoW;
    case 'N': {
        const QString t = l.mid(132, 2);
        return t == QLatin1String("16") ? &L::kSegmentoNDarf : t == QLatin1String("17") ? &L::kSegmentoNGps
                                                                                          : &L::kSegmentoNDarfSimples;
    }
    }
    return nullptr;
}

TEST(Cnab240Golden, HandWrittenRecordsAgreeWithTheLayoutTables)
{
    for (const QString &l : golden::arquivoEsperado()) {
        const cnab::Layout *layout = layoutDe(l);
        ASSERT_NE(layout, nullptr) << l.toStdString();
        for (const cnab::Field &f : layout->fields) {
            const QString valor = l.mid(f.start - 1, f.width());
            SCOPED_TRACE(std::string(layout->name) + " " + std::string(f.id) + " = \"" + valor.toStdString() + "\"");
            if (!f.constant.empty()) {
                EXPECT_EQ(valor, QString::fromLatin1(f.constant.data(), f.constant.size()));
            }
            if (cnab::isNumeric(f.picture)) {
                for (QChar c : valor)
                    EXPECT_TRUE(c.isDigit());
            }
        }
    }
}

TEST(Cnab240Golden, WholeFileByteForByte)
{
    const Resultado r = escreve(golden::pagamento(), golden::parametro(), golden::lotes());
    const QList<QString> esperado = golden::arquivoEsperado();
    ASSERT_EQ(r.linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(r.linhas[i], esperado[i]) << "line " << i + 1;
    // The file check's rule: records - headers and trailers = details; amounts as written.
    EXPECT_EQ(r.gerados, 25);
    EXPECT_EQ(r.controle, 14);
    EXPECT_EQ(r.detalhes, 11);
    EXPECT_EQ(r.valor, 887359);
}

TEST(Cnab240Remessa, TwoCreditLotesAndABoletoLote)
{
    // Two items of modality 41 and one of 30: counts 6 and 4, 2 lotes and 12 records.
    QList<golden::Lote> todos = golden::lotes();
    QList<golden::Lote> lotes{todos[0], todos[1]};
    lotes[0].itens[1]["tipo"] = "D";
    const Resultado r = escreve(golden::pagamento(), golden::parametro(), lotes);
    ASSERT_EQ(r.linhas.size(), 12);
    EXPECT_EQ(r.linhas[6].mid(17, 6), "000006");
    EXPECT_EQ(r.linhas[10].mid(17, 6), "000004");
    EXPECT_EQ(r.linhas[11].mid(17, 12), "000002000012");
    QStringList sequencias;
    for (int i = 2; i <= 5; ++i)
        sequencias << r.linhas[i].mid(8, 5) + r.linhas[i].at(13);
    EXPECT_EQ(sequencias, QStringList({"00001A", "00002B", "00003A", "00004B"}));
}

TEST(Cnab240Remessa, HeaderVariants)
{
    struct Caso {
        const char *nome;
        QVariant pix;
        int banco;
        const char *modalidade;
        const char *pix172;
        const char *versaoLote;
    } casos[] = {
        {"PIX batch", 1, 341, "41", "PIX", "045"},
        {"ordinary batch", 0, 341, "41", "   ", "045"},
        {"bank 41 takes the register's version for credits", 0, 41, "41", "   ", "089"},
        {"bank 41 boleto lote keeps 040", 0, 41, "30", "   ", "040"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QVariantMap pag = golden::pagamento(), par = golden::parametro();
        pag["remessa_pix"] = c.pix;
        par["codigo_banco"] = c.banco;
        golden::Lote lote = golden::lotes()[QString(c.modalidade) == "30" ? 1 : 0];
        const Resultado r = escreve(pag, par, {lote});
        EXPECT_EQ(r.linhas[0].mid(171, 3), c.pix172);
        EXPECT_EQ(r.linhas[1].mid(13, 3), c.versaoLote);
    }
}

TEST(Cnab240Remessa, DeductionsAndCharges)
{
    struct Caso {
        const char *nome;
        QVariantMap mudancas;
        const char *desconto;  // J 115-129
        const char *acrescimos;  // J 130-144
    } casos[] = {
        {"discount date before the payment date gives no discount", {{"data_desconto1", QDate(2026, 3, 9)}},
         "000000000000000", "000000000000000"},
        {"percentage discount of 2 % on 980.00", {}, "000000000001960", "000000000000000"},
        {"value discount", {{"tipo_desconto", "V"}, {"desconto", "7.25"}}, "000000000000725", "000000000000000"},
        {"daily discount until the original due date", {{"data_desconto1", QVariant()}, {"desconto_diario", "0.50"}},
         "000000000001200", "000000000000000"},
        {"charges: expenses, fee, interest and fine",
         {{"data_desconto1", QVariant()}, {"despesas", "1.00"}, {"taxa_boleto", "2.00"}, {"valor_mora", "3.00"}, {"multa", "4.00"}},
         "000000000000000", "000000000001000"},
        {"a transfer has neither", {{"tipo", "T"}, {"despesas", "1.00"}}, "000000000000000", "000000000000000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        golden::Lote lote = golden::lotes()[1];
        for (auto it = c.mudancas.begin(); it != c.mudancas.end(); ++it)
            lote.itens[0][it.key()] = it.value();
        const QString j = escreve(golden::pagamento(), golden::parametro(), {lote}).linhas[2];
        EXPECT_EQ(j.mid(114, 15), c.desconto);
        EXPECT_EQ(j.mid(129, 15), c.acrescimos);
        // face value - discount + charges = amount paid
        EXPECT_EQ(j.mid(99, 15).toLongLong() - j.mid(114, 15).toLongLong() + j.mid(129, 15).toLongLong(),
                  j.mid(152, 15).toLongLong());
    }
}

TEST(Cnab240Remessa, BarCodeOfADocumentWithValueAndFactor)
{
    golden::Lote lote = golden::lotes()[1];
    lote.itens[0]["valor_documento"] = "1234.56";
    lote.itens[0]["digito_codigo_barra"] = "7";
    lote.itens[0]["fator_vencimento"] = "3652";
    const QString j = escreve(golden::pagamento(), golden::parametro(), {lote}).linhas[2];
    EXPECT_EQ(j.mid(17, 44), "23797365200001234561234567890123456789012345");
}

TEST(Cnab240Remessa, AnEmptyLoteHasHeaderAndTrailerOfTwo)
{
    golden::Lote lote = golden::lotes()[0];
    lote.itens.clear();
    const Resultado r = escreve(golden::pagamento(), golden::parametro(), {lote});
    ASSERT_EQ(r.linhas.size(), 4);
    EXPECT_EQ(r.linhas[2].mid(17, 24), "000002000000000000000000");
}

// A batch without lotes: this layout's file starts with its first lote, so the file is the
// trailer alone (FEBRABAN: the parameter row's bank, lote 9999, record type 9, then
// positions 18-23 the lotes, 0, and 24-29 the records, the trailer itself).
TEST(Cnab240Remessa, AFileWithoutLotesIsItsTrailerAlone)
{
    const Resultado r = escreve(golden::pagamento(), golden::parametro(), {});
    ASSERT_EQ(r.linhas.size(), 1);
    EXPECT_EQ(r.linhas[0].mid(3, 5), "99999");
    EXPECT_EQ(r.linhas[0].mid(17, 12), "000000000001");
    EXPECT_EQ(r.gerados, 1);
    EXPECT_EQ(r.controle, 1);
}

TEST(Cnab240Remessa, ValuesThatDoNotFitStopTheFile)
{
    struct Caso {
        const char *nome;
        int lote;
        QVariantMap mudancas;
    } casos[] = {
        {"account number of 13 digits", 0, {{"conta_corrente", "1234567890123"}}},
        {"letters in the agency", 0, {{"codigo_agencia_fornecedor", "12A4"}}},
        {"a free field with letters in the bar code", 1, {{"campo_livre", "ABC"}}},
        {"charges above the payment value", 1, {{"despesas", "2000.00"}}},
        {"DARF Simples without gross revenue", 5, {{"valor_receita_bruta_acumulada", "0"}}},
        {"boleto without an original due date", 1, {{"data_vencimento_original", QVariant()}}},
        {"a state of three letters", 0, {{"uf_fornecedor", "SPX"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        golden::Lote lote = golden::lotes()[c.lote];
        for (auto it = c.mudancas.begin(); it != c.mudancas.end(); ++it)
            lote.itens[0][it.key()] = it.value();
        EXPECT_THROW(escreve(golden::pagamento(), golden::parametro(), {lote}), cnab::ErroCampo);
    }
}

TEST(Cnab240Remessa, UpperCaseOfANameKeepsOneCharacterPerCharacter)
{
    // Names are upper-cased one character for one, as the code page has them, and then mapped
    // by RetiraCaracteresEspeciais: "ß" has no capital of its own (full case mapping would make
    // "SS" and a 31-character field), and the capital of "µ" is a Greek letter outside the code
    // page.
    struct Caso {
        const char *nome;
        bool empresa;  // the company's name (file header 73-102), else the payee's (segment A 44-73)
        const char *valor;
        const char *maiusculas;  // upper-cased by hand, before the mapping
    } casos[] = {
        {"sharp s in a name cut to 30", true, "Großhandel Strauß Comércio Ltda", "GROßHANDEL STRAUß COMÉRCIO LTD"},
        {"micro sign", false, "Açougue µ Ltda", "AÇOUGUE µ LTDA"},
        {"y with diaeresis", false, "Loja ÿ", "LOJA Ÿ"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QVariantMap par = golden::parametro();
        golden::Lote lote = golden::lotes()[0];
        if (c.empresa)
            par["razao_social_empresa"] = QString::fromUtf8(c.valor);
        else
            lote.itens[0]["razao_social_favorecido"] = QString::fromUtf8(c.valor);
        const Resultado r = escreve(golden::pagamento(), par, {lote});
        const QString campo = c.empresa ? r.linhas[0].mid(72, 30) : r.linhas[2].mid(43, 30);
        EXPECT_EQ(campo, RetiraCaracteresEspeciais(QString::fromUtf8(c.maiusculas)).leftJustified(30, u' '));
        for (const QString &l : r.linhas)
            EXPECT_NO_THROW(cnab::paraAnsi(l));
    }
}

TEST(ValidaItemCnab240, EveryMessage)
{
    const QVariantMap boa = golden::lotes()[0].itens[0];
    QVariantMap boleto31 = golden::lotes()[1].itens[0];
    boleto31.insert({{"modalidade_pagamento", "31"}, {"campo_livre", "1234567890"}, {"digito_codigo_barra", "4"},
                     {"fator_vencimento", "1402"}, {"nosso_numero", "99999"}, {"carteira", "09"}});
    QVariantMap parametroVazio = golden::parametro();
    parametroVazio["DENSIDADE_GRAVACAO_PAGFOR"] = QVariant();
    struct Caso {
        const char *nome;
        QVariantMap base;
        QVariantMap mudancas;
        QStringList mensagens;
        QVariantMap parametro = golden::parametro();
    } casos[] = {
        {"a good credit item", boa, {}, {}},
        {"a good boleto item", boleto31, {}, {}},
        {"blank modality", boa, {{"modalidade_pagamento", " "}}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"supplier bank missing", boa, {{"codigo_banco_fornecedor", ""}}, {"Código banco fornecedor incorreto!"}},
        {"modality 02 without agency digit", boa, {{"modalidade_pagamento", "02"}, {"digito_agencia_fornecedor", ""}},
         {"Verifique a Agencia e dígito da Agência!", "A modalidade de pagamento 02 não é aceita no arquivo CNAB 240!"}},
        {"credit without account digit", boa, {{"digito_conta_corrente", " "}},
         {"Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"}},
        {"Bradesco boleto without carteira", boleto31, {{"carteira", ""}},
         {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
        {"Bradesco boleto with a short nosso número", boleto31, {{"nosso_numero", "1234"}},
         {"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"}},
        {"other bank's boleto with a short free field", boleto31, {{"codigo_banco_fornecedor", "001"}, {"campo_livre", "1234"}},
         {"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"}},
        {"boleto without check digit", boleto31, {{"digito_codigo_barra", ""}},
         {"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"}},
        {"Bradesco boleto looks at nosso número", boleto31, {{"campo_livre", ""}}, {}},
        {"boleto without factor", boleto31, {{"fator_vencimento", ""}},
         {"O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
        {"modality 01 document 01 with a title number that is not a number", boa,
         {{"modalidade_pagamento", "01"}, {"tipo_documento", "01"}, {"numero_titulo", "12-3/4A"}},
         {"Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"}},
        {"modality 01 document 03 with 123-4/5", boa,
         {{"modalidade_pagamento", "01"}, {"tipo_documento", "03"}, {"numero_titulo", "123-4/5"}}, {}},
        {"layout version or density missing", boa, {},
         {"Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente no Cadastro do Banco 341"},
         parametroVazio},
        {"PIX transfer has no segment in this layout", boa, {{"modalidade_pagamento", "45"}},
         {"A modalidade de pagamento 45 não é aceita no arquivo CNAB 240!"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QVariantMap item = c.base;
        for (auto it = c.mudancas.begin(); it != c.mudancas.end(); ++it)
            item[it.key()] = it.value();
        EXPECT_EQ(ValidaItemCnab240(LinhaMapa(item), LinhaMapa(c.parametro)), c.mensagens);
    }
}

}  // namespace
