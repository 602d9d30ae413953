// The return readers' common walk over a file: which lines are records and their line numbers,
// the records decoded from the workstation's code page, and the CNAB 240 frame's check of every
// record on its bytes before any is read.
#include <gtest/gtest.h>

#include <QList>
#include <QPair>

#include "QtPrinters.h"
#include "retorno/LeituraRetorno.h"

using namespace bankfiles::retorno;

namespace {

QList<QPair<int, QByteArray>> registros(const QByteArray &conteudo)
{
    QList<QPair<int, QByteArray>> r;
    paraCadaRegistro(conteudo, [&](const RegistroBruto &b) { r.append({b.numero, b.bytes.toByteArray()}); });
    return r;
}

using Registros = QList<QPair<int, QByteArray>>;

TEST(LeituraRetorno, RecordsAreTheFilesLinesWithoutTheirEndsEmptyLinesAndTheEofMarkKeepingTheirNumbers)
{
    // Worked by hand: a line ends at LF, a CR before it belongs to the end; an empty line and a
    // lone Ctrl-Z (the DOS end-of-file mark) are no records, but the lines after them keep their
    // place in the file; a last line without its end is a record.
    const struct {
        const char *caso;
        QByteArray conteudo;
        Registros esperado;
    } casos[] = {
        {"empty file", QByteArray(), {}},
        {"one line with CR LF", QByteArray("ABC\r\n"), {{1, "ABC"}}},
        {"last line without its end", QByteArray("ABC\nDE"), {{1, "ABC"}, {2, "DE"}}},
        {"empty lines keep the numbering", QByteArray("A\n\n\r\nB\n"), {{1, "A"}, {4, "B"}}},
        {"the end-of-file mark", QByteArray("A\r\nB\r\n\x1A"), {{1, "A"}, {2, "B"}}},
        {"the mark with a line end", QByteArray("A\r\n\x1A\r\n"), {{1, "A"}}},
        {"Ctrl-Z inside a record stays", QByteArray("A\x1A\n"), {{1, "A\x1A"}}},
        {"a CR inside a record stays", QByteArray("A\rB\n"), {{1, "A\rB"}}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(registros(c.conteudo), c.esperado) << c.caso;
}

TEST(LeituraRetorno, TheRecordsListDecodesEachRecordFromTheCodePageWithItsFileAndLine)
{
    // The third record is long enough to be read eight bytes at a time: an ASCII run, a run with
    // a code-page character inside it, and a tail shorter than eight.
    const QByteArray conteudo("0AC\xC7\xC3O\r\n\r\n1 \x80 \x96\r\n"
                              "ABCDEFGHIJ\x80KLMNOPQRS\x9C\xE9\r\n");
    const RegistrosRetorno linhas(QStringLiteral("RET.TXT"), conteudo);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[2].texto, QStringLiteral("ABCDEFGHIJ€KLMNOPQRSœé"));  // 80 €, 9C œ, E9 é (as Latin-1)
    const bankfiles::cnab::LinhaLida primeira = linhas.first(), ultima = linhas[1];
    EXPECT_EQ(primeira.arquivo, QStringLiteral("RET.TXT"));
    EXPECT_EQ(primeira.numero, 1);
    EXPECT_EQ(primeira.texto, QStringLiteral("0ACÇÃO"));  // Windows-1252: C7 Ç, C3 Ã
    EXPECT_EQ(ultima.numero, 3);
    EXPECT_EQ(ultima.texto, QStringLiteral("1 € –"));  // Windows-1252: 80 €, 96 en dash
}

TEST(LeituraRetorno, TheCnab240FrameRefusesALongRecordOrAnUnknownTypeNamingItsLine)
{
    const QByteArray bom = QByteArray("3410000") + "0" + QByteArray(232, ' ');  // type 0 at position 8
    ASSERT_EQ(bom.size(), 240);
    const QString texto = QStringLiteral("tipo \"%1\"");
    const struct {
        const char *caso;
        QByteArray conteudo;
        QString erro;  // empty: accepted
    } casos[] = {
        {"240 positions, known types", bom + "\r\n" + QByteArray(bom).replace(7, 1, "9") + "\r\n", QString()},
        {"a short record of a known type", QByteArray("34100003\r\n"), QString()},
        {"241 positions", bom + "\r\n" + bom + " \r\n",
         QStringLiteral("Arquivo R, linha 2: registro com 241 posições (o leiaute CNAB 240 tem 240)")},
        {"type 6 is no CNAB 240 record", QByteArray(bom).replace(7, 1, "6") + "\n",
         QStringLiteral("Arquivo R, linha 1: tipo \"6\"")},
        {"a line too short to have a type", QByteArray("\r\n3410"), QStringLiteral("Arquivo R, linha 2: tipo \"\"")},
        {"a blank type", QByteArray(bom).replace(7, 1, " ") + "\n", QStringLiteral("Arquivo R, linha 1: tipo \"\"")},
        {"a NUL byte as the type", QByteArray(bom).replace(7, 1, QByteArray(1, '\0')) + "\n",
         QStringLiteral("Arquivo R, linha 1: tipo \"%1\"").arg(QChar(u'\0'))},
        {"the longer record is named before a later bad type",
         bom + " \n" + QByteArray(bom).replace(7, 1, "X") + "\n",
         QStringLiteral("Arquivo R, linha 1: registro com 241 posições (o leiaute CNAB 240 tem 240)")},
    };
    for (const auto &c : casos) {
        try {
            verificaRegistros240(QStringLiteral("R"), c.conteudo, texto);
            EXPECT_TRUE(c.erro.isEmpty()) << c.caso << ": accepted";
        } catch (const ErroRetorno &e) {
            EXPECT_EQ(e.Message(), c.erro) << c.caso;
        }
    }
}

TEST(LeituraRetorno, ARunThatFailsLeavesNoRowsAndAFieldErrorArrivesAsAReturnError)
{
    ResultadoRetorno r;
    r.linhas << LinhaRetorno{};
    r.ProcessaHabilitado = true;
    EXPECT_THROW(executaLeitura(r,
                                [&] {
                                    r.linhas << LinhaRetorno{};
                                    r.ProcessaHabilitado = true;
                                    throw bankfiles::cnab::ErroCampo(QStringLiteral("campo"));
                                }),
                 ErroRetorno);
    EXPECT_TRUE(r.linhas.isEmpty());
    EXPECT_FALSE(r.ProcessaHabilitado);

    r.linhas << LinhaRetorno{};
    EXPECT_THROW(executaLeitura(r,
                                [&] {
                                    r.linhas << LinhaRetorno{};
                                    throw ArquivoDeRemessa();
                                }),
                 ArquivoDeRemessa);
    EXPECT_TRUE(r.linhas.isEmpty());

    executaLeitura(r, [&] { r.linhas << LinhaRetorno{}; });
    EXPECT_EQ(r.linhas.size(), 1);  // the rows before the run are replaced, not kept
}

}  // namespace
