#pragma once
// TF_DetailGrid5: the second-generation detail form (see C_DetailGrid.h for the contract). Novo
// and Grava are plain methods: a screen that needs other saving logic overrides B_GravaClick
// (and FormClose for the close question). B_NovoClick and B_GravaClick finish the active edit
// (ExecutaOnExit) before saving. Its questions follow the interface language.
#include "C_DetailGrid.h"

class TColumn;
class TToolButton;

class TF_DetailGrid5 : public TF_DetailGrid {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QObject *AOwner);

    TToolButton *Template_Separator1;
    TToolButton *Template_Separator2;

    // MainTable into insert state.
    void Novo();
    // The saving of C_DetailGrid.h.
    void Grava();
    // With Pergunta, asks "Deseja excluir registro?"; without, takes Retorno as the answer. On
    // Yes (mrYes) deletes the current row of MTable as TF_DetailGrid2::ExcluiRegistro does.
    void ExcluiRegistro(TQuery *MTable, bool Pergunta, int Retorno);
    // Takes the focus off the active control, whatever it is (its exit runs; a DB edit's OnExit
    // detached and run once afterwards with the edit as Sender), then gives the focus back.
    void ExecutaOnExit();
    // Orders the query of the column's grid by the column's field (OrdenaConsultaPorCampo of
    // C_Consult_Form5.h); bind it to a grid's OnTitleClick.
    void CliqueTitulo(TColumn *Column);

    void TraduzTextos() override;

protected:
    void ChamaNovo() override { TF_DetailGrid5::Novo(); }
    void ChamaGrava() override { TF_DetailGrid5::Grava(); }
};
