#include "HostWindow.h"

#include "HostLibrary.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

HostWindow::HostWindow(HostLibrary &library, QWidget *parent)
    : QMainWindow(parent), m_library(library)
{
    setWindowTitle(QStringLiteral("erp-host - %1").arg(QLatin1String(library.Known()->name)));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(QFileInfo(library.Path()).fileName()));
    m_modal = new QCheckBox(QStringLiteral("Modal"));
    m_modal->setChecked(true);
    layout->addWidget(m_modal);

    QStringList others;
    for (const KnownExport *entry : library.Available()) {
        if (entry->kind == ExportKind::Sync || entry->kind == ExportKind::Exit)
            continue;
        const QString name = QLatin1String(entry->name);
        if (entry->kind != ExportKind::Form) {
            others.append(name);
            continue;
        }
        auto *button = new QPushButton(name);
        connect(button, &QPushButton::clicked, this, [this, entry] {
            try {
                m_library.RunForm(*entry, m_modal->isChecked());
            } catch (const std::exception &e) {
                QMessageBox::critical(this, QLatin1String(entry->name), QString::fromUtf8(e.what()));
            }
        });
        layout->addWidget(button);
    }
    if (!others.isEmpty()) {
        auto *label = new QLabel(QStringLiteral("Called by host screens:\n") + others.join(QLatin1Char('\n')));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    layout->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    setCentralWidget(scroll);
    resize(480, 600);
}
