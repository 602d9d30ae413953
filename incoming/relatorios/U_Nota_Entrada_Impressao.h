#pragma once
// TF_Nota_Entrada_Impressao ("Impressão"): before the list prints its current invoice through
// the configured layout, the clerk completes the invoice's client, rural property and carrier.
// Which of them apply depends on the billing method (erp.config_erp.calculo_faturamento):
//   METODO_A  client and property (erp_coop.propriedade_rural, its address shown);
//   METODO_C  property only (erp_pec.propriedade_rural, its description shown), no client check;
//   other     client only.
// OK writes them into the list's header record and saves it at once (nothing is left pending
// while the layout prints); Cancel leaves the header as it was.
#include "C_Filter.h"

class TEdit;
class TF_Nota_Entrada_Novo;
class TLabel;
class TSpeedButton;

class TF_Nota_Entrada_Impressao : public TFilter {
    Q_OBJECT
public:
    TF_Nota_Entrada_Impressao(QObject *AOwner, TF_Nota_Entrada_Novo *lista);

    TLabel *lbCliente, *RazaoSocialCliente, *lbPropriedade, *DescricaoPropriedade, *NomeTransportadora;
    TEdit *CodigoCliente, *Propriedade, *Transportadora;
    TSpeedButton *BtnPesquisaCliente, *BtnPesquisaPropriedade, *BtnPesquisaTransportadora;

    virtual void FormShow(TObject *Sender);
    void B_OKClick(TObject *Sender) override;
    void B_CancelaClick(TObject *Sender) override;
    void CodigoClienteExit();
    void PropriedadeExit();
    void TransportadoraExit();
    void BtnPesquisaClienteClick();
    void BtnPesquisaPropriedadeClick();
    void BtnPesquisaTransportadoraClick();

private:
    TF_Nota_Entrada_Novo *m_lista;
    QString m_metodo;
    bool metodoA() const { return m_metodo == QLatin1String("METODO_A"); }
    bool metodoC() const { return m_metodo == QLatin1String("METODO_C"); }
};
