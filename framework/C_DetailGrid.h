#pragma once
// What the detail forms TF_DetailGrid2 (classic) and TF_DetailGrid5 (second generation) share: the
// modal editor of the current row of a query that belongs to the calling screen. Derive a
// screen from TF_DetailGrid2 or TF_DetailGrid5 (C_DetailGrid2.h, C_DetailGrid5.h), not from this
// class.
//
// A screen:
//
//   class TF_Banco_Detalhe : public TF_DetailGrid5 {
//   public:
//       explicit TF_Banco_Detalhe(QObject *AOwner, TDataSource *DS_MainTable)
//           : TF_DetailGrid5(AOwner)
//       {
//           SetCaption("Banco");
//           DBEdit1 = new TDBEdit(this, "DBEdit1");
//           DBEdit1->SetDataSource(DS_MainTable);       // the caller's data source
//           DBEdit1->SetDataField("NOME");
//           ClientLayout()->addWidget(DBEdit1);
//           FirstTabField = DBEdit1;
//       }
//       void FormShow(TObject *Sender) override
//       {
//           TF_DetailGrid5::FormShow(Sender);           // the inherited handler first
//           ...                                          // prepare the controls for the row
//       }
//   };
//
// The caller (its query has cached updates on and an update object, on "Data_Base"):
//
//   F_Banco_Detalhe = CreateForm<TF_Banco_Detalhe>(this, DS_MainTable);   // once, in its OnCreate
//   F_Banco_Detalhe->NovoRegistro(MainTable);          // B_NovoClick of the list
//   F_Banco_Detalhe->AlteraRegistro(MainTable);        // B_AlteraClick
//   F_Banco_Detalhe->ExcluiRegistro(MainTable, true, 0);  // B_ExcluiClick (TF_DetailGrid5)
//   F_Banco_Detalhe->ConsultaRegistro(MainTable);      // a read-only look
//
// Each returns when the form has closed; the query is then in browse state and the caller
// refreshes its list as it needs. Work that must happen inside the saving (or deleting)
// transaction goes into OnCommit, which tells deleting (true) from saving (false):
//
//   F_Banco_Detalhe->OnCommit = [this](bool excluindo) { if (!excluindo) GravaContas(); };
//
// Rights. The user's rights on the screen (erp.pkg_erp get_NO_INSERT/UPDATE/DELETE) are read
// when a row is opened, saved or deleted. Without the insert right NovoRegistro, B_Novo and the
// saving of a new row are refused; without the delete right ExcluiRegistro is refused (each with
// a warning and a silent abort). Without the update right AlteraRegistro opens the row
// read-only: every tool-bar button but B_Sair and every menu item but Sair1 disabled, every grid
// and every data-aware control read-only, no question when closing. ConsultaRegistro opens the
// row read-only as well, whatever the rights.
//
// Saving (Grava) posts the row and applies the query's cached updates in one transaction level
// of "Data_Base" (a savepoint when the caller has a transaction open: the caller's own work is
// neither committed nor rolled back by it), with OnCommit(false) inside it. On any error the
// level is rolled back, the row is put back in edit with the user's values, and the error is
// raised again (it reaches the error window when nobody handles it).
#include "C_Global_Form.h"

#include <QPointer>

#include <functional>
#include <vector>

class TColumn;
class TMenuItem;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolButton;

class TF_DetailGrid : public TF_Base_Form {
    Q_OBJECT
public:
    // --- components ---
    TPopupMenu *PopupMenu1;  // the form's popup menu
    TMenuItem *Novo1;        // "&Novo", Ins: clicks B_Novo
    TMenuItem *Grava1;       // "&Grava", Ctrl+S: clicks B_Grava
    TMenuItem *N1;           // separator
    TMenuItem *Sair1;        // "&Sair", Esc: clicks B_Sair
    TPopupMenu *PopupMenu2;  // for a descendant's child grid (SetPopupMenu on the grid)
    TMenuItem *Adiciona1;    // "&Adiciona", Ins; no handler in the base
    TMenuItem *Modifica1;    // "&Modifica"; no handler in the base
    TMenuItem *Exclui1;      // "&Exclui", Ctrl+Del; no handler in the base
    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TSpeedButton *B_Novo;
    TSpeedButton *B_Grava;
    TSpeedButton *B_Sair;

