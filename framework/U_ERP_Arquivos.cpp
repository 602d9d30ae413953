/*
 * Gives the program its folders, opens and prints documents, merges PDFs and names the
 * workstation. Opening and printing first resolve the file to an absolute path, then go through
 * the launcher set by SetDocumentLauncher, or the desktop one when none is set. Merging builds the
 * whole PDF in memory and saves it in the per-user temporary folder, which is checked on every
 * call.
 */
#include "U_ERP_Arquivos.h"

#include "Exceptions.h"
#include "Strings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

// Plain std::shared_ptr in qpdf's interfaces (no PointerHolder).
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <memory>
#include <vector>

// ---- Folders ------------------------------------------------------------------------------------

QString DiretorioSistema()
{
    return QStringLiteral("/usr/lib");
}

// The folder is per user, for example "/tmp/erp-1000/" for user id 1000. The result ends in a
// slash because callers such as MesclaPDFs append the file name directly.
QString DiretorioTemporario()
{
    const uid_t uid = geteuid();
    const QString pasta =
        QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/erp-") + QString::number(uid);
    const QByteArray nativo = QFile::encodeName(pasta);

    // An existing folder is the normal case after the first call, so EEXIST is not an error; the
    // checks below decide whether that folder can be used.
    if (mkdir(nativo.constData(), 0700) != 0 && errno != EEXIST)
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária %1: %2")
                            .arg(pasta, QString::fromLocal8Bit(strerror(errno))));
    struct stat st {};
    // lstat describes a symbolic link itself instead of its target, so a link standing in the
    // folder's place fails the S_ISDIR test below.
    if (lstat(nativo.constData(), &st) != 0)
        throw Exception(QStringLiteral("Não foi possível ler a pasta temporária %1: %2")
                            .arg(pasta, QString::fromLocal8Bit(strerror(errno))));
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid)
        throw Exception(
            QStringLiteral("A pasta temporária %1 não é uma pasta deste usuário.").arg(pasta));
    // Any group or other permission bit triggers the chmod: mode 0755 leaves 055 after the mask
    // and is narrowed to 0700.
    if ((st.st_mode & 077) != 0 && chmod(nativo.constData(), 0700) != 0)
        throw Exception(QStringLiteral("Não foi possível proteger a pasta temporária %1: %2")
                            .arg(pasta, QString::fromLocal8Bit(strerror(errno))));
    return pasta + QLatin1Char('/');
}

namespace {

QString PrimeiraPastaDadosSistema()
{
    QString lista = qEnvironmentVariable("XDG_DATA_DIRS");
    if (lista.trimmed().isEmpty())
        lista = QStringLiteral("/usr/local/share:/usr/share");
    // Relative entries are skipped, so "share:/opt/dados:/usr/share" gives "/opt/dados". A list
    // with no absolute entry falls through to the fixed folder at the end.
    for (const QString &pasta : lista.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(pasta))
            return QDir::cleanPath(pasta);
    }
    return QStringLiteral("/usr/local/share");
}

QString Local(QStandardPaths::StandardLocation local)
{
    return QDir::cleanPath(QStandardPaths::writableLocation(local));
}

}  // namespace

// Only the low byte selects the folder, so flags in the higher bits, such as CSIDL_FLAG_CREATE
// (0x8000), have no effect. An identifier not listed gives an empty text, which callers must check
// before appending a name. The Generic locations are used because they carry no application name.
QString PastaEspecial(int csidl)
{
    switch (csidl & 0xFF) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return Local(QStandardPaths::DesktopLocation);
    case CSIDL_PERSONAL: return Local(QStandardPaths::DocumentsLocation);
    case CSIDL_MYMUSIC: return Local(QStandardPaths::MusicLocation);
    case CSIDL_MYVIDEO: return Local(QStandardPaths::MoviesLocation);
    case CSIDL_MYPICTURES: return Local(QStandardPaths::PicturesLocation);
    case CSIDL_FONTS: return Local(QStandardPaths::FontsLocation);
    case CSIDL_APPDATA: return Local(QStandardPaths::GenericConfigLocation);
    case CSIDL_LOCAL_APPDATA: return Local(QStandardPaths::GenericDataLocation);
    case CSIDL_INTERNET_CACHE: return Local(QStandardPaths::GenericCacheLocation);
    case CSIDL_PROFILE: return Local(QStandardPaths::HomeLocation);
    case CSIDL_COMMON_APPDATA: return PrimeiraPastaDadosSistema();
    case CSIDL_SYSTEM: return DiretorioSistema();
    default: return {};
    }
}

