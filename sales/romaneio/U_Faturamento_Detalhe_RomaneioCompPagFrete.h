#pragma once
// The two dialogs behind a freight payment: one component of the payment
// (TF_Faturamento_Detalhe_RomaneioCompPagFrete, "Detalhes Componentes do Pagamento do Frete") and
// one term instalment (TF_Faturamento_Detalhe_RomaneioInfoPagPrazo, "Detalhes Informações do
// Pagamento a Prazo"), each on a row of its caller's query; and the payment's two sub-lists
// (romaneio::DetalhesPagamentoFrete) that the payment dialog keeps, each row written the moment it
// is posted or deleted.
#include "C_DetailGrid5.h"

class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDataSource;
class TQuery;
class TUpdateSQL;

class TF_Faturamento_Detalhe_RomaneioCompPagFrete : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Faturamento_Detalhe_RomaneioCompPagFrete(QObject *AOwner, TDataSource *DS_Componentes);
    ~TF_Faturamento_Detalhe_RomaneioCompPagFrete() override;

    TDBLookupComboBox *DBLK_Tipo;   // TIPO_COMPONENTE
    TDBEdit *DBEValorComponente;    // VALOR_COMPONENTE
    TDBEdit *DBEDescricao;          // DESCRICAO, only for the free type '99'
    TQuery *Q_Tipo;

    void FormShow(TObject *Sender) override;
    // The description is enabled only for type '99' and cleared for any other.
    void DBLK_TipoCloseUp();

private:
    TDataSource *m_ds;
};

class TF_Faturamento_Detalhe_RomaneioInfoPagPrazo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(QObject *AOwner, TDataSource *DS_Parcelas);

    TDBDateEdit *DBDE_DataVencimento;  // DATA_VENCIMENTO
    TDBEdit *DBEValorParcela;          // VALOR_PARCELA
};

namespace romaneio {

// Components (Q_ComponentesPagFrete) and instalments (Q_InformacoesPagPrazo) of one payment.
class DetalhesPagamentoFrete {
public:
    DetalhesPagamentoFrete();
    ~DetalhesPagamentoFrete();
    DetalhesPagamentoFrete(const DetalhesPagamentoFrete &) = delete;
    DetalhesPagamentoFrete &operator=(const DetalhesPagamentoFrete &) = delete;

    TQuery *Q_ComponentesPagFrete;
    TDataSource *DS_ComponentesPagFrete;
    TQuery *Q_InformacoesPagPrazo;
    TDataSource *DS_InformacoesPagPrazo;

    void Abre(qint64 idPagamento);
    // Add, change or delete (after the base question) through the dialogs; the list is re-opened
    // afterwards. Changing or deleting on an empty list does nothing.
    void IncluiComponente(QObject *owner);
    void AlteraComponente(QObject *owner);
    void ExcluiComponente(QObject *owner);
    void IncluiParcela(QObject *owner);
    void AlteraParcela(QObject *owner);
    void ExcluiParcela(QObject *owner);

private:
    qint64 m_pagamento = 0;
    TUpdateSQL *m_updComponentes;
    TUpdateSQL *m_updParcelas;
};

}  // namespace romaneio
