#pragma once
// Small helpers the item editor's source files share to build their data-aware controls.
#include "Controls.h"
#include "DBCtrls.h"
#include "TDataSource.h"

namespace itens {

inline TDBEdit *Campo(QWidget *pai, const QString &nome, TDataSource *ds, const QString &campo)
{
    auto *e = new TDBEdit(pai, nome);
    e->SetDataSource(ds);
    e->SetDataField(campo);
    return e;
}

inline TDBText *Texto(QWidget *pai, const QString &nome, TDataSource *ds, const QString &campo)
{
    auto *t = new TDBText(pai, nome);
    t->SetDataSource(ds);
    t->SetDataField(campo);
    return t;
}

// Focuses the control when it can take the focus.
inline void Foca(TControlBase *c)
{
    if (c && c->CanFocus())
        c->SetFocus();
}

}  // namespace itens
