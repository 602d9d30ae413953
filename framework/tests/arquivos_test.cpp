// Workstation helpers: the private temporary folder, shell folders, opening and printing
// documents through the launcher seam, PDF merging read back with poppler's tools, and the
// workstation name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "Exceptions.h"
#include "U_ERP_Arquivos.h"

namespace {

// Checks the workstation helpers inside surroundings the tests control: a scope object swaps
// environment variables and restores them, so the temporary folder, the XDG folders and the client
// name can be set case by case. Merges are judged by results: small PDFs are painted with Qt,
// merged, and read back with pdfinfo and pdftotext, which must be installed. Opening and printing
// go to a recording launcher that each test of that group installs and takes out again, so no
// viewer or browser starts. The remaining tests run tables of inputs through the functions for
// shell folders, component names and workstation names.
QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

// Sets an environment variable for one scope and puts the old value back.
class Ambiente {
public:
    // Notes the old state before writing the new value; after qputenv it could no longer be read.
    Ambiente(const char *nome, const QByteArray &valor) : m_nome(nome)
    {
        // qgetenv returns an empty array both for a variable that is unset and for one set to
        // nothing, so its presence is kept apart from its value.
        m_tinha = qEnvironmentVariableIsSet(nome);
        m_antigo = qgetenv(nome);
        qputenv(nome, valor);
    }
    // A variable that did not exist before is removed again rather than left behind empty, since
    // code reading it may tell the two apart.
    ~Ambiente()
    {
        if (m_tinha)
            qputenv(m_nome, m_antigo);
        else
            qunsetenv(m_nome);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char *m_nome;
    bool m_tinha = false;
    QByteArray m_antigo;
};

// Output of a poppler tool run with an argument list; fails the test when it does not run.
QString Executa(const QString &programa, const QStringList &argumentos)
{
    // The checks here do not stop the test: after a failed run the function still returns whatever
    // was printed, often nothing, and the caller's own comparison then fails as well.
    QProcess processo;
    processo.start(programa, argumentos);
    // False after 30 seconds without an end, and also when the program could not be started.
    EXPECT_TRUE(processo.waitForFinished(30000)) << programa.toStdString();
    EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// Takes the first line that begins with "Pages:" and drops those six characters: "Pages:   4"
// leaves "   4", trimmed and converted to 4. Output without such a line gives -1, which matches no
// real page count.
int Paginas(const QString &pdf)
{
    const QString info = Executa(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &linha : info.split(QLatin1Char('\n'))) {
        if (linha.startsWith(QLatin1String("Pages:")))
            return linha.mid(6).trimmed().toInt();
    }
    return -1;
}

// The text of each page, trimmed.
QStringList TextoPorPagina(const QString &pdf)
{
    // The "-" sends the text to standard output, where pdftotext ends each page with a form feed.
    // Two pages arrive as "A\fB\f" and split into "A", "B" and an empty rest.
    QStringList paginas =
        Executa(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    // Removes just that one rest after the final form feed, so a blank last page of the document
    // would still be counted.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    for (QString &pagina : paginas)
        pagina = pagina.trimmed();
    return paginas;
}

// Each test gets TMPDIR of its own, so the merged files land in a folder the test owns.
class Arquivos : public ::testing::Test {
protected:
    // The test's folders are members, created before TMPDIR changes, so they lie outside the
    // folder being tested. Without a valid folder the test stops here instead of working in the
    // real temporary folder.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ambiente = std::make_unique<Ambiente>("TMPDIR", QFile::encodeName(tmp.path()));
    }
    // Gives TMPDIR back while the folder it names still exists; the folder itself goes later, with
    // the test object.
    void TearDown() override { ambiente.reset(); }

    // A PDF with one page per text, each page showing its text.
    QString CriaPDF(const QString &nome, const QStringList &textos)
    {
        // Sources are written to a folder of their own, so whatever appears under TMPDIR comes
        // from the code under test.
        const QString caminho = fontes.filePath(nome);
        QPdfWriter writer(caminho);
        QPainter painter(&writer);
        QFont fonte = painter.font();
        fonte.setPointSize(24);
        painter.setFont(fonte);
        for (qsizetype i = 0; i < textos.size(); ++i) {
            // The writer starts with its first page open, so a new one is begun from the second
            // text on; doing it for the first too would put a blank page in front.
            if (i > 0)
                writer.newPage();
            // The point is in device units, 1200 to the inch by default for QPdfWriter, so the
            // baseline lies 1.25 inch below the top of the drawing area.
            painter.drawText(QPointF(500, 1500), textos[i]);
        }
        // Ends the document, so the file is complete before its path is handed to a merge.
        painter.end();
        return caminho;
    }

    // One folder stands for the system's temporary folder, the other holds the source PDFs.
    QTemporaryDir tmp;
    QTemporaryDir fontes;
    std::unique_ptr<Ambiente> ambiente;
};

TEST_F(Arquivos, TemporaryFolderIsPrivateToTheUserAndEndsWithASeparator)
{
    const QString pasta = DiretorioTemporario();
    // The slash in the prefix makes this demand a folder below TMPDIR, not TMPDIR itself nor a
    // neighbour whose name merely starts alike.
    EXPECT_TRUE(pasta.startsWith(QDir::cleanPath(tmp.path()) + QLatin1Char('/'))) << pasta.toStdString();
    EXPECT_TRUE(pasta.endsWith(QLatin1Char('/')));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(pasta).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask keeps the nine permission bits and leaves out the file type, which st_mode also
    // carries.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(DiretorioTemporario(), pasta) << "the second call reuses the folder";
}

TEST_F(Arquivos, TemporaryFolderOpenToOthersIsClosed)
{
    const QString pasta = DiretorioTemporario();
    // chmod sets the bits exactly, unaffected by the umask, so the folder really is open to
    // everyone before the next call has to narrow it to 0700.
    ASSERT_EQ(chmod(QFile::encodeName(pasta).constData(), 0777), 0);
    DiretorioTemporario();
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(pasta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Arquivos, TemporaryFolderPlantedAsALinkIsRefused)
{
    // The first call is made to learn the folder's name, which the test then gives to a link
    // pointing elsewhere.
    const QString pasta = DiretorioTemporario();
    ASSERT_TRUE(QDir(pasta).removeRecursively());
    QTemporaryDir alvo;
    // The trailing slash is cut off because the link needs the plain name, and the real folder had
    // to go first because link creation fails on an existing name.
    ASSERT_TRUE(QFile::link(alvo.path(), pasta.chopped(1)));
    EXPECT_THROW(DiretorioTemporario(), Exception);
    // Merging must fail the same way, as its target lies in that folder; the check below shows
    // that nothing was written through the link.
    EXPECT_THROW(MesclaPDFs({CriaPDF(QStringLiteral("a.pdf"), {QStringLiteral("A")})},
                            QStringLiteral("Merge.pdf")),
                 Exception);
    EXPECT_FALSE(QFileInfo::exists(alvo.filePath(QStringLiteral("Merge.pdf"))));
}

TEST_F(Arquivos, MergeKeepsListOrderAndEveryPage)
{
    const QString a = CriaPDF(QStringLiteral("a.pdf"), {QStringLiteral("ALFA1")});
    const QString b = CriaPDF(QStringLiteral("b.pdf"), {QStringLiteral("BETA1"), QStringLiteral("BETA2")});
    const QString c = CriaPDF(QStringLiteral("c.pdf"), {QStringLiteral("GAMA1")});

    // The list is deliberately not alphabetical, so an order taken from file names would show in
    // the page texts. The pages add up as 1 + 1 + 2 = 4.
    const QString mesclado = MesclaPDFs({c, a, b}, QStringLiteral("Merge.pdf"));

    EXPECT_EQ(mesclado, DiretorioTemporario() + QStringLiteral("Merge.pdf"));
    EXPECT_EQ(Paginas(mesclado), 4);
    EXPECT_EQ(TextoPorPagina(mesclado),
              QStringList({QStringLiteral("GAMA1"), QStringLiteral("ALFA1"), QStringLiteral("BETA1"),
                           QStringLiteral("BETA2")}));
}

// With a single source the result must still be a file under the requested name, not the source's
// own path handed back.
TEST_F(Arquivos, MergeOfOneFileStillWritesTheTarget)
{
    const QString a = CriaPDF(QStringLiteral("a.pdf"), {QStringLiteral("ALFA1")});
    const QString mesclado = MesclaPDFs({a}, Q("Danfe17122026103000.pdf"));
    EXPECT_EQ(QFileInfo(mesclado).fileName(), Q("Danfe17122026103000.pdf"));
    EXPECT_EQ(TextoPorPagina(mesclado), QStringList{QStringLiteral("ALFA1")});
}

TEST_F(Arquivos, MergeSkipsEmptyEntriesAndReplacesAnEarlierTarget)
{
    const QString a = CriaPDF(QStringLiteral("a.pdf"), {QStringLiteral("ALFA1")});
    const QString b = CriaPDF(QStringLiteral("b.pdf"), {QStringLiteral("BETA1")});
    // Leaves a target of two pages behind, so that the second merge would show three pages if it
    // appended and ALFA1 if it kept the old file.
    MesclaPDFs({a, b}, QStringLiteral("Merge.pdf"));

    // The empty entry and the blank one are passed over, which leaves b as the sole source.
    const QString mesclado = MesclaPDFs({QString(), b, QStringLiteral(" ")}, QStringLiteral("Merge.pdf"));
    EXPECT_EQ(TextoPorPagina(mesclado), QStringList{QStringLiteral("BETA1")});
}

TEST_F(Arquivos, MergeFailuresRaiseNamingTheFileAndWriteNothing)
{
    const QString a = CriaPDF(QStringLiteral("a.pdf"), {QStringLiteral("ALFA1")});
    const QString faltando = fontes.filePath(QStringLiteral("nao-existe.pdf"));
    const QString texto = fontes.filePath(QStringLiteral("texto.pdf"));
    {
        // The inner block closes the file, so its text is on disk before the merge reads it.
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e um PDF\n");
    }
    // A valid file stands before the missing one, so failing halfway must leave no partial target
    // either. With nothing but empty entries there is no source to name, and the message has to
    // cite the target.
    struct Caso {
        const char *nome;
        QStringList arquivos;
        QString citado;  // a text the message must hold
    } casos[] = {
        {"missing file", {a, faltando}, faltando},
        {"not a PDF", {texto, a}, texto},
        {"no file at all", {QString(), QString()}, QStringLiteral("Merge.pdf")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        try {
            MesclaPDFs(caso.arquivos, QStringLiteral("Merge.pdf"));
            // Reached when the merge returns normally; the handler below then does not run, and
            // without this line the case would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(caso.citado)) << e.Message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(DiretorioTemporario() + QStringLiteral("Merge.pdf")));
    }
}

// ---- Opening and printing ---------------------------------------------------------------------

class Registrador : public erp::DocumentLauncher {
public:
    // Each call is noted with a prefix for its kind, so one list shows kind, argument and order
    // together. The answer is the same for all three and can be switched by a test.
    bool Open(const QString &path) override
    {
        chamadas << QStringLiteral("open ") + path;
        return resposta;
    }
    bool Print(const QString &path) override
    {
        chamadas << QStringLiteral("print ") + path;
        return resposta;
    }
    bool OpenUrl(const QString &url) override
    {
        chamadas << QStringLiteral("url ") + url;
        return resposta;
    }
    QStringList chamadas;
    bool resposta = true;
};

// The previous launcher has to be put back after each test, because the recorder is a member and
// is destroyed with the test object while the installed pointer would remain.
class Documentos : public ::testing::Test {
protected:
    void SetUp() override { anterior = erp::SetDocumentLauncher(&registrador); }
    void TearDown() override { erp::SetDocumentLauncher(anterior); }
    Registrador registrador;
    erp::DocumentLauncher *anterior = nullptr;
    QTemporaryDir pasta;
};

TEST_F(Documentos, MissingFileOrFolderAnswersFalseWithoutLaunching)
{
    // A name that does not exist, an existing folder and an empty path: being present is not
    // enough, it must be a file.
    for (const QString &caminho : {pasta.filePath(QStringLiteral("nao-existe.pdf")), pasta.path(), QString()}) {
        SCOPED_TRACE(caminho.toStdString());
        EXPECT_FALSE(AbreArquivo(caminho));
        EXPECT_FALSE(ImprimeArquivo(caminho));
    }
    EXPECT_TRUE(registrador.chamadas.isEmpty()) << registrador.chamadas.join(", ").toStdString();
}

TEST_F(Documentos, ExistingFileReachesTheLauncherAsAnAbsolutePath)
{
    // A name starting with a dash could be read as an option by a program that receives it; as an
    // absolute path it starts with a slash. Blanks and the accented letter must arrive unchanged.
    const QString arquivo = pasta.filePath(QStringLiteral("-boleto com espaço.pdf"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString anteriorDir = QDir::currentPath();
    // The bare file name is resolved against the current folder. That folder belongs to the whole
    // process, so it is restored right after the call.
    QDir::setCurrent(pasta.path());
    const bool abriu = AbreArquivo(QFileInfo(arquivo).fileName());
    QDir::setCurrent(anteriorDir);

    EXPECT_TRUE(abriu);
    EXPECT_TRUE(ImprimeArquivo(arquivo));
    const QString absoluto = QFileInfo(arquivo).absoluteFilePath();
    EXPECT_EQ(registrador.chamadas,
              QStringList({QStringLiteral("open ") + absoluto, QStringLiteral("print ") + absoluto}));

    registrador.resposta = false;
    EXPECT_FALSE(AbreArquivo(arquivo)) << "a refused hand-over is not reported as done";
    EXPECT_FALSE(ImprimeArquivo(arquivo));
}

// Only web addresses reach the browser; files, programs and other schemes are refused.
TEST_F(Documentos, OnlyWebAddressesReachTheBrowser)
{
    EXPECT_TRUE(AbreEndereco(QStringLiteral("http://10.1.2.3:8080/erp-nfe/")));
    EXPECT_TRUE(AbreEndereco(QStringLiteral("https://emissor.local/erp-nfe/")));
    for (const char *endereco : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "http://", "", "smb://srv/x"})
        EXPECT_FALSE(AbreEndereco(QString::fromLatin1(endereco))) << endereco;
    EXPECT_EQ(registrador.chamadas, QStringList({QStringLiteral("url http://10.1.2.3:8080/erp-nfe/"),
                                                 QStringLiteral("url https://emissor.local/erp-nfe/")}));
}

// ---- Shell folders ----------------------------------------------------------------------------

TEST(PastasEspeciais, CommonDataIsTheFirstSystemDataFolder)
{
    // The last case sets the variable to an empty value rather than removing it; the XDG
    // specification treats both alike.
    struct Caso {
        const char *nome;
        QByteArray xdgDataDirs;
        QString esperado;
    } casos[] = {
        {"first entry", "/opt/dados/:/usr/share", QStringLiteral("/opt/dados")},
        {"relative entries skipped", "relativo:/srv/comum", QStringLiteral("/srv/comum")},
        {"unset falls back to the XDG default", "", QStringLiteral("/usr/local/share")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Ambiente ambiente("XDG_DATA_DIRS", caso.xdgDataDirs);
        EXPECT_EQ(PastaDadosComuns(), caso.esperado);
        EXPECT_EQ(PastaEspecial(CSIDL_COMMON_APPDATA | 0x8000), caso.esperado) << "flag bits ignored";
    }
}

TEST(PastasEspeciais, UserFoldersFollowXdgAndUnknownNumbersAreEmpty)
{
    QTemporaryDir casa;
    // Both variables point into a temporary folder, so the answers cannot depend on the account
    // running the tests.
    Ambiente home("HOME", QFile::encodeName(casa.path()));
    Ambiente config("XDG_CONFIG_HOME", QFile::encodeName(casa.filePath(QStringLiteral("cfg"))));
    EXPECT_EQ(PastaEspecial(CSIDL_PROFILE), QDir::cleanPath(casa.path()));
    EXPECT_EQ(PastaEspecial(CSIDL_APPDATA), casa.filePath(QStringLiteral("cfg")));
    EXPECT_EQ(PastaEspecial(CSIDL_SYSTEM), DiretorioSistema());
    // A number without a known folder must give an empty string instead of some default folder.
    for (int desconhecido : {0x0002, 0x0024, 0x002E, 0x00FF})
        EXPECT_EQ(PastaEspecial(desconhecido), QString()) << desconhecido;
}

// ---- The PDF component stand-ins --------------------------------------------------------------

TEST(ComponentePDF, OnlyTheMergerFilesAreAvailable)
{
    // Letter case does not matter, but the comparison is with the bare name: a path ending in a
    // known name is refused.
    struct Caso {
        const char *nome;
        bool disponivel;
    } casos[] = {
        {"PDFSplitMerge.DLL", true}, {"pdfkit.dll", true}, {"PDFKIT.DLL", true},
        {"pdfsplitmerge.dll", true}, {"CobreBemX.dll", false}, {"", false},
        {"/usr/lib/pdfkit.dll", false},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(DLLDisponivel(Q(caso.nome)), caso.disponivel) << caso.nome;
    InstalaPDFSplitMerge(true);  // nothing to install; no dialog may come up
}

// ---- Workstation name -------------------------------------------------------------------------

TEST(NomeComputador, ClientNameUnlessItIsAPlaceholder)
{
    // The host name loses its domain and goes to capitals: "servidor-ts01.filial.example" becomes
    // "SERVIDOR-TS01", whose 13 characters stay under the limit of 15.
    const QString host = QStringLiteral("servidor-ts01.filial.example");
    const QString hostCurto = QStringLiteral("SERVIDOR-TS01");
    // A client name needs at least four characters after trimming; " abc " has three and gives way
    // to the host name. "Console" is matched with exact letter case. A null host name selects the
    // common one above, and "estacao-financeiro-07", 21 characters long, keeps its first 15.
    struct Caso {
        const char *nome;
        const char *clientName;
        const char *hostName;
        QString esperado;
    } casos[] = {
        {"remote client, trimmed and in capitals", "  caixa-03 ", nullptr, QStringLiteral("CAIXA-03")},
        {"accented client name", "estação1", nullptr, Q("ESTAÇÃO1")},
        {"exactly four characters", "pdv1", nullptr, QStringLiteral("PDV1")},
        {"no remote session", "", nullptr, hostCurto},
        {"only blanks", "   ", nullptr, hostCurto},
        {"console session", "Console", nullptr, hostCurto},
        {"font name read as client", "MS Sans Serif", nullptr, hostCurto},
        {"three characters", "abc", nullptr, hostCurto},
        {"three characters after trimming", " abc ", nullptr, hostCurto},
        {"question mark", "ca?xa", nullptr, hostCurto},
        {"y with diaeresis", "caixaÿ", nullptr, hostCurto},
        {"console in other letter case is a name", "CONSOLE", nullptr, QStringLiteral("CONSOLE")},
        {"host name cut to 15 characters", "", "estacao-financeiro-07", QStringLiteral("ESTACAO-FINANCE")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(erp::arquivos::NomeEstacao(Q(caso.clientName),
                                             caso.hostName ? Q(caso.hostName) : host),
                  caso.esperado);
    }
}

TEST(NomeComputador, ReadsTheClientNameFromTheEnvironment)
{
    {
        // The block ends the first setting before the second begins, so each is restored in its
        // own turn.
        Ambiente ambiente("ClientName", "term-07");
        EXPECT_EQ(NomeComputadorCliente(), QStringLiteral("TERM-07"));
    }
    Ambiente ambiente("ClientName", "Console");
    // "Console" leads to the real machine's name, which the test cannot know; it therefore checks
    // properties of the result: not empty, at most 15 characters, in capitals.
    const QString nome = NomeComputadorCliente();
    EXPECT_FALSE(nome.isEmpty());
    EXPECT_LE(nome.size(), 15);
    EXPECT_EQ(nome, nome.toUpper());
}

}  // namespace
