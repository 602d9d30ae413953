// Grid export: the file question (save dialog, replace question), the extension dispatch, and
// the workbook read back cell by cell (types, number formats, dates, column order, all rows).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMap>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtEndian>

#include <zlib.h>

#include "Exceptions.h"
#include "TDataSet.h"
#include "TDataSetModel.h"
#include "TDataSource.h"
#include "TField.h"
#include "U_ERP_Exportacao.h"
#include "UiTesting.h"

namespace {

QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

// ---- Reading the workbook back ------------------------------------------------------------------

// The members of a zip archive, by name (stored or deflated).
QMap<QString, QByteArray> Descompacta(const QString &arquivo)
{
    // A failure is recorded and an empty map returned, so the caller goes on with no members and
    // reads an empty sheet.
    QMap<QString, QByteArray> membros;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << arquivo.toStdString();
        return membros;
    }
    const QByteArray zip = f.readAll();
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    // The directory of a zip is found from its end: the closing record takes at least 22 bytes,
    // and more when an archive comment follows, so the search steps back until the signature
    // matches.
    qsizetype fim = zip.size() - 22;
    while (fim >= 0 && u32(fim) != 0x06054b50)
        --fim;
    if (fim < 0) {
        ADD_FAILURE() << arquivo.toStdString() << " is not a zip archive";
        return membros;
    }
    // The closing record gives the number of entries and where the first one starts. Names,
    // methods and sizes are read from this directory and not from the local headers, where the
    // sizes may be zero when the archive was written as a stream.
    qsizetype entrada = u32(fim + 16);
    for (int i = 0, n = u16(fim + 10); i < n; ++i) {
        const quint16 metodo = u16(entrada + 10);
        const quint32 compactado = u32(entrada + 20), tamanho = u32(entrada + 24);
        const quint16 nome = u16(entrada + 28), extra = u16(entrada + 30), comentario = u16(entrada + 32);
        const quint32 local = u32(entrada + 42);
        const QString membro = QString::fromUtf8(zip.mid(entrada + 46, nome));
        // The local header is 30 bytes plus its own name and extra field, whose lengths can differ
        // from those in the directory, so they are read here again.
        const qsizetype dados = local + 30 + u16(local + 26) + u16(local + 28);
        QByteArray conteudo(qsizetype(tamanho), Qt::Uninitialized);
        if (metodo == 0) {
            conteudo = zip.mid(dados, compactado);
        } else {
            z_stream z{};
            // The negative window size asks for raw deflate data: a zip member has no zlib header
            // or checksum around it.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + dados));
            z.avail_in = compactado;
            z.next_out = reinterpret_cast<Bytef *>(conteudo.data());
            z.avail_out = tamanho;
            // Z_FINISH with all input and the whole output buffer given must end in Z_STREAM_END;
            // another result means damaged or wrongly sized data.
            EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END) << membro.toStdString();
            inflateEnd(&z);
        }
        membros.insert(membro, conteudo);
        // An entry is 46 fixed bytes plus three variable parts. For xl/styles.xml, with 13
        // characters and no extra field or comment, the next one starts 59 bytes on.
        entrada += 46 + nome + extra + comentario;
    }
    return membros;
}

struct Celula {
    QString tipo;     // "s" text, "n" number, "b" logical
    QString valor;    // the text, or the number as written
    QString formato;  // number format code; empty: general
    bool negrito = false;
};

