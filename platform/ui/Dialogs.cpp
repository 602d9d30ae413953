#include "Dialogs.h"

#include "DialogService.h"
#include "Mensagens.h"
#include "Forms.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

namespace erp::ui {

namespace {
DialogService *g_service = nullptr;
}

void DialogService::Activate(QWidget *window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

DialogService &Dialogs() { return g_service ? *g_service : QtDialogs(); }

DialogService *SetDialogService(DialogService *service)
{
    DialogService *previous = g_service;
    g_service = service;
    return previous;
}

QString DialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return QStringLiteral("message box");
    case DialogKind::Input: return QStringLiteral("input box");
    case DialogKind::OpenFile: return QStringLiteral("open-file dialog");
    case DialogKind::SaveFile: return QStringLiteral("save-file dialog");
    case DialogKind::SelectFolder: return QStringLiteral("folder dialog");
    case DialogKind::Print: return QStringLiteral("print dialog");
    case DialogKind::Modal: return QStringLiteral("modal form");
    }
    return {};
}

QString MessageText(const QString &text)
{
    QString t = MensagemParaUsuario(text);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

}  // namespace erp::ui

using namespace erp::ui;

namespace {

QString tr(const char *text) { return QCoreApplication::translate("MessageDlg", text); }

QString captionOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return tr("Advertência");
    case mtError: return tr("Erro");
    case mtInformation: return tr("Informação");
    case mtConfirmation: return tr("Confirmação");
    case mtCustom: break;
    }
    return Application->Title();
}

QString buttonText(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return tr("&Sim");
    case mbNo: return tr("&Não");
    case mbOK: return tr("OK");
    case mbCancel: return tr("Cancela");
    case mbAbort: return tr("&Abortar");
    case mbRetry: return tr("&Repetir");
    case mbIgnore: return tr("&Ignorar");
    case mbAll: return tr("&Todos");
    case mbNoToAll: return tr("N&ão para todos");
    case mbYesToAll: return tr("Sim para t&odos");
    case mbHelp: return tr("&Ajuda");
    case mbClose: return tr("&Fechar");
    }
    return {};
}

constexpr TMsgDlgBtn kButtonOrder[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry,
                                       mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose};

TModalResult messageDlg(const QString &msg, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpCtx, TMsgDlgBtn defaultButton, bool defaultGiven,
                        MessageSource source, const QString &caption)
{
    MessageRequest r;
    r.source = source;
    r.type = type;
    r.caption = caption;
    r.text = MessageText(msg);
    r.helpContext = helpCtx;
    for (TMsgDlgBtn b : kButtonOrder) {
        if (buttons.contains(b)) {
            r.buttons << ModalResultOf(b);
            r.buttonTexts << buttonText(b);
        }
    }
    if (defaultGiven && buttons.contains(defaultButton))
        r.defaultButton = ModalResultOf(defaultButton);
    else if (buttons.contains(mbOK))
        r.defaultButton = mrOk;
    else if (buttons.contains(mbYes))
        r.defaultButton = mrYes;
    else if (buttons.contains(mbRetry))
        r.defaultButton = mrRetry;
    if (buttons.contains(mbCancel))
        r.escapeResult = mrCancel;
    else if (buttons.contains(mbNo))
        r.escapeResult = mrNo;
    else if (buttons.contains(mbOK))
        r.escapeResult = mrOk;
    else
        r.escapeResult = mrCancel;
    return Dialogs().Message(r);
}

}  // namespace

TModalResult MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx)
{
    return messageDlg(Msg, DlgType, Buttons, HelpCtx, mbOK, false, MessageSource::MessageDlg,
                      captionOf(DlgType));
}

TModalResult MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int HelpCtx, TMsgDlgBtn DefaultButton)
{
    return messageDlg(Msg, DlgType, Buttons, HelpCtx, DefaultButton, true,
                      MessageSource::MessageDlg, captionOf(DlgType));
}

void ShowMessage(const QString &Msg)
{
    messageDlg(Msg, mtCustom, {mbOK}, 0, mbOK, false, MessageSource::ShowMessage,
               Application->Title());
}

