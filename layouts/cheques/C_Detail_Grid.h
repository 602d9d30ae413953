#pragma once
// TF_Detail_Grid: a small dialog that edits ('A'), inserts ('N') or shows ('C') the current
// record of a dataset its caller owns. The descendant places data-aware controls on the
// caller's data source below the tool bar and names the control that takes the focus for
// editing (FirstTabField).
//
//   F_Modifica->AlteraRegistro(TB_Work_Cheque);  // edit, OK posts, Cancela discards
//
// OK: 'A' posts, refreshes and closes; 'C' closes; 'N' posts, refreshes and inserts the next
// record, the dialog staying open. Cancela (and closing without OK) cancels the pending change.
#include "Forms.h"

#include <QList>

class TBevel;
class TControlBase;
class TDataSet;
class TPanel;
class TSpeedButton;
class TToolBar;

class TF_Detail_Grid : public TForm {
    Q_OBJECT
public:
    explicit TF_Detail_Grid(QObject *AOwner);

    TPanel *Panel_ToolBar;
    TToolBar *ToolBar1;
    TSpeedButton *B_OK;       // "&OK"
    TSpeedButton *B_Cancela;  // "&Cancela"
    // The layout below the tool bar, for the descendant's controls.
    class QVBoxLayout *ClientLayout() const { return m_layout; }

    TDataSet *MainTable = nullptr;
    QChar operation;  // 'N', 'A', 'C'
    bool press_ok = false;
    QWidget *FirstTabField = nullptr;
    QWidget *ObjectField = nullptr;

    TModalResult NovoRegistro(TDataSet *tabela);
    TModalResult AlteraRegistro(TDataSet *tabela);
    TModalResult ConsultaRegistro(TDataSet *tabela);

    virtual void FormActivate(TObject *Sender);
    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);
    virtual void FormClose(TObject *Sender, TCloseAction &Action);
    virtual void FormKeyPress(TObject *Sender, QChar &Key);

private:
    TModalResult Mostra(TDataSet *tabela, QChar operacao);
    QVBoxLayout *m_layout;
    QList<TControlBase *> m_desabilitados;  // by a consult; enabled again for editing
};