// The cells of the first sheet by reference ("A1"), with their formats resolved.
QMap<QString, Celula> LePlanilha(const QString &arquivo)
{
    // Text cells hold an index into the shared strings and styled cells an index into the formats,
    // so both lists are built before the sheet is read.
    const QMap<QString, QByteArray> membros = Descompacta(arquivo);

    QStringList textos;
    QXmlStreamReader sst(membros.value(QStringLiteral("xl/sharedStrings.xml")));
    QString atual;
    // Set inside an si element. Its text may come in several t pieces, one for each differently
    // formatted run, which are joined into one entry; an empty si adds an entry too, or later
    // indexes would shift.
    bool emTexto = false;
    while (!sst.atEnd()) {
        sst.readNext();
        if (sst.isStartElement() && sst.name() == QLatin1String("si")) {
            atual.clear();
            emTexto = true;
        } else if (emTexto && sst.isStartElement() && sst.name() == QLatin1String("t")) {
            atual += sst.readElementText();
        } else if (sst.isEndElement() && sst.name() == QLatin1String("si")) {
            textos << atual;
            emTexto = false;
        }
    }

    // Holds just the codes written out in the file. A built-in format id is absent here and so
    // reads as an empty format.
    QMap<int, QString> codigos;  // numFmtId → formatCode
    QList<int> fontesNegrito;
    QList<QPair<int, int>> estilos;  // cellXfs: numFmtId, fontId
    QXmlStreamReader st(membros.value(QStringLiteral("xl/styles.xml")));
    // Starts at -1 so that the first font gets index 0, the number by which the formats refer to
    // it.
    int fonte = -1;
    // Both flags limit the reading to one section, because xf and font elements also occur
    // elsewhere in the styles and would upset the indexes.
    bool emCellXfs = false, emFonts = false;
    while (!st.atEnd()) {
        st.readNext();
        const auto nome = st.name();
        if (st.isStartElement()) {
            if (nome == QLatin1String("numFmt"))
                codigos.insert(st.attributes().value(QLatin1String("numFmtId")).toInt(),
                               st.attributes().value(QLatin1String("formatCode")).toString());
            else if (nome == QLatin1String("fonts"))
                emFonts = true;
            else if (emFonts && nome == QLatin1String("font"))
                ++fonte;
            else if (emFonts && nome == QLatin1String("b"))
                fontesNegrito << fonte;
            else if (nome == QLatin1String("cellXfs"))
                emCellXfs = true;
            else if (emCellXfs && nome == QLatin1String("xf"))
                estilos << qMakePair(st.attributes().value(QLatin1String("numFmtId")).toInt(),
                                     st.attributes().value(QLatin1String("fontId")).toInt());
        } else if (st.isEndElement()) {
            if (nome == QLatin1String("fonts"))
                emFonts = false;
            else if (nome == QLatin1String("cellXfs"))
                emCellXfs = false;
        }
    }

    QMap<QString, Celula> celulas;
    QXmlStreamReader ws(membros.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!ws.atEnd()) {
        ws.readNext();
        if (!ws.isStartElement() || ws.name() != QLatin1String("c"))
            continue;
        const QString ref = ws.attributes().value(QLatin1String("r")).toString();
        Celula c;
        c.tipo = ws.attributes().value(QLatin1String("t")).toString();
        if (c.tipo.isEmpty())
            c.tipo = QStringLiteral("n");
        const int estilo = ws.attributes().value(QLatin1String("s")).toInt();
        // Style 0, which is also what a missing attribute gives, is the default: no format code
        // and not bold. An index beyond the list is left the same way.
        if (estilo > 0 && estilo < estilos.size()) {
            c.formato = codigos.value(estilos[estilo].first);
            c.negrito = fontesNegrito.contains(estilos[estilo].second);
        }
        // Reads the children of the cell up to its end; a formula or other child is skipped so
        // that the reader stays in step.
        while (ws.readNextStartElement()) {
            if (ws.name() == QLatin1String("v"))
                c.valor = ws.readElementText();
            else
                ws.skipCurrentElement();
        }
        if (c.tipo == QLatin1String("s"))
            c.valor = textos.value(c.valor.toInt());
        // A cell that has just a style is stored too, with an empty value. A check that a
        // reference is missing therefore means that no cell was written there at all.
        celulas.insert(ref, c);
    }
    return celulas;
}

// Spreadsheet dates count days from this base: 29 February 2024 is 45351. The count holds for
// dates from March 1900 on, which covers the ones used here.
QString Serial(const QDate &data) { return QString::number(QDate(1899, 12, 30).daysTo(data)); }