QString PastaDadosComuns()
{
    return PastaEspecial(CSIDL_COMMON_APPDATA);
}

// ---- Documents ----------------------------------------------------------------------------------

namespace {

class DesktopLauncher final : public erp::DocumentLauncher {
public:
    bool Open(const QString &path) override
    {
        // True means the desktop accepted the request, not that the document was shown.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool Print(const QString &path) override
    {
        QProcess lp;
        lp.setProcessChannelMode(QProcess::MergedChannels);
        // The "--" ends lp's options, so the path is always read as a file name. This call blocks
        // the caller: up to 10 seconds for the start and 60 for the end.
        lp.start(QStringLiteral("lp"), {QStringLiteral("--"), path});
        if (!lp.waitForStarted(10000))
            return false;
        if (!lp.waitForFinished(60000)) {
            lp.kill();
            lp.waitForFinished(1000);
            return false;
        }
        // Exit code 0 means lp queued the job; it does not tell whether the paper came out.
        return lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
    }
};

// Not owned: whoever sets a launcher keeps it alive until another one, or null, replaces it. Null
// selects the desktop launcher.
erp::DocumentLauncher *g_launcher = nullptr;

erp::DocumentLauncher &Launcher()
{
    static DesktopLauncher desktop;
    return g_launcher ? *g_launcher : desktop;
}

// The absolute path of an existing file (not a folder); empty when there is none.
QString ArquivoExistente(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return {};
    const QFileInfo info(arquivo);
    return info.isFile() ? info.absoluteFilePath() : QString();
}

}  // namespace

erp::DocumentLauncher *erp::SetDocumentLauncher(DocumentLauncher *launcher)
{
    // The previous launcher is returned so that the caller can put it back afterwards.
    DocumentLauncher *anterior = g_launcher;
    g_launcher = launcher;
    return anterior;
}

bool AbreArquivo(const QString &arquivo)
{
    const QString caminho = ArquivoExistente(arquivo);
    return !caminho.isEmpty() && Launcher().Open(caminho);
}

bool ImprimeArquivo(const QString &arquivo)
{
    const QString caminho = ArquivoExistente(arquivo);
    return !caminho.isEmpty() && Launcher().Print(caminho);
}

// DesktopLauncher does not redefine this, so web addresses opened through it arrive here.
bool erp::DocumentLauncher::OpenUrl(const QString &url) { return QDesktopServices::openUrl(QUrl(url)); }

bool AbreEndereco(const QString &endereco)
{
    const QUrl url(endereco, QUrl::StrictMode);
    // Only http and https with a host go on; a local file or mail address returns false without
    // reaching the launcher. QUrl lowercases the scheme, so "HTTP" is accepted too.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) || url.host().isEmpty())
        return false;
    return Launcher().OpenUrl(url.toString());
}

// ---- PDF merging --------------------------------------------------------------------------------

QString MesclaPDFs(const QStringList &arquivos, const QString &nome)
{
    const QString destino = DiretorioTemporario() + nome;

    QStringList fontes;
    // Blank names are ignored, but a name that is filled in and has no file stops the whole merge
    // further down.
    for (const QString &arquivo : arquivos) {
        if (!arquivo.trimmed().isEmpty())
            fontes << arquivo;
    }
    if (fontes.isEmpty())
        throw Exception(QStringLiteral("Nenhum arquivo PDF para mesclar em %1.").arg(destino));

    QByteArray pdf;
    // The source being read; the handler below uses it to choose its message. Empty means that the
    // failure belongs to the output.
    QString atual;
    try {
        QPDF saida;
        saida.setSuppressWarnings(true);
        saida.emptyPDF();
        QPDFPageDocumentHelper paginas(saida);
        // Pages copied from a source stay tied to it (and to its bytes) until the output is
        // written. Each source is read whole first: parsed from the file, every object cost a
        // seek and a read of its own.
        std::vector<std::unique_ptr<QPDF>> abertos;
        std::vector<QByteArray> conteudos;
        conteudos.reserve(std::size_t(fontes.size()));
        for (const QString &fonte : fontes) {
            atual = fonte;
            if (!QFileInfo(fonte).isFile())
                throw Exception(QStringLiteral("Arquivo PDF não encontrado: %1").arg(fonte));
            QFile arquivoFonte(fonte);
            if (!arquivoFonte.open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Não foi possível ler o PDF %1: %2").arg(fonte, arquivoFonte.errorString()));
            conteudos.push_back(arquivoFonte.readAll());
            const QByteArray &bytes = conteudos.back();
            auto entrada = std::make_unique<QPDF>();
            entrada->setSuppressWarnings(true);
            // qpdf reads from this buffer without copying it, so the bytes must stay in memory
            // until escritor.write() has run; conteudos holds them for that long.
            entrada->processMemoryFile(QFile::encodeName(fonte).constData(), bytes.constData(), std::size_t(bytes.size()));
            for (QPDFPageObjectHelper &pagina : QPDFPageDocumentHelper(*entrada).getAllPages())
                paginas.addPage(pagina, false);
            abertos.push_back(std::move(entrada));
        }
        // All sources are read by now, so an error from here on must not be blamed on the last
        // one.
        atual.clear();
        QPDFWriter escritor(saida);
        escritor.setOutputMemory();
        escritor.write();
        // getBuffer hands ownership to the caller, hence the unique_ptr; the bytes are copied into
        // pdf before it is released.
        const std::unique_ptr<Buffer> buffer(escritor.getBuffer());
        pdf = QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()),
                         qsizetype(buffer->getSize()));
    } catch (const Exception &) {
        throw;
    } catch (const std::exception &e) {
        const QString motivo = QString::fromLocal8Bit(e.what());
        if (atual.isEmpty())
            throw Exception(QStringLiteral("Não foi possível mesclar os PDFs em %1: %2")
                                .arg(destino, motivo));
        throw Exception(
            QStringLiteral("Não foi possível ler o PDF %1: %2").arg(atual, motivo));
    }