    // --- state ---
    TQuery *MainTable = nullptr;     // the caller's query being edited
    QPointer<QWidget> FirstTabField;  // focused when the form shows
    // Runs inside the saving (false) and deleting (true) transaction; an error in it rolls the
    // operation back. Empty procedure by default.
    std::function<void(bool Excluindo)> OnCommit;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;

    // --- operations ---
    // Opens the form to insert a new row into MTable (refused without the insert right).
    void NovoRegistro(TQuery *MTable);
    // Opens the form on the current row of MTable, editable with the update right, read-only
    // without it.
    void AlteraRegistro(TQuery *MTable);
    // Opens the form on the current row of MTable read-only, as the caller left the row.
    void ConsultaRegistro(TQuery *MTable);
    // MainTable into edit state.
    void Altera();
    // Cancels every cached update of MainTable (a deleted row comes back).
    void Cancela();
    // Reads the user's rights on the screen into NO_Insert, NO_Update and NO_Delete.
    void LeDireitos();

    // --- handlers bound by the base (override and call the inherited one first) ---
    virtual void B_NovoClick(TObject *Sender);
    virtual void B_GravaClick(TObject *Sender);
    virtual void B_SairClick(TObject *Sender);
    virtual void Novo1Click(TObject *Sender);
    virtual void Grava1Click(TObject *Sender);
    virtual void Sair1Click(TObject *Sender);
    virtual void FormCreate(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void FormActivate(TObject *Sender);
    virtual void FormClose(TObject *Sender, TCloseAction &Action);
    // Enter as Tab: in a data grid the next column (wrapping); in a memo a line break;
    // elsewhere the focus moves to the next control.
    virtual void FormKeyPress(TObject *Sender, QChar &Key);

    // Whether the form is showing read-only (no update right, or ConsultaRegistro).
    bool SomenteLeitura() const { return m_consultando || m_readOnlyApplied; }

protected:
    enum class Geracao { Classica = 2, Segunda = 5 };
    TF_DetailGrid(QObject *AOwner, Geracao geracao);

    // Captions of the popup menu items in the active language, from the generation's own
    // translation context.
    void TraduzMenu(const char *contexto);

    // The generation's Novo and Grava (virtual ones in TF_DetailGrid2, plain in TF_DetailGrid5).
    virtual void ChamaNovo() = 0;
    virtual void ChamaGrava() = 0;
    // Asked on closing when the user answers No to saving: false keeps the form open with its
    // changes (the override shows why); true lets the changes be cancelled.
    virtual bool PodeDescartarAoFechar() { return true; }

    // MainTable into insert state (a new row at the current position).
    void NovoBase();
    // Saving (see the top of this file); `finalizaEdicao` runs ExecutaOnExitBase first.
    void GravaBase(bool finalizaEdicao);
    // Deleting the current row of MTable when `resposta` is mrYes.
    void ExcluiBase(TQuery *MTable, TModalResult resposta);
    // Finishes the edit of the active control and runs its exit handler once (see the
    // generation's ExecutaOnExit).
    void ExecutaOnExitBase();
    // The message of a refused operation, then a silent abort.
    [[noreturn]] void Recusa(const QString &mensagem);

    // The tool-bar separators of the second generation (nullptr in the classic one).
    TToolButton *m_separador1 = nullptr;
    TToolButton *m_separador2 = nullptr;

private:
    struct TSavedObject {
        QPointer<QObject> SavedObject;
        QString SavedClass;  // "TSpeedButton", "TMenuItem", "TDBGrid" or "TDBFieldControl"
        bool Enabled = false;
        bool ReadOnly = false;
        TNotifyEvent OnShow;  // slot 0 only: the form's own OnShow, parked
    };

    void AplicaSomenteLeitura();
    void SalvaObjeto(QObject *objeto);
    void DevolveObjetos();
    void ControlesVinculadosSomenteLeitura(std::vector<TSavedObject> &salvos);
    void RestauraControles(std::vector<TSavedObject> &salvos);
    void CancelaPendente();
    void MostraModal();

    Geracao m_geracao;
    // Slot 0 parks the form's OnShow; the others hold the controls switched off.
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    bool m_readOnlyApplied = false;
    bool m_consultando = false;
};