// An Excel 97 workbook starts with the compound-document signature.
bool EXls(const QString &arquivo)
{
    // A missing file or one shorter than eight bytes gives false instead of an error.
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) && f.read(8) == QByteArray::fromHex("d0cf11e0a1b11ae1");
}

bool TemLibreOffice() { return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty(); }

// An .xls read back: LibreOffice converts it to .xlsx in a folder of its own, which LePlanilha
// reads (the conversion only reads the workbook; it does not decide what the test expects).
QMap<QString, Celula> LePlanilhaXls(const QString &xls)
{
    // Holds both the profile and the converted file, and is removed on return. With a profile of
    // its own the conversion does not depend on a LibreOffice the user has open.
    QTemporaryDir pasta;
    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(pasta.filePath(QStringLiteral("perfil"))).toString(),
                  QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                  QStringLiteral("xlsx"), QStringLiteral("--outdir"), pasta.path(), xls});
    // False also when soffice could not be started. After three minutes the process is killed, and
    // the short wait lets it end before its folder is removed.
    if (!office.waitForFinished(180000)) {
        ADD_FAILURE() << "soffice did not convert " << xls.toStdString();
        office.kill();
        office.waitForFinished(5000);
        return {};
    }
    // The converter keeps the base name and changes the extension: d.xls becomes d.xlsx in the
    // temporary folder.
    QMap<QString, Celula> celulas = LePlanilha(pasta.filePath(QFileInfo(xls).completeBaseName() + QStringLiteral(".xlsx")));
    // LibreOffice writes the general format by its name and escapes a literal blank (backslash, blank):
    // the same formats as the ones libxlsxwriter leaves out or writes plain.
    for (Celula &c : celulas) {
        if (c.formato == QLatin1String("General"))
            c.formato.clear();
        c.formato.replace(QStringLiteral("\\ "), QStringLiteral(" "));
    }
    return celulas;
}

// ---- Fixtures -----------------------------------------------------------------------------------

class Exportacao : public erp::test::UiTest {
protected:
    QString Caminho(const QString &nome) const { return pasta.filePath(nome); }
    // A fixture object is made for each test, so each starts with an empty folder that goes away
    // with it.
    QTemporaryDir pasta;
};

// A grid over an in-memory table as a screen has it: a dataset, its source, the model, the view.
class GradeDataSet : public Exportacao {
protected:
    void SetUp() override
    {
        // Chosen so that the type matters: CNPJ is digits with leading zeros and has to remain
        // text, VALOR is a decimal and ID_INTERNO is there to be left out.
        dados.FieldDefs.Add(QStringLiteral("CODIGO"), ftInteger);
        dados.FieldDefs.Add(QStringLiteral("CNPJ"), ftString, 14);
        dados.FieldDefs.Add(QStringLiteral("NOME"), ftString, 40);
        dados.FieldDefs.Add(QStringLiteral("VALOR"), ftFMTBcd, 2);
        dados.FieldDefs.Add(QStringLiteral("EMISSAO"), ftDate);
        dados.FieldDefs.Add(QStringLiteral("ALTERACAO"), ftDateTime);
        dados.FieldDefs.Add(QStringLiteral("ATIVO"), ftBoolean);
        dados.FieldDefs.Add(QStringLiteral("SITUACAO"), ftString, 1);
        dados.FieldDefs.Add(QStringLiteral("ID_INTERNO"), ftInteger);
        dados.CreateDataSet();
        dados.FieldByName(QStringLiteral("CODIGO"))->SetDisplayLabel(Q("Código"));
        // The currency sign of the display format is not expected in the workbook, where the code
        // is #,##0.00.
        dados.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("R$ #,##0.00"));
        dados.FieldByName(QStringLiteral("SITUACAO"))->OnGetText = [](TField *f, QString &texto, bool) {
            texto = f->AsString() == QLatin1String("A") ? QStringLiteral("Aberto") : QStringLiteral("Fechado");
        };
        dados.FieldByName(QStringLiteral("ID_INTERNO"))->SetVisible(false);

