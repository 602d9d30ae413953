#pragma once
// "Opções" of the invoiced-notes panel's "CTRC" button (TF_Nota_Faturada_CTRC): generate the
// freight bills of the selected invoices, or edit the bills of the load list.
#include "C_Filter.h"
#include "U_GerarFrete.h"

class TRadioGroup;

class TF_Nota_Faturada_CTRC : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_CTRC(QObject *AOwner);

    qint64 SequencialRomaneio = 0;
    int CodigoEmpresa = 0;
    QList<TF_GerarFrete::Nota> Notas;

    TRadioGroup *RadioGroup1;  // "Gerar CTRC" / "Editar CTRC"

    void SpeedButton2Click(TObject *Sender) override;
};

namespace frete {
void AbreOpcoesCTRC(QObject *owner, qint64 sequencialRomaneio, int codigoEmpresa, const QList<TF_GerarFrete::Nota> &notas);
}  // namespace frete
