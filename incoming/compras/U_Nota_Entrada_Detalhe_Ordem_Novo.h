#pragma once
// TF_Nota_Entrada_Detalhe_Ordem_Novo ("Detalhes Ordem Compra"): links one purchase order to the
// incoming invoice by its document number; leaving the number shows the pending order's date,
// purchase process and value (by its index), "Grava" links it with the link's checks.
#include "C_Single_Form.h"
#include "OrdemCompraNota.h"

class TEdit;
class TSpeedButton;

class TF_Nota_Entrada_Detalhe_Ordem_Novo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Ordem_Novo(QObject *AOwner);

    qint64 SequencialNotaEntrada = 0;
    class TDatabase *Banco = nullptr;
    TEdit *DBEdit1;  // the order's document number
    TEdit *EditData, *EditProcesso, *EditValor;
    TSpeedButton *B_Grava;
    // The lookup of the orders the invoice may deliver (also F3 in the number); the chosen
    // document number goes into the number and its exit runs.
    TSpeedButton *b_pesquisa;
    void b_pesquisaClick(TObject *Sender);
    notaentrada::OrdemCompra Vinculada;  // the order "Grava" linked

    void FormShow(TObject *Sender) override;
    void DBEdit1Exit(TObject *Sender);
    void B_GravaClick(TObject *Sender);
};
