#pragma once
// TF_Consult_Form5: the second-generation read-only query screen, a TF_Single_Form5 with the
// tool-bar buttons b_detalhe, b_imprime, B_Localiza and the hidden b_grafico, a divider and a
// print dialog. Only B_Localiza has a handler in the base.
#include "C_Single_Form5.h"

class TColumn;
class TPrintDialog;
class TQuery;
class TSpeedButton;
class TToolButton;

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QObject *AOwner);

    TToolButton *ToolButton1;  // divider
    TSpeedButton *b_detalhe;   // "&Detalhes"
    TSpeedButton *b_grafico;   // "&Gráfico", hidden
    TSpeedButton *b_imprime;   // "&Imprime"
    TPrintDialog *PrintDialog1;
    TSpeedButton *B_Localiza;  // "&Localizar"

    // Ends the edit of the active control (its exit runs; a refusal raises here and keeps the
    // focus). Descendants call it first and then run their search.
    virtual void B_LocalizaClick(TObject *Sender);
    // Orders the query of the column's grid by the column's field; bind it to a grid's
    // OnTitleClick. See OrdenaConsultaPorCampo.
    void CliqueTitulo(TColumn *Column);

    void TraduzTextos() override;
};

// Orders `query` by `campo`, ascending, on its SQL lines, and opens it again:
//   - every line from the last one that contains "/* Clausula ORDER BY */" on is removed (a
//     marker on the first line counts as none);
//   - without such a line, the line "/* Clausula WHERE */" is added at the end;
//   - then the lines "/* Clausula ORDER BY */" and "ORDER BY " + the field name as a quoted
//     identifier, in lower case as the server folds unquoted names (field CODIGO: "codigo";
//     inner quotes doubled).
// The hourglass shows meanwhile. Errors of the open reach the caller.
void OrdenaConsultaPorCampo(TQuery *query, const QString &campo);
