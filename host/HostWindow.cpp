/*
 * Builds the main window, which offers the same screens twice: as menu actions and as buttons in a
 * scrolling list. The constructor creates the list, then AddLibrary adds one section per library
 * from its table of known exports and AddSteps adds the host's own operations. Each action and its
 * button share one callable, so both routes behave alike. Screens of a library run through
 * HostLibrary::RunForm, while the host's dialogs receive m_connection directly.
 */
#include "HostWindow.h"

#include "HostBankJobs.h"
#include "HostEtapas.h"
#include "HostLibrary.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <utility>

// The connection member is a copy, but copies of a QSqlDatabase refer to the same underlying
// connection, so a transaction begun through one is seen by the others.
HostWindow::HostWindow(const QList<HostLibrary *> &libraries, const QSqlDatabase &connection, QWidget *parent)
    : QMainWindow(parent), m_connection(connection)
{
    setWindowTitle(QStringLiteral("erp-host - %1").arg(connection.databaseName()));
    QMenu *options = menuBar()->addMenu(QStringLiteral("&Opções"));
    m_modal = options->addAction(QStringLiteral("Telas &modais"));
    m_modal->setCheckable(true);
    m_modal->setChecked(true);
    options->addSeparator();
    options->addAction(QStringLiteral("&Sair"), QKeySequence::Quit, this, &QWidget::close);

    auto *content = new QWidget;
    // AddLibrary and AddSteps fetch this layout back from the widget, so it must be installed
    // before either is called.
    auto *layout = new QVBoxLayout(content);
    for (HostLibrary *library : libraries)
        AddLibrary(*library, content);
    AddSteps(content);
    layout->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    setCentralWidget(scroll);
    resize(520, 640);
}

