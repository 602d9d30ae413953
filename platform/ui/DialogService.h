#pragma once
// The dialog service: the one door through which the program asks the user anything. Message
// boxes, input boxes, file and folder dialogs, the print dialog and every modal show of a form
// reach the installed service as a request. The application's service shows the real Qt dialogs
// (QtDialogService.cpp); tests install a scripted one (platform/ui/testing) that answers from a
// script and records what was shown.
//
// Screen code never calls the service directly: it uses MessageDlg, ShowMessage, InputQuery,
// TOpenDialog::Execute, TForm::ShowModal, ... (Dialogs.h, Forms.h).
#include "UiTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;
class TForm;

namespace erp::ui {

enum class DialogKind { Message, Input, OpenFile, SaveFile, SelectFolder, Print, Modal };
QString DialogKindName(DialogKind kind);  // "message box", "input box", ...

// Where a message box came from.
enum class MessageSource { MessageDlg, ShowMessage, MessageBox };

struct MessageRequest {
    MessageSource source = MessageSource::MessageDlg;
    TMsgDlgType type = mtCustom;  // the icon
    QString caption;
    QString text;                   // line breaks are "\n" ("\r" of the program converted)
    QList<TModalResult> buttons;    // in the order shown; for MessageBox the IDOK.. values
    QStringList buttonTexts;        // the text of each button, same order
    TModalResult defaultButton = mrNone;
    TModalResult escapeResult = mrCancel;  // the answer when the box is closed without a button
    int helpContext = 0;
};

struct InputRequest {
    QString caption;
    QString prompt;
    QString value;  // in: the default; out: what the user typed
};

struct FileRequest {
    DialogKind kind = DialogKind::OpenFile;  // OpenFile, SaveFile or SelectFolder
    QString title;
    QStringList nameFilters;  // Qt form, e.g. "Arquivos XML (*.xml)"
    int filterIndex = 1;      // 1-based, as the program counts it
    QString defaultExt;
    QString initialDir;
    QString fileName;         // in: proposed name; out: the chosen file or folder
    bool multiSelect = false;
    bool mustExist = false;
    bool overwritePrompt = false;
    QStringList files;        // out: every chosen file (one entry unless multiSelect)
};

enum TPrintRange { prAllPages, prSelection, prPageNums };

struct PrintRequest {
    QPrinter *printer = nullptr;  // configured by the dialog when given
    int copies = 1;
    bool collate = false;
    TPrintRange range = prAllPages;
    int fromPage = 0, toPage = 0, minPage = 0, maxPage = 0;
    QString printerName;  // out: the chosen printer
    QString outputFileName;  // out: the PDF file when "Print to File (PDF)" was chosen, else empty
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // The answer: one of request.buttons (or request.escapeResult).
    virtual TModalResult Message(const MessageRequest &request) = 0;
    // True when confirmed; request.value holds the text.
    virtual bool Input(InputRequest &request) = 0;
    // True when confirmed; request.fileName / request.files hold the choice.
    virtual bool File(FileRequest &request) = 0;
    // True when confirmed; the request holds the chosen settings.
    virtual bool Print(PrintRequest &request) = 0;
    // Shows `form` modally and returns its modal result; the real thing is form.RunModal().
    virtual TModalResult ShowModal(TForm &form) = 0;
    // Brings a window to the front with the keyboard focus (forms call it when shown).
    virtual void Activate(QWidget *window);
};

// The installed service (the one that shows real dialogs unless another was installed).
DialogService &Dialogs();
// Installs `service` (not owned); nullptr puts the real one back. Returns the one it replaces.
DialogService *SetDialogService(DialogService *service);
// The service that shows the real Qt dialogs.
DialogService &QtDialogs();

// "\r\n" and "\r" as line breaks of the original's messages become "\n".
QString MessageText(const QString &text);

}  // namespace erp::ui