        // The second and third records carry the nulls. ALTERACAO has a time of day in the first
        // and midnight in the second, which decides between the formats with and without the time.
        dados.AppendRecord({7, QStringLiteral("00123456000191"), Q("Ração Sul"), 1234.5,
                            QDateTime(QDate(2026, 12, 17), QTime(0, 0)),
                            QDateTime(QDate(2026, 12, 17), QTime(14, 30, 15)), true,
                            QStringLiteral("A"), 99});
        dados.AppendRecord({8, QStringLiteral("0012"), QStringLiteral("Beta"), QVariant(),
                            QVariant(), QDateTime(QDate(2026, 1, 2), QTime(0, 0)), false,
                            QStringLiteral("F"), 98});
        dados.AppendRecord({9, QVariant(), QStringLiteral("Alfa"), -0.5,
                            QDateTime(QDate(2025, 3, 1), QTime(0, 0)), QVariant(), QVariant(),
                            QStringLiteral("A"), 97});
        dados.First();
        modelo = std::make_unique<TDataSetModel>(&fonte);
        view.setModel(modelo.get());
    }

    // Declared in the order of use: the view is destroyed first, then the model, the source and
    // the dataset, so none is left pointing at something already gone.
    TDataSet dados{QStringLiteral("Q_Teste")};
    TDataSource fonte{&dados};
    std::unique_ptr<TDataSetModel> modelo;
    QTableView view;
};

// ---- Asking for the file ------------------------------------------------------------------------

