#pragma once
// TF_Print_Form: the classic print-parameter screen (caption "Relatorio"): the tool-bar panel with
// B_Visualiza, B_Imprime and B_Sair, a print dialog and a popup menu. The descendant binds its
// own preview and print work to B_Visualiza and B_Imprime (in its constructor); when the form is
// created the base keeps those handlers aside and guards them: a click first ends the edit of the
// active control (its exit runs; a refusal stops the click), and a click while the previous
// click's work is still running (a long preview, say) does nothing.
//
//   class TF_Rel_Nota : public TF_Print_Form {
//   public:
//       explicit TF_Rel_Nota(QObject *AOwner) : TF_Print_Form(AOwner)
//       {
//           B_Visualiza->OnClick = Handler(this, &TF_Rel_Nota::B_VisualizaClick);
//       }
//       void B_VisualizaClick(TObject *Sender) override { ... }
//   };
#include "C_Global_Form.h"

class TMenuItem;
class TPopupMenu;
class TPrintDialog;
class TSpeedButton;

namespace erp::impressao {

// The guard of a print form's buttons (see the top of this file), shared by both generations.
struct BotoesProtegidos {
    bool BotaoClicado = false;           // a guarded button's work is running
    TNotifyEvent EventoVisualizaFilho;   // the descendant's handlers, kept aside
    TNotifyEvent EventoImprimeFilho;

    // Moves the handlers bound to the buttons aside and installs the guard on them.
    void Instala(TForm *form, TSpeedButton *visualiza, TSpeedButton *imprime);
    // The guard: ends the active control's edit, then runs `filho` unless a click is running.
    void Executa(TForm *form, TObject *Sender, const TNotifyEvent &filho);
};

}  // namespace erp::impressao

class TF_Print_Form : public TF_Base_Form {
    Q_OBJECT
public:
    explicit TF_Print_Form(QObject *AOwner);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TSpeedButton *B_Visualiza;  // "&Visualiza"
    TSpeedButton *B_Imprime;    // "&Imprime"
    TToolButton *ToolButton7;   // separator
    TSpeedButton *B_Sair;       // "&Sair"
    TPrintDialog *PrintDialog1;
    TPopupMenu *PopupMenu1;     // Visualiza1 (Ctrl+L), Imprime1 (Ctrl+P), N1, Sair1 (Esc); no
    TMenuItem *Visualiza1;      // handlers in the base
    TMenuItem *Imprime1;
    TMenuItem *N1;
    TMenuItem *Sair1;

    // Handles the pending events, then guards the buttons (see the top of this file).
    virtual void FormCreate(TObject *Sender);
    // Enables B_Imprime and B_Visualiza (printing is never refused here).
    virtual void FormShow(TObject *Sender);
    // Enter as Tab, as TF_Single_Form: in a grid the next column, elsewhere the next control.
    virtual void FormKeyPress(TObject *Sender, QChar &Key);
    virtual void B_SairClick(TObject *Sender);
    // The printer dialog (bound to nothing in the base).
    virtual void B_ConfiguraClick(TObject *Sender);
    virtual void B_VisualizaClick(TObject *) {}
    virtual void B_ImprimeClick(TObject *) {}

    bool BotaoClicado() const { return m_botoes.BotaoClicado; }

private:
    erp::impressao::BotoesProtegidos m_botoes;
};
