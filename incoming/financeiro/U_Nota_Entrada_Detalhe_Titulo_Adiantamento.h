#pragma once
// TF_Nota_Entrada_Detalhe_Titulo_Adiantamento ("Titulo Adiantamento"): the advance and contract
// titles of the invoice supplier's family in the invoice company's group that still have an open
// value; "Adiciona no Vencimento" links the selected settled ones to the invoice.
#include "C_Single_Form.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <functional>

class TDBGrid;
class TSpeedButton;

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(QObject *AOwner);
    ~TF_Nota_Entrada_Detalhe_Titulo_Adiantamento() override;

    TQuery Q_Titulo_Adiantamento;
    TDataSource DS_Titulo_Adiantamento;
    TDBGrid *DBGrid1;
    TSpeedButton *SpeedButton1;  // "Adiciona no Vencimento"

    qint64 SequencialNotaEntrada = 0;
    QString CgcFornecedor;
    qint64 CodigoEmpresa = 0;
    // Called after titles were linked (the editor refreshes its due dates).
    std::function<void()> AoVincular;

    // Opens the titles of the invoice's supplier and company.
    void Abre();
    void SpeedButton1Click(TObject *Sender);
};
