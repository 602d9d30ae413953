#pragma once
// TF_eDocImpressaoDocumentos ("Impressão de Documentos"): the documents of the CT-e selected in the
// console (key list 16): the subcontracting contract ("CO", the company's contract model, for a
// CT-e of a subcontracted trip), the carrier declarations ("DE", the models the company keeps for
// the CT-e's payer), the freight letter ("CA") and the trip's fuel supplies ("AB"). Contract and
// declarations are document models (only those the user's document groups allow), run once per
// CT-e with the CT-e's id in key list 17 for their queries; freight letter and fuel supplies are
// the console's own reports.
#include "C_Print_Form5.h"

#include <QPointer>

class TCheckBox;
class TF_eDoc;
class TQuery;

class TF_eDocImpressaoDocumentos : public TF_Print_Form5 {
    Q_OBJECT
public:
    // `console`: the document console whose CT-e selection the letters and fuel report print.
    TF_eDocImpressaoDocumentos(QObject *AOwner, TF_eDoc *console);
    ~TF_eDocImpressaoDocumentos() override;

    TCheckBox *chkContrato;       // "Contrato Prestação Serviço"
    TCheckBox *chkDeclaracao;     // "Declaração"
    TCheckBox *chkCartaFrete;     // "Carta Frete"
    TCheckBox *chkAbastecimento;  // "Abastecimento Viagem"
    TQuery *ppQ_Reports;          // the documents of the CT-e of key list 16
    int cont = 0;                 // models produced in the current run

    void FormShow(TObject *Sender) override;
    // Both buttons: B_Imprime prints, B_Visualiza previews.
    void B_VisualizaClick(TObject *Sender) override;

private:
    TF_eDoc *m_console;
};

extern QPointer<TF_eDocImpressaoDocumentos> F_eDocImpressaoDocumentos;
