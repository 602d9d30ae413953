#pragma once
// Message boxes, input boxes and the common dialogs, with the original's names. All of them go
// through the dialog service (DialogService.h), so tests answer them from a script.
//
// Texts use "\r" (or "\r\n") as line break, as the original's messages do.
//
// Captions of MessageDlg (Portuguese, the base forms' language): mtWarning "Advertência",
// mtError "Erro", mtInformation "Informação", mtConfirmation "Confirmação", mtCustom the
// application title. Buttons: "&Sim", "&Não", "OK", "Cancela", "&Abortar", "&Repetir",
// "&Ignorar", "&Todos", "N&ão para todos", "Sim para t&odos", "&Ajuda", "&Fechar". Texts are
// translatable (context "MessageDlg").
#include "DialogService.h"
#include "UiTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

// ---- Message dialogs ---------------------------------------------------------------------------

// Shows `Msg` with the icon of `DlgType` and `Buttons`; returns the modal result of the button
// pressed (mrYes, mrNo, mrOk, mrCancel, ...). The default button is mbOK when present, else
// mbYes, else mbRetry; closing the box answers mrCancel when there is a Cancel button, else
// mrNo when there is a No button, else mrOk when there is an OK button, else mrCancel.
TModalResult MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int HelpCtx = 0);
TModalResult MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int HelpCtx, TMsgDlgBtn DefaultButton);

// An information box with an OK button, captioned with the application title.
void ShowMessage(const QString &Msg);

// ---- Windows-style message box (Application->MessageBox) ---------------------------------------
constexpr int MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
              MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30,
              MB_ICONASTERISK = 0x40, MB_ICONERROR = MB_ICONHAND, MB_ICONSTOP = MB_ICONHAND,
              MB_ICONWARNING = MB_ICONEXCLAMATION, MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr int MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
constexpr int MB_APPLMODAL = 0x0, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000,
              MB_TOPMOST = 0x40000, MB_SETFOREGROUND = 0x10000;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// The box behind Application->MessageBox: `Flags` chooses buttons (MB_OK, MB_YESNO, ...), icon
// (MB_ICONQUESTION, ...) and default button (MB_DEFBUTTON2, ...); returns IDOK, IDYES, ...
// Buttons read "OK", "Cancelar", "&Anular", "&Repetir", "&Ignorar", "&Sim", "&Não".
int MessageBox(const QString &Text, const QString &Caption, int Flags);

// ---- Input boxes -------------------------------------------------------------------------------

// The text typed, or `ADefault` when the box is cancelled.
QString InputBox(const QString &ACaption, const QString &APrompt, const QString &ADefault);
// True when confirmed; `Value` is the default going in and the typed text coming out (unchanged
// when cancelled).
bool InputQuery(const QString &ACaption, const QString &APrompt, QString &Value);

// ---- Folder and file dialogs -------------------------------------------------------------------

// Asks for a folder, starting at `Directory`; true and the chosen folder in `Directory` when
// confirmed. `Root` limits nothing here (kept for the callers' signature).
bool SelectDirectory(const QString &Caption, const QString &Root, QString &Directory);

enum TOpenOption { ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp,
                   ofNoValidate, ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist,
                   ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
                   ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog,
                   ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent,
                   ofForceShowHidden };
using TOpenOptions = TSet<TOpenOption>;

// Open-file dialog. Fill the fields, call Execute(); on true, FileName (and Files) hold the
// choice. `Filter` is "Description|*.ext;*.ext2|Description|*.*"; FilterIndex is 1-based.
class TOpenDialog : public QObject {
public:
    explicit TOpenDialog(QObject *AOwner = nullptr);

    QString Title;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;  // without the dot; added to a chosen name that has no extension
    QString FileName;
    QString InitialDir;
    TOpenOptions Options = {ofHideReadOnly, ofEnableSizing};
    QStringList Files;

    virtual bool Execute();

protected:
    bool Run(erp::ui::DialogKind kind);
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;
    bool Execute() override;
};

// "Description|*.a;*.b|..." as Qt name filters ("Description (*.a *.b)").
QStringList FilterToNameFilters(const QString &filter);

// The print dialog: settings in, choice out (PrinterName, Copies, range). `Printer`, when set,
// is configured by the dialog.
class TPrintDialog : public QObject {
public:
    explicit TPrintDialog(QObject *AOwner = nullptr);

    int Copies = 1;
    bool Collate = false;
    erp::ui::TPrintRange PrintRange = erp::ui::prAllPages;
    int FromPage = 0, ToPage = 0, MinPage = 0, MaxPage = 0;
    QString PrinterName;
    QString OutputFileName;  // out: the PDF file chosen with "Print to File (PDF)", else empty
    QPrinter *Printer = nullptr;

    bool Execute();
};

using erp::ui::prAllPages;
using erp::ui::prPageNums;
using erp::ui::prSelection;
