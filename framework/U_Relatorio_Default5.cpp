#include "U_Relatorio_Default5.h"

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject *AOwner) : TQuickRep(AOwner)
{
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
    const erp::relatorio::BandasPadrao b = erp::relatorio::MontaBandasPadrao(this, true);
    QRBand2 = b.QRBand2;
    QRImage1 = b.QRImage1;
    QRLabel1 = b.QRLabel1;
    QRShape2 = b.LinhaCabecalho;
    QRBand4 = b.QRBand4;
    ShapeRodape = b.LinhaRodape;
    QRLabel4 = b.QRLabel4;
    QRLabel5 = b.QRLabel5;
    QRSysData1 = b.QRSysData1;
    QRLabel6 = b.QRLabel6;
    QRSysData2 = b.QRSysData2;
    // Before the report and before its page header: both load the logo once (Tag).
    BeforePrint = [this](TQuickRep *) { CarregaLogotipo(); };
}

void TF_Relatorio_Default5::CarregaLogotipo() { erp::relatorio::CarregaLogotipo(QRImage1); }
