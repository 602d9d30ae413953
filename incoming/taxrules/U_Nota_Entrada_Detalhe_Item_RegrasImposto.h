#pragma once
// TF_Nota_Entrada_Detalhe_Item_RegrasImposto ("Regras de Impostos de Entrada"): the ICMS, IPI
// and PIS/COFINS entry-tax rules applied to one incoming item, side by side, read only. Opened
// with the three rule ids the item holds (0 or empty: no rule for that tax, an empty grid).
#include "Forms.h"
#include "TQuery.h"

#include <QPointer>

class TGradeVertical;
class TGroupBox;
class TPanel;
class TSpeedButton;

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto : public TForm {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_RegrasImposto(QObject *AOwner);

    TPanel *Panel_ToolBar;
    TSpeedButton *B_Sair;  // "&Sair": closes with the cancel result
    TGroupBox *gbICMS, *gbIPI, *gbPISCOFINS;
    TGradeVertical *vgICMS, *vgIPI, *vgPISCOFINS;
    TQuery Q_ICMS, Q_IPI, Q_PISCOFINS;

    double vID_ParametroICMS = 0;
    double vID_ParametroIPI = 0;
    double vID_ParametroPISCOFINS = 0;

    // Stores the ids and shows the dialog modally.
    void ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI, double ID_ParametroPISCOFINS);
    // Opens the three rules again with the stored ids and fills the grids.
    void FormShow(TObject *Sender);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormResize();
};

extern QPointer<TF_Nota_Entrada_Detalhe_Item_RegrasImposto> F_Nota_Entrada_Detalhe_Item_RegrasImposto;
