#pragma once
// Routines of the shared unit that touch the workstation rather than the database: folders,
// opening or printing a document with the program the desktop associates with it, merging
// PDF files, and the name of the workstation.
//
// Folders answer without a closing separator, except DiretorioTemporario.
#include <QString>
#include <QStringList>

// ---- Folders ------------------------------------------------------------------------------------

// The folder of the system's shared libraries ("/usr/lib"), where the desktop original answered
// its system folder.
QString DiretorioSistema();

// The user's private temporary folder, with its closing "/": the subfolder "erp-<uid>" of the
// system temporary folder (TMPDIR, else /tmp), created with mode 0700 when missing. Because
// callers write fixed names there ("Merge.pdf"), the folder is never shared with other users:
// when it exists but is not a folder owned by this user (a link, another user's folder), raises
// Exception instead of answering it; a folder of this user open to others is closed (0700).
QString DiretorioTemporario();

// Shell folder numbers (CSIDL) that PastaEspecial knows. Flag bits above 0xFF (create, don't
// verify) are ignored.
constexpr int CSIDL_DESKTOP = 0x0000;           // desktop (XDG_DESKTOP_DIR)
constexpr int CSIDL_PERSONAL = 0x0005;          // documents (XDG_DOCUMENTS_DIR)
constexpr int CSIDL_MYMUSIC = 0x000D;           // music
constexpr int CSIDL_MYVIDEO = 0x000E;           // videos
constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;  // desktop
constexpr int CSIDL_FONTS = 0x0014;             // the user's fonts
constexpr int CSIDL_APPDATA = 0x001A;           // the user's settings (XDG_CONFIG_HOME)
constexpr int CSIDL_LOCAL_APPDATA = 0x001C;     // the user's data (XDG_DATA_HOME)
constexpr int CSIDL_INTERNET_CACHE = 0x0020;    // the user's cache (XDG_CACHE_HOME)
constexpr int CSIDL_COMMON_APPDATA = 0x0023;    // data shared by all users (first of XDG_DATA_DIRS)
constexpr int CSIDL_SYSTEM = 0x0025;            // DiretorioSistema
constexpr int CSIDL_MYPICTURES = 0x0027;        // pictures
constexpr int CSIDL_PROFILE = 0x0028;           // the home folder

// The path of the shell folder `csidl` (one of the numbers above); an empty text for any
// other number. The folder is not created.
QString PastaEspecial(int csidl);
// PastaEspecial(CSIDL_COMMON_APPDATA).
QString PastaDadosComuns();

// ---- Documents ----------------------------------------------------------------------------------

// When the file exists, hands it to the desktop to be opened with its associated program and
// answers whether the desktop took it; a missing file answers false. No message either way.
bool AbreArquivo(const QString &arquivo);
// When the file exists, prints it with the default printer ("lp", no window) and answers
// whether the print job was accepted; a missing file answers false. No message either way.
bool ImprimeArquivo(const QString &arquivo);
// Hands a web address (http or https only) to the desktop's browser and answers whether the
// desktop took it; any other address answers false. No message either way.
bool AbreEndereco(const QString &endereco);

namespace erp {
// How AbreArquivo and ImprimeArquivo reach the desktop. The installed launcher opens through
// QDesktopServices and prints by running "lp" with an argument list (no shell), waiting for it to
// spool the job; tests install their own so that no program is started. Paths are absolute.
class DocumentLauncher {
public:
    virtual ~DocumentLauncher() = default;
    virtual bool Open(const QString &path) = 0;
    virtual bool Print(const QString &path) = 0;
    // A web address (AbreEndereco); the desktop's browser unless a launcher says otherwise.
    virtual bool OpenUrl(const QString &url);
};
// Installs `launcher` (not owned); nullptr puts the desktop one back. Returns the one replaced.
DocumentLauncher *SetDocumentLauncher(DocumentLauncher *launcher);
}  // namespace erp

// ---- PDF merging --------------------------------------------------------------------------------

// Merges the pages of `arquivos`, file after file in list order, into DiretorioTemporario() +
// `nome` (replacing a file of that name) and answers that path. Empty entries of the list (a
// title that produced no file) are skipped; a single file is still written to the target.
// Raises Exception, and writes nothing, when the list holds no file, when a file is missing or
// is not a readable PDF (the message names the file), or when the target cannot be written.
QString MesclaPDFs(const QStringList &arquivos, const QString &nome);

// The desktop original merged through an outside COM component that callers checked for and
// installed first. The merger is now part of the program: DLLDisponivel answers true for that
// component's two files ("PDFSplitMerge.DLL", "pdfkit.dll", any letter case) and false for any
// other name, without loading anything; InstalaPDFSplitMerge does nothing and shows nothing.
// No library is copied, registered or run with raised rights.
bool DLLDisponivel(const QString &biblioteca);
void InstalaPDFSplitMerge(bool mostraMensagem);

// ---- Workstation --------------------------------------------------------------------------------

// The workstation's name in capitals: the remote-session client's name (environment variable
// "ClientName", trimmed) unless it is empty, equals "Console" or "MS Sans Serif", is shorter than
// 4 characters or holds "?" or "ÿ"; in those cases the computer's name (the host name up to its
// first ".", at most 15 characters).
QString NomeComputadorCliente();

namespace erp::arquivos {
// The rule of NomeComputadorCliente over given texts (the client name as read, the host name).
QString NomeEstacao(const QString &clientName, const QString &hostName);
}  // namespace erp::arquivos
