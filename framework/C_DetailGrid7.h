#pragma once
// TCF_DetailGrid7: the generation-7 detail form, only tool bar and menus on TCF_Global_Form7 (no
// record contract). B_Grava has no handler in the base; Sair1 (Ctrl+F4) and the child-grid menu
// items have none either.
#include "C_Global_Form.h"

class TMenuItem;
class TPopupMenu;
class TSpeedButton;
class TToolButton;

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QObject *AOwner);

    TSpeedButton *B_Novo;              // "&Novo"
    TSpeedButton *B_Grava;             // "&Grava"
    TToolButton *Template_Separator2;
    TSpeedButton *B_Sair;              // "&Sair"
    TPopupMenu *Detail_PopupMenu;      // the form's popup menu
    TMenuItem *Novo1;                  // Ins: clicks B_Novo
    TMenuItem *Grava1;                 // Ctrl+S: clicks B_Grava
    TMenuItem *N1;
    TMenuItem *Sair1;                  // Ctrl+F4
    TPopupMenu *Child_PopupMenu;
    TMenuItem *Adiciona1;              // Ctrl+Ins
    TMenuItem *Modifica1;              // Ctrl+Enter
    TMenuItem *Exclui1;                // Ctrl+Del

    // Runs the form's OnShow handler again, when one is assigned.
    virtual void B_NovoClick(TObject *Sender);
    virtual void B_Novo2Click(TObject *Sender);
    virtual void B_Grava2Click(TObject *Sender);
    virtual void B_SairClick(TObject *Sender);

    void TraduzTextos() override;
};
