#include "U_Nota_Faturada_CTRC.h"

#include "ExtCtrls.h"

#include <QVBoxLayout>
#include "U_Fretes_CTRC.h"

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(QObject *AOwner) : TFilter5(AOwner)
{
    SetName(QStringLiteral("F_Nota_Faturada_CTRC"));
    SetCaption(QStringLiteral("Opções"));
    RadioGroup1 = new TRadioGroup(this, QStringLiteral("RadioGroup1"));
    RadioGroup1->Items->Add(QStringLiteral("Gerar CTRC"));
    RadioGroup1->Items->Add(QStringLiteral("Editar CTRC"));
    RadioGroup1->SetItemIndex(1);
    ClientLayout()->addWidget(RadioGroup1);
}

void TF_Nota_Faturada_CTRC::SpeedButton2Click(TObject *Sender)
{
    TFilter5::SpeedButton2Click(Sender);
    if (RadioGroup1->ItemIndex() == 0)
        frete::AbreGeracaoFrete(Application, SequencialRomaneio, CodigoEmpresa, Notas);
    else if (RadioGroup1->ItemIndex() == 1)
        frete::AbreFretesRomaneio(this, SequencialRomaneio);
}

namespace frete {

void AbreOpcoesCTRC(QObject *owner, qint64 sequencialRomaneio, int codigoEmpresa, const QList<TF_GerarFrete::Nota> &notas)
{
    TF_Nota_Faturada_CTRC *f = CreateForm<TF_Nota_Faturada_CTRC>(owner);
    struct Libera {
        TF_Nota_Faturada_CTRC *f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->SequencialRomaneio = sequencialRomaneio;
    f->CodigoEmpresa = codigoEmpresa;
    f->Notas = notas;
    f->ShowModal();
}

}  // namespace frete