    // QSaveFile replaces the destination only on commit, so a failed write leaves an earlier merge
    // of the same name intact.
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(pdf) != pdf.size() ||
        !arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o PDF mesclado %1: %2")
                            .arg(destino, arquivo.errorString()));
    return destino;
}

bool DLLDisponivel(const QString &biblioteca)
{
    // Compares names only and loads nothing: " PDFKIT.DLL " gives true, any name besides these two
    // gives false.
    const QString nome = biblioteca.trimmed();
    return nome.compare(QLatin1String("PDFSplitMerge.DLL"), Qt::CaseInsensitive) == 0 ||
           nome.compare(QLatin1String("pdfkit.dll"), Qt::CaseInsensitive) == 0;
}

void InstalaPDFSplitMerge(bool mostraMensagem)
{
    Q_UNUSED(mostraMensagem);
}

// ---- Workstation --------------------------------------------------------------------------------

QString erp::arquivos::NomeEstacao(const QString &clientName, const QString &hostName)
{
    const QString cliente = Trim(clientName);
    // A client name is used only if it passes every test; "PDV", with three characters, falls back
    // to the host name. The comparisons are case-sensitive.
    const bool usaCliente = !cliente.isEmpty() && cliente != QLatin1String("Console") &&
                            cliente != QLatin1String("MS Sans Serif") && cliente.size() >= 4 &&
                            !cliente.contains(QLatin1Char('?')) &&
                            !cliente.contains(QChar(0x00FF));
    if (usaCliente)
        return AnsiUpperCase(cliente);
    // The host name loses its domain and is cut to 15 characters: "caixa-01.loja.local" gives
    // "CAIXA-01".
    return AnsiUpperCase(hostName.section(QLatin1Char('.'), 0, 0).left(15));
}

QString NomeComputadorCliente()
{
    // An unset ClientName reads as empty, which makes NomeEstacao use the host name.
    return erp::arquivos::NomeEstacao(qEnvironmentVariable("ClientName"),
                                      QSysInfo::machineHostName());
}
