#pragma once
// Toll vouchers of a load list's transport document: the list the transport tab shows
// (Q_CteValePedagio, each row written the moment it is posted or deleted) and the dialog
// TF_Faturamento_Detalhe_RomaneioValePedagio ("Detalhes CT-e Vale Pedagio") that adds and changes
// one voucher.
#include "C_DetailGrid5.h"

class TDBEdit;
class TDBLookupComboBox;
class TDataSource;
class TQuery;
class TUpdateSQL;

class TF_Faturamento_Detalhe_RomaneioValePedagio : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Faturamento_Detalhe_RomaneioValePedagio(QObject *AOwner, TDataSource *DS_ValePedagio);
    ~TF_Faturamento_Detalhe_RomaneioValePedagio() override;

    TDBEdit *edtFornecedorCnpj;    // FORNECEDOR_CNPJ
    TDBEdit *edtNumComprovante;    // NUM_COMPROVANTE
    TDBEdit *edtResponsavelCnpj;   // RESPONSAVEL_CNPJ
    TDBEdit *edtValor;             // VALOR
    TDBLookupComboBox *cmbTipo;                // TIPO ("Tipo")
    TDBLookupComboBox *cmbCombinacaoVeicular;  // COMBINACAO_VEICULAR ("Combinação Veicular")
    TQuery *Q_ViewTipo;
    TQuery *Q_ViewCombinacaoVeicular;

    void FormShow(TObject *Sender) override;
};

namespace romaneio {

// The toll vouchers of one load list, as the transport tab keeps them.
class ValePedagioRomaneio {
public:
    ValePedagioRomaneio();
    ~ValePedagioRomaneio();
    ValePedagioRomaneio(const ValePedagioRomaneio &) = delete;
    ValePedagioRomaneio &operator=(const ValePedagioRomaneio &) = delete;

    TQuery *Q_CteValePedagio;
    TDataSource *DS_CteValePedagio;

    void Abre(qint64 sequencialRomaneio);
    // The buttons of the tab: the dialog adds or changes a voucher, or the current one is deleted
    // after the question; the list is re-opened afterwards.
    void Inclui(QObject *owner);
    void Altera(QObject *owner);
    void Exclui(QObject *owner);

private:
    qint64 m_romaneio = 0;
    TUpdateSQL *m_upd;
};

}  // namespace romaneio
