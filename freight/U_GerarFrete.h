#pragma once
// "Gerar Frete" (TF_GerarFrete): the freight bills of invoices selected in the invoiced-notes
// panel. It gathers the data common to the bills (sender, price code, cargo nature, payer,
// carrier, weight to charge, value, observation, freight type) and has the database create them
// (erp_pec.pkg_frete_ctrc.gerar_frete), then shows the freight-bill list. Two modes follow the
// company's calcula_frete_automatico: manual (weights of the invoices, value per tonne of a price
// code) and automatic (weights, value and carrier from the invoices' orders).
#include "C_Single_Form.h"
#include "TQuery.h"

#include <QList>
#include <QPointer>

class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TNumEdit;
class TRadioGroup;
class TSpeedButton;

class TF_GerarFrete : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarFrete(QObject *AOwner);

    // --- set by the opener ---
    qint64 SequencialRomaneio = 0;  // the billing desk's load list
    int CodigoEmpresa = 0;          // company of the panel's current invoice
    struct Nota {
        qint64 sequencialNotaSaida = 0;
        qint64 sequencialPedido = 0;
    };
    QList<Nota> Notas;  // the selected invoices, in selection order

    TQuery Q_Parametros, Q_Peso, Q_FretePedidoAutomatico, Q_Transportadora, Q_Observacao;

    TNumEdit *NumEdit1;  // sender entity
    TLabel *LblRemetente, *LblUFRemetente;
    TGroupBox *GrupoManual;
    TNumEdit *NumEdit2;  // price code
    TLabel *LblPrecoDestino, *LblPrecoTipo;
    TNumEdit *NumEdit6;  // value per tonne
    TNumEdit *NumEdit3;  // cargo nature (manual)
    TLabel *LblNatureza3;
    TNumEdit *NumEdit4;  // weight of the invoices
    TNumEdit *NumEdit5;  // weight to charge
    TNumEdit *NumEdit7;  // item quantity
    TEdit *Edit1;        // carrier
    TLabel *LblTransportadora;
    TRadioGroup *AdrockRadioGroup1;  // payer
    TGroupBox *GrupoAutomatico;
    TRadioGroup *cxRadioGroup1;      // freight type
    TNumEdit *NumEdit9;              // cargo nature (automatic)
    TLabel *LblNatureza9;
    TMemo *Memo1;                    // observation
    TSpeedButton *SpeedButton1;      // "Gerar Frete"
    TSpeedButton *B_ObservacaoPadrao, *B_ObservacaoTransporte;

    bool Automatico = false;
    int AceitaObsSubcontrato = 0;  // of the carrier last read

    void FormShow(TObject *Sender) override;
    void RemetenteExit();
    void PrecoFreteExit();
    void NaturezaExit(TNumEdit *campo, TLabel *rotulo);
    void TransportadoraExit();
    void InsereObservacaoPadrao();
    void InsereObservacaoTransporte();
    void SpeedButton1Click(TObject *Sender);
    // F3 in a coded field: the lookup of its register; a chosen row fills the field and runs its exit.
    void Pesquisa(TEdit *campo);
};

extern QPointer<TF_GerarFrete> F_GerarFrete;

namespace frete {
// The dialog for the panel's selection, shown modally and released.
void AbreGeracaoFrete(QObject *owner, qint64 sequencialRomaneio, int codigoEmpresa, const QList<TF_GerarFrete::Nota> &notas);
}  // namespace frete
