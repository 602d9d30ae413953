#pragma once
// TF_DetailGrid2: the classic detail form (see C_DetailGrid.h for the contract). Novo and Grava
// are virtual: an override runs wherever the base calls them (B_NovoClick, B_GravaClick, the
// close question, NovoRegistro). Grava finishes the edit of the active DB edit first. The two
// questions are asked in Portuguese whatever the interface language.
#include "C_DetailGrid.h"

class TF_DetailGrid2 : public TF_DetailGrid {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QObject *AOwner);

    // MainTable into insert state.
    virtual void Novo();
    // ExecutaOnExit, then the saving of C_DetailGrid.h.
    virtual void Grava();
    // Asks "Deseja excluir registro?" and, on Yes, deletes the current row of MTable in one
    // transaction level with OnCommit(true); on error the cached updates of MTable are cancelled
    // (the row comes back) and the error is raised again. Refused without the delete right.
    void ExcluiRegistro(TQuery *MTable);
    // When the active control is a DB edit: takes the focus off it (its text goes into the
    // field) with its OnExit detached, runs that OnExit once with the edit as Sender, attaches it
    // again and gives the focus back.
    void ExecutaOnExit();

    void TraduzTextos() override;

protected:
    void ChamaNovo() override { Novo(); }
    void ChamaGrava() override { Grava(); }
};