int MessageBox(const QString &Text, const QString &Caption, int Flags)
{
    auto mbText = [](const char *t) { return QCoreApplication::translate("MessageBox", t); };
    MessageRequest r;
    r.source = MessageSource::MessageBox;
    r.caption = Caption;
    r.text = MessageText(Text);
    switch (Flags & 0xF0) {
    case MB_ICONHAND: r.type = mtError; break;
    case MB_ICONQUESTION: r.type = mtConfirmation; break;
    case MB_ICONEXCLAMATION: r.type = mtWarning; break;
    case MB_ICONASTERISK: r.type = mtInformation; break;
    default: r.type = mtCustom; break;
    }
    struct B {
        int id;
        const char *text;
    };
    QList<B> buttons;
    switch (Flags & 0xF) {
    case MB_OKCANCEL: buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancelar"}}; break;
    case MB_ABORTRETRYIGNORE:
        buttons = {{IDABORT, "&Anular"}, {IDRETRY, "&Repetir"}, {IDIGNORE, "&Ignorar"}};
        break;
    case MB_YESNOCANCEL: buttons = {{IDYES, "&Sim"}, {IDNO, "&Não"}, {IDCANCEL, "Cancelar"}}; break;
    case MB_YESNO: buttons = {{IDYES, "&Sim"}, {IDNO, "&Não"}}; break;
    case MB_RETRYCANCEL: buttons = {{IDRETRY, "&Repetir"}, {IDCANCEL, "Cancelar"}}; break;
    default: buttons = {{IDOK, "OK"}}; break;
    }
    for (const B &b : buttons) {
        r.buttons << b.id;
        r.buttonTexts << mbText(b.text);
    }
    int defaultIndex = (Flags & MB_DEFBUTTON3) ? 2 : (Flags & MB_DEFBUTTON2) ? 1 : 0;
    r.defaultButton = r.buttons.value(defaultIndex, r.buttons.first());
    // Esc answers Cancel where there is one, OK in a box with only OK; a Yes/No or
    // Abort/Retry/Ignore box cannot be escaped (its last button stands for "no answer").
    if (r.buttons.contains(IDCANCEL))
        r.escapeResult = IDCANCEL;
    else
        r.escapeResult = r.buttons.last();
    return Dialogs().Message(r);
}

bool InputQuery(const QString &ACaption, const QString &APrompt, QString &Value)
{
    InputRequest r;
    r.caption = ACaption;
    r.prompt = APrompt;
    r.value = Value;
    if (!Dialogs().Input(r))
        return false;
    Value = r.value;
    return true;
}

QString InputBox(const QString &ACaption, const QString &APrompt, const QString &ADefault)
{
    QString value = ADefault;
    return InputQuery(ACaption, APrompt, value) ? value : ADefault;
}

bool SelectDirectory(const QString &Caption, const QString &Root, QString &Directory)
{
    FileRequest r;
    r.kind = DialogKind::SelectFolder;
    r.title = Caption;
    r.initialDir = Directory.isEmpty() ? Root : Directory;
    r.fileName = Directory;
    if (!Dialogs().File(r))
        return false;
    Directory = r.fileName;
    return true;
}

QStringList FilterToNameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        // Qt reads the patterns from a final parenthesis: the description's own one (in the
        // original's form, "*.a;*.b") gives way to Qt's.
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

TOpenDialog::TOpenDialog(QObject *AOwner) : QObject(AOwner) {}

bool TOpenDialog::Execute() { return Run(DialogKind::OpenFile); }

bool TSaveDialog::Execute() { return Run(DialogKind::SaveFile); }

bool TOpenDialog::Run(DialogKind kind)
{
    FileRequest r;
    r.kind = kind;
    r.title = Title;
    r.nameFilters = FilterToNameFilters(Filter);
    r.filterIndex = FilterIndex;
    r.defaultExt = DefaultExt;
    r.initialDir = InitialDir;
    r.fileName = FileName;
    r.multiSelect = Options.contains(ofAllowMultiSelect);
    r.mustExist = Options.contains(ofFileMustExist);
    r.overwritePrompt = Options.contains(ofOverwritePrompt);
    if (!Dialogs().File(r))
        return false;
    QStringList files = r.files;
    if (files.isEmpty() && !r.fileName.isEmpty())
        files << r.fileName;
    if (files.isEmpty())
        return false;
    if (!DefaultExt.isEmpty()) {
        const QString ext = DefaultExt.startsWith(QLatin1Char('.')) ? DefaultExt.mid(1) : DefaultExt;
        for (QString &f : files) {
            if (QFileInfo(f).suffix().isEmpty())
                f += QLatin1Char('.') + ext;
        }
    }
    Files = files;
    FileName = files.first();
    FilterIndex = r.filterIndex;
    return true;
}

TPrintDialog::TPrintDialog(QObject *AOwner) : QObject(AOwner) {}

bool TPrintDialog::Execute()
{
    PrintRequest r;
    r.printer = Printer;
    r.copies = Copies;
    r.collate = Collate;
    r.range = PrintRange;
    r.fromPage = FromPage;
    r.toPage = ToPage;
    r.minPage = MinPage;
    r.maxPage = MaxPage;
    r.printerName = PrinterName;
    if (!Dialogs().Print(r))
        return false;
    Copies = r.copies;
    Collate = r.collate;
    PrintRange = r.range;
    FromPage = r.fromPage;
    ToPage = r.toPage;
    PrinterName = r.printerName;
    OutputFileName = r.outputFileName;
    return true;
}