TEST_F(Exportacao, FileQuestion)
{
    const QString existente = Caminho(QStringLiteral("existente.xlsx"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // roteiro queues the expected dialogs just before the call. An empty esperado stands for both
    // a cancelled dialog and a refused replacement, which the caller cannot tell apart.
    struct Caso {
        const char *nome;
        std::function<void()> roteiro;
        QString esperado;
    } casos[] = {
        {"cancelled", [&] { dialogs.expectFileDialogCancel(); }, QString()},
        {"new file, no question", [&] { dialogs.expectFileDialog(Caminho(QStringLiteral("novo.xlsx"))); },
         Caminho(QStringLiteral("novo.xlsx"))},
        {"name without extension gets .xlsx",
         [&] { dialogs.expectFileDialog(Caminho(QStringLiteral("relatorio"))); },
         Caminho(QStringLiteral("relatorio.xlsx"))},
        {"existing file, replaced",
         [&] {
             dialogs.expectFileDialog(existente);
             dialogs.expectMessage(Q("Arquivo já existe. Deseja substituí-lo?"), mrYes)
                 .withType(mtConfirmation)
                 .withButtons({mrYes, mrNo});
         },
         existente},
        {"existing file, kept",
         [&] {
             dialogs.expectFileDialog(existente);
             dialogs.expectMessage(Q("Arquivo já existe. Deseja substituí-lo?"), mrNo);
         },
         QString()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Drops what the previous case showed, since the title check below looks at the first
        // dialog on the list.
        dialogs.clearShown();
        caso.roteiro();
        EXPECT_EQ(SelecionaArquivoExportacao(), caso.esperado);
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Exportar dados do grid"));
        dialogs.verify();
    }
}

// ---- Extension dispatch -------------------------------------------------------------------------

TEST_F(Exportacao, ExtensionDecidesWhatIsWritten)
{
    QStandardItemModel modelo(1, 1);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Nome")});
    modelo.setItem(0, 0, new QStandardItem(QStringLiteral("Alfa")));
    // A grid view can be built on a bare model, without a widget; row 1 of the workbook holds its
    // header labels and A2 the first value.
    const TGradeView grade(&modelo);

    struct Caso {
        const char *nome;
        QString escolhido;  // what the user types
        QString gravado;    // the file written; empty: none
        QString erro;       // the start of the error raised; empty: none
    } casos[] = {
        {"xlsx", QStringLiteral("a.xlsx"), QStringLiteral("a.xlsx"), {}},
        {"XLSX in capitals", QStringLiteral("b.XLSX"), QStringLiteral("b.XLSX"), {}},
        {"no extension", QStringLiteral("c"), QStringLiteral("c.xlsx"), {}},
        {"other extension", QStringLiteral("f.csv"), {}, Q("Extensão de arquivo não suportada!")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogs.clearShown();
        dialogs.expectFileDialog(Caminho(caso.escolhido));
        // The completion message is expected just for the cases that write; for f.csv the dialog
        // is followed by the error alone.
        if (caso.erro.isEmpty())
            dialogs.expectMessage(Q("Exportação do grid concluída."), mrOk).withType(mtInformation);
        // Caught here so that one case raising an error does not stop the others, and so that a
        // wrong outcome either way is reported.
        try {
            ExportaGridExcel(grade);
            EXPECT_TRUE(caso.erro.isEmpty()) << "no error raised";
        } catch (const Exception &e) {
            EXPECT_FALSE(caso.erro.isEmpty()) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().startsWith(caso.erro)) << e.Message().toStdString();
        }
        dialogs.verify();
        if (!caso.gravado.isEmpty()) {
            EXPECT_EQ(LePlanilha(Caminho(caso.gravado)).value(QStringLiteral("A2")).valor,
                      QStringLiteral("Alfa"));
        }
        // The folder must hold exactly the chosen file, with the letter case as typed and no
        // temporary file beside it. It is emptied for the next case.
        const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
        EXPECT_EQ(arquivos, caso.gravado.isEmpty() ? QStringList() : QStringList{caso.gravado});
        for (const QString &a : arquivos)
            QFile::remove(Caminho(a));
    }
}

// A name ending in .xls, in any letter case, writes an Excel 97 workbook (through LibreOffice).
TEST_F(Exportacao, XlsExtensionWritesAnExcel97Workbook)
{
    if (!TemLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: run scripts/bootstrap";
    QStandardItemModel modelo(1, 1);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Nome")});
    modelo.setItem(0, 0, new QStandardItem(QStringLiteral("Alfa")));
    const TGradeView grade(&modelo);
    for (const QString &nome : {QStringLiteral("d.xls"), QStringLiteral("e.XLS")}) {
        SCOPED_TRACE(nome.toStdString());
        dialogs.clearShown();
        dialogs.expectFileDialog(Caminho(nome));
        dialogs.expectMessage(Q("Exportação do grid concluída."), mrOk).withType(mtInformation);
        ExportaGridExcel(grade);
        dialogs.verify();
        // Checks the content and not the name: a .xlsx written under an .xls name would fail here.
        EXPECT_TRUE(EXls(Caminho(nome)));
        const QMap<QString, Celula> c = LePlanilhaXls(Caminho(nome));
        EXPECT_EQ(c.value(QStringLiteral("A1")).valor, QStringLiteral("Nome"));
        EXPECT_EQ(c.value(QStringLiteral("A2")).valor, QStringLiteral("Alfa"));
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{nome}) << "nothing but the workbook is left";
        QFile::remove(Caminho(nome));
    }
}

// Without LibreOffice (or when it fails) nothing is written, an existing file is kept as it was,
// and the error names the file instead of the completion message.
TEST_F(Exportacao, XlsWithoutLibreOfficeRaisesAndKeepsTheFile)
{
    QStandardItemModel modelo(1, 1);
    modelo.setItem(0, 0, new QStandardItem(QStringLiteral("novo")));
    const QString existente = Caminho(QStringLiteral("existente.xls"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    // /bin/true starts and ends with success but produces no file, so a good exit code alone must
    // not count as a conversion.
    struct Caso { const char *nome, *programa; } casos[] = {
        {"program missing", "/nao/existe/soffice"},
        {"program that converts nothing", "/bin/true"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        DefineProgramaOfficeExportacao(QString::fromLatin1(caso.programa));
        for (const QString &arquivo : {Caminho(QStringLiteral("novo.xls")), existente}) {
            dialogs.clearShown();
            dialogs.expectFileDialog(arquivo);
            if (arquivo == existente)
                dialogs.expectMessage(Q("Arquivo já existe. Deseja substituí-lo?"), mrYes);
            try {
                ExportaGridExcel(TGradeView(&modelo));
                ADD_FAILURE() << "no error raised";
            } catch (const Exception &e) {
                EXPECT_TRUE(e.Message().startsWith(Q("Não foi possível gravar o arquivo ") + arquivo)) << e.Message().toStdString();
                EXPECT_TRUE(e.Message().contains(QStringLiteral("LibreOffice"))) << e.Message().toStdString();
            }
            dialogs.verify();
        }
        // Neither program may leave a partial novo.xls behind or touch the bytes of the existing
        // file.
        EXPECT_FALSE(QFileInfo::exists(Caminho(QStringLiteral("novo.xls"))));
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("antigo"));
    }
    // The program path outlives this test, so it is reset for the tests that convert for real.
    DefineProgramaOfficeExportacao({});
}

TEST_F(Exportacao, KeepingAnExistingFileWritesAndShowsNothingMore)
{
    const QString existente = Caminho(QStringLiteral("existente.xlsx"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    QStandardItemModel modelo(1, 1);
    dialogs.expectFileDialog(existente);
    dialogs.expectMessage(Q("Arquivo já existe. Deseja substituí-lo?"), mrNo);
    // No completion message is queued: answering no ends the export quietly, without an exception.
    ExportaGridExcel(TGradeView(&modelo));
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antigo"));
}

TEST_F(Exportacao, ReplacingAnExistingFileWritesTheWorkbook)
{
    const QString existente = Caminho(QStringLiteral("existente.xlsx"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    QStandardItemModel modelo(1, 1);
    modelo.setItem(0, 0, new QStandardItem(QStringLiteral("novo")));
    dialogs.expectFileDialog(existente);
    dialogs.expectMessage(Q("Arquivo já existe. Deseja substituí-lo?"), mrYes);
    dialogs.expectMessage(Q("Exportação do grid concluída."));
    ExportaGridExcel(TGradeView(&modelo));
    // The old content is not a zip archive, so the cell can be read back only when the file was
    // rewritten.
    EXPECT_EQ(LePlanilha(existente).value(QStringLiteral("A2")).valor, QStringLiteral("novo"));
}

TEST_F(Exportacao, WriteFailureRaisesWithoutTheCompletionMessage)
{
    QStandardItemModel modelo(1, 1);
    // The parent folder does not exist, so the file cannot be created; the error has to name the
    // chosen path.
    const QString arquivo = Caminho(QStringLiteral("nao-existe/planilha.xlsx"));
    dialogs.expectFileDialog(arquivo);
    try {
        ExportaGridExcel(TGradeView(&modelo));
        ADD_FAILURE() << "no error raised";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(arquivo)) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

// ---- What is written ----------------------------------------------------------------------------

// The cells of the GradeDataSet grid as written: the types of the fields, number and date
// formats, bold captions, empty cells for nulls, no hidden field.
void VerificaGradeTipada(const QMap<QString, Celula> &c)
{
    // Row 1 holds the captions and rows 2 to 4 the records 7, 8 and 9; columns A to H follow the
    // visible fields. B1 shows the field name because no label was set, and F3 has the date-only
    // format because its time is midnight.
    struct Esperado {
        const char *ref;
        const char *tipo;
        QString valor;
        QString formato;
    } esperados[] = {
        {"A1", "s", Q("Código"), {}},
        {"B1", "s", QStringLiteral("CNPJ"), {}},
        {"H1", "s", QStringLiteral("SITUACAO"), {}},
        {"A2", "n", QStringLiteral("7"), {}},
        {"B2", "s", QStringLiteral("00123456000191"), {}},
        {"B3", "s", QStringLiteral("0012"), {}},
        {"C2", "s", Q("Ração Sul"), {}},
        {"D2", "n", QStringLiteral("1234.5"), QStringLiteral("#,##0.00")},
        {"D4", "n", QStringLiteral("-0.5"), QStringLiteral("#,##0.00")},
        {"E2", "n", Serial(QDate(2026, 12, 17)), QStringLiteral("dd/mm/yyyy")},
        {"F3", "n", Serial(QDate(2026, 1, 2)), QStringLiteral("dd/mm/yyyy")},
        {"G2", "b", QStringLiteral("1"), {}},
        {"G3", "b", QStringLiteral("0"), {}},
        {"H2", "s", QStringLiteral("Aberto"), {}},
        {"H3", "s", QStringLiteral("Fechado"), {}},
    };
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(e.ref);
        // Leaves this function at the first missing cell, so the checks further down are then not
        // run.
        ASSERT_TRUE(c.contains(QString::fromLatin1(e.ref)));
        const Celula &celula = c.value(QString::fromLatin1(e.ref));
        EXPECT_EQ(celula.tipo, QString::fromLatin1(e.tipo));
        EXPECT_EQ(celula.valor, e.valor);
        EXPECT_EQ(celula.formato, e.formato);
    }
    const Celula momento = c.value(QStringLiteral("F2"));
    EXPECT_EQ(momento.formato, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    // The day 46373 plus 14:30:15, which is 52215 of 86400 seconds, gives about 46373.60434. The
    // fraction is not exact in binary, hence the tolerance, which is less than a millisecond.
    EXPECT_NEAR(momento.valor.toDouble(),
                Serial(QDate(2026, 12, 17)).toDouble() + (14 * 3600 + 30 * 60 + 15) / 86400.0, 1e-9);
    EXPECT_TRUE(c.value(QStringLiteral("A1")).negrito);
    EXPECT_FALSE(c.value(QStringLiteral("A2")).negrito);
    // A null logical leaves no cell instead of a false, and a null number no cell instead of 0.
    for (const char *vazia : {"D3", "E3", "B4", "F4", "G4"})
        EXPECT_FALSE(c.contains(QString::fromLatin1(vazia))) << vazia << " is Null";
    EXPECT_FALSE(c.contains(QStringLiteral("I1"))) << "invisible field exported";
    EXPECT_FALSE(c.contains(QStringLiteral("A5")));
}

TEST_F(GradeDataSet, CellsAreTypedByFieldType)
{
    const QString arquivo = Caminho(QStringLiteral("grid.xlsx"));
    dialogs.expectFileDialog(arquivo);
    dialogs.expectMessage(Q("Exportação do grid concluída."));
    ExportaGridExcel(&view);
    VerificaGradeTipada(LePlanilha(arquivo));
}

// The .xls holds the same columns, captions and cell types as the .xlsx.
TEST_F(GradeDataSet, XlsCellsAreTypedByFieldTypeToo)
{
    if (!TemLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: run scripts/bootstrap";
    const QString arquivo = Caminho(QStringLiteral("grid.xls"));
    dialogs.expectFileDialog(arquivo);
    dialogs.expectMessage(Q("Exportação do grid concluída."));
    ExportaGridExcel(&view);
    ASSERT_TRUE(EXls(arquivo));
    VerificaGradeTipada(LePlanilhaXls(arquivo));
}

TEST_F(GradeDataSet, ColumnsAndRowsFollowTheView)
{
    // Moved and hidden columns, rows sorted by a proxy, a view too small to show every row.
    for (int i = 0; i < 200; ++i)
        dados.AppendRecord({1000 + i, QVariant(), QStringLiteral("Zeta %1").arg(i, 3, 10, QLatin1Char('0'))});
    // Together with the three records there are 203 rows, so the sheet ends at row 204. The
    // three-digit names make the order of the text equal that of the numbers: Zeta 199 comes first
    // in descending order and Zeta 000 reaches row 201.
    QSortFilterProxyModel ordem;
    ordem.setSourceModel(modelo.get());
    view.setModel(&ordem);
    view.sortByColumn(2, Qt::DescendingOrder);
    // Enabling sorting sorts again by the header's indicator, which the call before has set to
    // NOME descending, so the order stays.
    view.setSortingEnabled(true);
    // Section 2 goes to the front, giving NOME, CODIGO, CNPJ; the export must follow this visual
    // order and not the model's.
    view.horizontalHeader()->moveSection(2, 0);  // NOME first
    for (int coluna = 3; coluna < modelo->columnCount(); ++coluna)
        view.setColumnHidden(coluna, true);
    view.resize(200, 80);

    const QString arquivo = Caminho(QStringLiteral("ordem.xlsx"));
    GravaPlanilhaXLSX(TGradeView(&view), arquivo);
    const QMap<QString, Celula> c = LePlanilha(arquivo);

    EXPECT_EQ(c.value(QStringLiteral("A1")).valor, QStringLiteral("NOME"));
    EXPECT_EQ(c.value(QStringLiteral("B1")).valor, Q("Código"));
    EXPECT_EQ(c.value(QStringLiteral("C1")).valor, QStringLiteral("CNPJ"));
    EXPECT_FALSE(c.contains(QStringLiteral("D1")));
    EXPECT_EQ(c.value(QStringLiteral("A2")).valor, QStringLiteral("Zeta 199"));
    EXPECT_EQ(c.value(QStringLiteral("B2")).valor, QStringLiteral("1199"));
    EXPECT_EQ(c.value(QStringLiteral("A201")).valor, QStringLiteral("Zeta 000"));
    EXPECT_EQ(c.value(QStringLiteral("A202")).valor, Q("Ração Sul"));
    EXPECT_EQ(c.value(QStringLiteral("B202")).valor, QStringLiteral("7"));
    EXPECT_EQ(c.value(QStringLiteral("A204")).valor, QStringLiteral("Alfa"));
    EXPECT_FALSE(c.contains(QStringLiteral("A205")));
}

TEST_F(Exportacao, PlainModelsAreTypedByTheirValues)
{
    QStandardItemModel modelo(1, 6);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Qtde"),
                                      QStringLiteral("Preço"), QStringLiteral("Data"),
                                      QStringLiteral("Hora"), QStringLiteral("Vazio")});
    // The text 007 must keep its zeros, and 6:00 is a quarter of a day, 0.25. The invalid QVariant
    // gets a caption in F1 but no cell in F2.
    const QVariant valores[] = {QStringLiteral("007"), 12, 3.25, QDate(2024, 2, 29),
                                QTime(6, 0), QVariant()};
    for (int c = 0; c < 6; ++c) {
        auto *item = new QStandardItem;
        // Set through the display role, which keeps the type of the value; the constructor that
        // takes a text would turn everything into strings.
        item->setData(valores[c], Qt::DisplayRole);
        modelo.setItem(0, c, item);
    }
    const QString arquivo = Caminho(QStringLiteral("modelo.xlsx"));
    GravaPlanilhaXLSX(TGradeView(&modelo), arquivo);
    const QMap<QString, Celula> c = LePlanilha(arquivo);

    EXPECT_EQ(c.value(QStringLiteral("A2")).tipo, QStringLiteral("s"));
    EXPECT_EQ(c.value(QStringLiteral("A2")).valor, QStringLiteral("007"));
    EXPECT_EQ(c.value(QStringLiteral("B2")).valor, QStringLiteral("12"));
    EXPECT_EQ(c.value(QStringLiteral("C2")).valor, QStringLiteral("3.25"));
    EXPECT_EQ(c.value(QStringLiteral("D2")).valor, Serial(QDate(2024, 2, 29)));
    EXPECT_EQ(c.value(QStringLiteral("D2")).formato, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(c.value(QStringLiteral("E2")).valor, QStringLiteral("0.25"));
    EXPECT_EQ(c.value(QStringLiteral("E2")).formato, QStringLiteral("hh:mm:ss"));
    EXPECT_EQ(c.value(QStringLiteral("F1")).valor, QStringLiteral("Vazio"));
    EXPECT_FALSE(c.contains(QStringLiteral("F2")));
}

}  // namespace
