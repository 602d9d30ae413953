#pragma once
// The host's main window: one button per screen export of the loaded library; the other
// exports are listed, since they need host screens the stand-in does not have.
#include <QMainWindow>

class HostLibrary;
class QCheckBox;

class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HostWindow(HostLibrary &library, QWidget *parent = nullptr);

private:
    HostLibrary &m_library;
    QCheckBox *m_modal = nullptr;
};
