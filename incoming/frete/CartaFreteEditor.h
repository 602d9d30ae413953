#pragma once
// The group "Carta Frete" of the incoming-invoice editor: the freight letter of a subcontracted
// CT-e an invoice was generated for, with its CT-e and company (shown only, for invoices that name
// a letter).
#include "TDataSource.h"
#include "TQuery.h"

#include <QObject>

class TDBText;
class TGroupBox;
class TF_Nota_Entrada_Detalhe_Novo;

class TCartaFreteEditor : public QObject {
    Q_OBJECT
public:
    explicit TCartaFreteEditor(TF_Nota_Entrada_Detalhe_Novo *editor);

    TGroupBox *gbCartaFrete;
    TQuery Q_CartaFrete;
    TDataSource DS_CartaFrete;
    TDBText *DBText_ChaveCTe, *DBText_NumeroCTe, *DBText_ValorCTe, *DBText_ChaveCarta, *DBText_CartaFrete,
        *DBText_ValorCarta, *DBText_Empresa;

    // Shows the group with the invoice's letter, or hides it when the invoice names none.
    void Abre();

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
};