// The click handlers keep a reference to the library, so it must outlive this window. Its Known()
// must not be null, which holds once Load has accepted the name, even if the file then failed to
// open.
void HostWindow::AddLibrary(HostLibrary &library, QWidget *list)
{
    const QString name = QLatin1String(library.Known()->name);
    // The host's own screens are recognised by the address of their table, not by name.
    const bool host = library.Known() == &HostScreens();
    QMenu *menu = menuBar()->addMenu(host ? QStringLiteral("&Contas")
                                     : name == QLatin1String("ModFaturamento") ? QStringLiteral("&Faturamento")
                                                                               : QStringLiteral("F&inanceiro"));
    auto *layout = static_cast<QVBoxLayout *>(list->layout());
    layout->addWidget(new QLabel(host ? QStringLiteral("<b>Telas do programa principal</b> (%1)").arg(QFileInfo(library.Path()).fileName())
                                      : QStringLiteral("<b>%1</b> (%2)").arg(name, QFileInfo(library.Path()).fileName())));

    // The host's sales screens (order entry, goods returns, freight bills) have a menu of their own.
    QMenu *vendas = nullptr;
    // Creates the sales menu at the first matching entry and reuses it for later ones, so no empty
    // menu appears when none matches. For example, host_digitacao_pedido creates it and
    // host_fretes_ctrc then joins it.
    auto menuDe = [&](const KnownExport &entry) {
        static const QStringList kVendas = {QStringLiteral("host_digitacao_pedido"), QStringLiteral("host_devolucao_mercadoria"),
                                            QStringLiteral("host_fretes_ctrc")};
        if (!host || !kVendas.contains(QLatin1String(entry.name)))
            return menu;
        if (!vendas)
            vendas = menuBar()->addMenu(QStringLiteral("&Vendas"));
        return vendas;
    };
    QStringList others;
    for (const KnownExport &entry : library.Known()->exports) {
        if (entry.kind == ExportKind::Sync || entry.kind == ExportKind::Exit)
            continue;
        const bool offered = library.Exports(entry.name);
        // Exports that are neither screens nor the sync and exit calls get no button; their names
        // are collected for the label at the end of the section, and only if the library has them.
        if (entry.kind != ExportKind::Form) {
            if (offered)
                others.append(QLatin1String(entry.name));
            continue;
        }
        // Every screen of the library has its entry; those whose export is still missing stay
        // disabled until the library offers them.
        const QString caption = QString::fromUtf8(entry.caption ? entry.caption : entry.name);
        // The modal option is read at each click, so toggling it affects the next screen opened.
        // Exceptions are caught here because Qt does not support them leaving a slot and crossing
        // its event loop.
        auto run = [this, &library, &entry] {
            try {
                library.RunForm(entry, m_modal->isChecked());
            } catch (const std::exception &e) {
                QMessageBox::critical(this, QLatin1String(entry.name), QString::fromUtf8(e.what()));
            }
        };
        // The incoming invoices have a menu of their own, so have the host's sales screens.
        QMenu *destino = menuDe(entry);
        if (host && QLatin1String(entry.name) == QLatin1String("host_nota_entrada"))
            destino = menuBar()->addMenu(QStringLiteral("&Entradas"));
        QAction *action = destino->addAction(caption, this, run);
        action->setEnabled(offered);
        auto *button = new QPushButton(QStringLiteral("%1 (%2)").arg(caption, QLatin1String(entry.name)));
        button->setObjectName(QLatin1String(entry.name));
        button->setEnabled(offered);
        connect(button, &QPushButton::clicked, this, run);
        layout->addWidget(button);
    }

    if (name == QLatin1String("ModFinanceiro")) {
        menu->addSeparator();
        // Captured by value, so both handlers keep using the path known when the window was built.
        const QString path = library.Path();
        auto envia = [this, path] { ShowPaymentSending(this, m_connection, path); };
        auto retorno = [this, path] { ShowReturnProcessing(this, m_connection, path); };
        menu->addAction(QStringLiteral("&Pagamento Eletrônico..."), this, envia);
        menu->addAction(QStringLiteral("Processar Arquivo &Retorno..."), this, retorno);
        auto *b1 = new QPushButton(QStringLiteral("Pagamento Eletrônico (remessa)"));
        connect(b1, &QPushButton::clicked, this, envia);
        auto *b2 = new QPushButton(QStringLiteral("Processar Arquivo Retorno"));
        connect(b2, &QPushButton::clicked, this, retorno);
        layout->addWidget(b1);
        layout->addWidget(b2);
    }
    if (!others.isEmpty()) {
        auto *label = new QLabel(QStringLiteral("Chamadas pelas telas do programa principal:\n") + others.join(QLatin1Char('\n')));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
}

void HostWindow::AddSteps(QWidget *list)
{
    // What the host program does between the libraries' screens: the credit department approves
    // an order, shipping loads the truck, the treasury forms the payment batch.
    QMenu *menu = menuBar()->addMenu(QStringLiteral("&Operações"));
    auto *layout = static_cast<QVBoxLayout *>(list->layout());
    layout->addWidget(new QLabel(QStringLiteral("<b>Operações do programa principal</b>")));
    // std::function gives the three lambdas, each of its own type, a common type for the array.
    // The array ends with this method, but the action and the button each store their own copy of
    // the callable.
    const std::pair<QString, std::function<void()>> passos[] = {
        {QStringLiteral("Aprovação de Pedidos"), [this] { MostraAprovacaoPedido(this, m_connection); }},
        {QStringLiteral("Expedição de Romaneio"), [this] { MostraExpedicaoRomaneio(this, m_connection); }},
        {QStringLiteral("Formação de Lote de Pagamento"), [this] { MostraFormacaoLote(this, m_connection); }},
    };
    for (const auto &[texto, faz] : passos) {
        menu->addAction(texto, this, faz);
        auto *button = new QPushButton(texto);
        connect(button, &QPushButton::clicked, this, faz);
        layout->addWidget(button);
    }
}
