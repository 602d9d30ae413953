// The dialog service of the application: real Qt dialogs.
#include "DialogService.h"
#include "Forms.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QIdentityProxyModel>
#include <QSpacerItem>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace erp::ui {

namespace {

QWidget *dialogParent() { return QApplication::activeWindow(); }

// A message box is as wide as the text it holds, and the window's frame elides a longer title
// ("Aprova… Pedidos"): the box is widened to its title (the frame's buttons and icon beside it).
// Nor does it wrap a word it cannot break (a file's path): the box is widened to the longest, up
// to the screen's width, past which the path wraps where it must.
void alargaParaTitulo(QMessageBox &box)
{
    const QFontMetrics fonte(box.font());
    int palavra = 0;
    for (const QString &p : box.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        palavra = std::max(palavra, fonte.horizontalAdvance(p));
    // The text's column lies right of the icon's (about 80 px with the margins).
    const int largura = std::min(std::max(fonte.horizontalAdvance(box.windowTitle()) + 160, palavra + 100), 1200);
    if (auto *g = qobject_cast<QGridLayout *>(box.layout()))
        g->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), g->rowCount(), 0, 1, g->columnCount());
}

// The file dialog's dates as the program writes them (day, month, year and time in digits), not
// in the workstation's locale, whose month names may be English ("Dec"); and each entry's kind in
// the program's words (Qt's translation leaves "Folder" and "xml File" in English).
class DatasDoPrograma final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && (index.column() == 2 || index.column() == 3))
            if (auto *arquivos = qobject_cast<QFileSystemModel *>(sourceModel())) {
                const QModelIndex origem = mapToSource(index);
                if (index.column() == 3) {
                    if (const QDateTime d = arquivos->lastModified(origem); d.isValid())
                        return d.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
                } else {
                    const QFileInfo info = arquivos->fileInfo(origem);
                    if (info.isDir())
                        return QStringLiteral("Pasta");
                    return info.suffix().isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo %1").arg(info.suffix().toUpper());
                }
            }
        return QIdentityProxyModel::data(index, role);
    }
};

QMessageBox::Icon iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleOf(TModalResult result)
{
    switch (result) {
    case mrOk: return QMessageBox::AcceptRole;
    case mrYes:
    case mrYesToAll:
    case mrAll: return QMessageBox::YesRole;
    case mrNo:
    case mrNoToAll: return QMessageBox::NoRole;
    case mrCancel:
    case mrClose:
    case mrAbort: return QMessageBox::RejectRole;
    case mrHelp: return QMessageBox::HelpRole;
    default: return QMessageBox::ActionRole;
    }
}

class QtDialogService final : public DialogService {
public:
    TModalResult Message(const MessageRequest &r) override
    {
        QMessageBox box(iconOf(r.type), r.caption, r.text, QMessageBox::NoButton, dialogParent());
        alargaParaTitulo(box);
        QHash<QAbstractButton *, TModalResult> results;
        for (int i = 0; i < r.buttons.size(); ++i) {
            QPushButton *b = box.addButton(r.buttonTexts.value(i), roleOf(r.buttons[i]));
            results.insert(b, r.buttons[i]);
            if (r.buttons[i] == r.defaultButton)
                box.setDefaultButton(b);
            if (r.buttons[i] == r.escapeResult)
                box.setEscapeButton(b);
        }
        box.exec();
        return results.value(box.clickedButton(), r.escapeResult);
    }

    bool Input(InputRequest &r) override
    {
        bool ok = false;
        QString value = QInputDialog::getText(dialogParent(), r.caption, r.prompt,
                                              QLineEdit::Normal, r.value, &ok);
        if (ok)
            r.value = value;
        return ok;
    }

    bool File(FileRequest &r) override
    {
        QFileDialog dialog(dialogParent(), r.title);
        // Qt's own dialog, in the session's language, with the dates as the program writes them.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setProxyModel(new DatasDoPrograma(&dialog));
        switch (r.kind) {
        case DialogKind::SelectFolder:
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            dialog.setDirectory(r.fileName.isEmpty() ? r.initialDir : r.fileName);
            break;
        case DialogKind::SaveFile:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            if (!r.overwritePrompt)
                dialog.setOption(QFileDialog::DontConfirmOverwrite);
            break;
        default:
            dialog.setFileMode(r.multiSelect ? QFileDialog::ExistingFiles
                                             : r.mustExist ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
            break;
        }
        if (r.kind != DialogKind::SelectFolder) {
            if (!r.initialDir.isEmpty())
                dialog.setDirectory(r.initialDir);
            if (!r.fileName.isEmpty())
                dialog.selectFile(r.fileName);
            if (!r.nameFilters.isEmpty()) {
                dialog.setNameFilters(r.nameFilters);
                dialog.selectNameFilter(r.nameFilters.value(r.filterIndex - 1, r.nameFilters.first()));
            }
            if (!r.defaultExt.isEmpty())
                dialog.setDefaultSuffix(r.defaultExt);
        }
        // The size, kind and date columns as wide as their titles and texts, the name taking the
        // rest of a dialog wide enough for the usual names.
        if (auto *arvore = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
            QHeaderView *h = arvore->header();
            h->setStretchLastSection(false);
            h->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int c = 1; c < h->count(); ++c)
                h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        }
        dialog.resize(std::max(dialog.width(), 900), std::max(dialog.height(), 480));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        r.files = dialog.selectedFiles();
        r.fileName = r.files.first();
        int index = r.nameFilters.indexOf(dialog.selectedNameFilter());
        if (index >= 0)
            r.filterIndex = index + 1;
        return true;
    }

    bool Print(PrintRequest &r) override
    {
        std::unique_ptr<QPrinter> own;
        QPrinter *printer = r.printer;
        if (!printer) {
            own = std::make_unique<QPrinter>();
            printer = own.get();
        }
        printer->setCopyCount(r.copies);
        printer->setCollateCopies(r.collate);
        if (!r.printerName.isEmpty())
            printer->setPrinterName(r.printerName);
        QPrintDialog dialog(printer, dialogParent());
        if (r.maxPage > 0)
            dialog.setMinMax(r.minPage, r.maxPage);
        if (r.range == prPageNums) {
            dialog.setPrintRange(QAbstractPrintDialog::PageRange);
            dialog.setFromTo(r.fromPage, r.toPage);
        } else if (r.range == prSelection) {
            dialog.setPrintRange(QAbstractPrintDialog::Selection);
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        r.copies = printer->copyCount();
        r.collate = printer->collateCopies();
        r.printerName = printer->printerName();
        r.outputFileName = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
        switch (dialog.printRange()) {
        case QAbstractPrintDialog::PageRange:
            r.range = prPageNums;
            r.fromPage = dialog.fromPage();
            r.toPage = dialog.toPage();
            break;
        case QAbstractPrintDialog::Selection: r.range = prSelection; break;
        default: r.range = prAllPages; break;
        }
        return true;
    }

    TModalResult ShowModal(TForm &form) override { return form.RunModal(); }
};

}  // namespace

DialogService &QtDialogs()
{
    static QtDialogService service;
    return service;
}

}  // namespace erp::ui
