#pragma once
// TF_Relatorio_Recibo ("Impressão de Recibos"): previews or prints the receipts of the cheques
// selected in the cheque screen's list.
#include "C_Print_Form.h"

class TF_Impressao_Cheque_Quintelo;

class TF_Relatorio_Recibo : public TF_Print_Form {
    Q_OBJECT
public:
    TF_Relatorio_Recibo(QObject *AOwner, TF_Impressao_Cheque_Quintelo *tela);
    void FormShow(TObject *Sender) override;
    void B_VisualizaClick(TObject *Sender) override { B_ImprimeClick(Sender); }
    void B_ImprimeClick(TObject *Sender) override;

private:
    TF_Impressao_Cheque_Quintelo *m_tela;
};
