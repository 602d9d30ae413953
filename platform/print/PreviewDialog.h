#pragma once
// The preview window of a TRDprint job: the pages drawn as the forms they stand for
// (PagePainter), page navigation, zoom, and the set-up and print buttons as OpcoesPreview asks.
// exec() returns Accepted when the user pressed the print button.
#include "PrintOutput.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace erp::print {

class PageView;

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const PreviewRequest &request, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    int currentPage() const { return m_page; }  // 0-based
    int pageCount() const;
    void showPage(int page);
    void setZoom(int percent);
    QString pageLabel() const;
    QPushButton *printButton() const { return m_print; }
    QPushButton *setupButton() const { return m_setup; }
    QWidget *view() const;  // the page being shown

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    PreviewRequest m_request;
    int m_page = 0;
    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_label = nullptr;
    QComboBox *m_zoom = nullptr;
    QPushButton *m_first = nullptr, *m_previous = nullptr, *m_next = nullptr, *m_last = nullptr;
    QPushButton *m_setup = nullptr, *m_print = nullptr;
};

// The dialogs of the application: QPrintDialog for the set-up (with a "preview" check box)
// and PreviewDialog for the preview. Install once at start-up:
//   TRDprint::DefinirDialogosPadrao(std::make_shared<erp::print::QtPrintDialogs>());
class QtPrintDialogs : public PrintDialogs {
public:
    bool setup(SetupRequest &request) override;
    bool preview(const PreviewRequest &request) override;
};

}  // namespace erp::print
