#pragma once
// The invoice editor's taxation lines of one CFOP as a clerk reads them on the "Impostos" tab:
// "tax situation base rate credited", one text per line.
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include <QStringList>

inline QStringList Tributacao(TF_Nota_Entrada_Detalhe_Novo &ed, const char *cfop)
{
    ed.Edit1->SetText(QString::fromLatin1(cfop));
    ed.AtualizaGridsTributacao();
    QStringList linhas;
    for (ed.Q_Grid_Tributacao.First(); !ed.Q_Grid_Tributacao.Eof(); ed.Q_Grid_Tributacao.Next())
        linhas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(ed.Q_Grid_Tributacao.FieldByName("TIPO_IMPOSTO")->AsString(),
                           ed.Q_Grid_Tributacao.FieldByName("TRIBUTACAO")->AsString(),
                           ed.Q_Grid_Tributacao.FieldByName("BASE_CALCULO")->DisplayText(),
                           ed.Q_Grid_Tributacao.FieldByName("ALIQUOTA")->DisplayText(),
                           ed.Q_Grid_Tributacao.FieldByName("IMPOSTO_CREDITADO")->DisplayText());
    return linhas;
}
