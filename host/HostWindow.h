#pragma once
// The host's main window: a menu per loaded library with its screens (the form exports it
// offers, opened modally or modeless as the "Telas modais" switch says), the host's own
// payment-sending and return-processing screens when ModFinanceiro is loaded, the host's own
// screens (menu "Contas": payable titles, settlement of receivable titles) when ErpHostTelas is
// among the libraries, the list of the other exports, which host screens call, and the host's own
// steps between the libraries (menu "Operações").
#include <QList>
#include <QMainWindow>
#include <QSqlDatabase>

class HostLibrary;
class QAction;

class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(const QList<HostLibrary *> &libraries, const QSqlDatabase &connection, QWidget *parent = nullptr);

private:
    void AddLibrary(HostLibrary &library, QWidget *list);
    // Menu "Operações": the host's own steps between the libraries (order approval, load-list
    // shipping, payment-batch formation).
    void AddSteps(QWidget *list);
    QSqlDatabase m_connection;
    QAction *m_modal = nullptr;
};
