#pragma once
// TF_Relatorio_Default5: the base list report of the second generation of screens. As
// TF_Relatorio_Default (U_Relatorio_Default.h), with the header line named QRShape2, the footer
// line ShapeRodape and the footer text " ERP - Sistemas Corporativos" (leading blank); the logo
// is loaded before the report and before its page header print, once per report.
#include "U_Relatorio_Default.h"

class TF_Relatorio_Default5 : public TQuickRep {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject *AOwner);

    TQRBand *QRBand2;
    TQRImage *QRImage1;
    TQRLabel *QRLabel1;
    TQRShape *QRShape2;
    TQRBand *QRBand4;
    TQRShape *ShapeRodape;
    TQRLabel *QRLabel4;
    TQRLabel *QRLabel5;
    TQRSysData *QRSysData1;
    TQRLabel *QRLabel6;
    TQRSysData *QRSysData2;

    void CarregaLogotipo();
};
