#pragma once
// TF_Titulo_Pagar_Vencimentos_Notas_Entrada: "Vencimentos da Nota de Entrada", the payable titles
// of one incoming invoice (those linked to it directly and those of its due-date rows), each with
// its origin, what is still open and what was settled. Read only; opened from the invoice page of
// the payable-title editor.
#include "C_Single_Form5.h"
#include "TDataSource.h"
#include "TQuery.h"

class TDBGrid;

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QObject *AOwner);
    ~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() override;

    qint64 pb_Sequencial_Nota_Entrada = 0;  // the invoice, set before the show
    TQuery Q_VencimentosNotaEntrada;
    TDataSource DS_VencimentosNotaEntrada;
    TDBGrid *DBGrid1;

    // (Re)opens the titles of pb_Sequencial_Nota_Entrada.
    void FormShow(TObject *Sender) override;
};
