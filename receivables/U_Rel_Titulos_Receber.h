#pragma once
// "Listagem de Títulos a Receber": the list report of the title list's main query (B_Print):
// the situations, user and company of the search, one line per title and the totals of the
// original, received and updated values.
#include "U_Relatorio_Default.h"

class TDataSet;

class TF_Rel_Titulos_Receber : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Rel_Titulos_Receber(QObject *AOwner);
    TQRLabel *QRL_Abertos, *QRL_Liquidados, *QRL_Vencidos, *QRL_Usuario, *QRL_Empresa;
    TQRLabel *QRL_TotalValor, *QRL_TotalRecebido, *QRL_TotalAtualizado;
    // Binds the report to `titulos` and fills the header texts and the totals (the rows are walked
    // once; the current row is kept).
    void Monta(TDataSet *titulos, bool abertos, bool liquidados, bool vencidos, const QString &usuario,
               const QString &empresa);
};
