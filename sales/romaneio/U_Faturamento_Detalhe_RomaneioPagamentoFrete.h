#pragma once
// The freight payment of a load list: the list the transport tab shows (Q_PagamentoFrete, each row
// written the moment it is posted, checked before; deleting a payment deletes its components and
// instalments in the same transaction) and the dialog TF_Faturamento_Detalhe_RomaneioPagamentoFrete
// ("Detalhes Pagamento de Frete") that adds and changes one payment with its components and term
// instalments. The dialog keeps the payee either a bank account or a payment institution (CNPJ with
// a PIX key), and is left only while the stored components add up to the contract and, for a term
// payment, the instalments and the advance do too.
#include "C_DetailGrid5.h"

#include "U_Faturamento_Detalhe_RomaneioCompPagFrete.h"

class TCheckBox;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBText;
class TDataSource;
class TPageControl;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TUpdateSQL;

class TF_Faturamento_Detalhe_RomaneioPagamentoFrete : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Faturamento_Detalhe_RomaneioPagamentoFrete(QObject *AOwner, TDataSource *DS_PagamentoFrete);
    ~TF_Faturamento_Detalhe_RomaneioPagamentoFrete() override;

    TDBEdit *DBEResponsavel;            // ID_RESPONSAVEL_PAGAMENTO
    TSpeedButton *B_Entidade;
    TDBText *DBTEntidade;               // FANTASIA
    TDBLookupComboBox *DBLK_TipoPagamento;  // TIPO_PAGAMENTO
    TDBEdit *DBEValorFrete;             // VALOR_TOTAL_FRETE
    TDBEdit *DBECNPJ;                   // CNPJ_EPEF
    TDBEdit *DBEBanco;                  // CODIGO_BANCO
    TSpeedButton *B_Banco;
    TDBText *DBT_Banco;                 // NOME_BANCO
    TDBEdit *DBEAgencia, *DBEDigito, *DBEChavePix, *DBEValorContrato, *DBEVALORADIANTAMENTO;
    TDBCheckBox *DBCHK_TranspAltoDesempenho;  // "Operação de Transporte de Alto Desempenho"
    TDBCheckBox *DBCkB_AntecipaAdiantamento;  // "Permite antecipar o Adiantamento"
    TDBLookupComboBox *DBLookupComboBox1;     // ANTECIPACAO_PARCELA ("Antecipação Parcela")
    TPageControl *PGC_Informacoes;
    TTabSheet *TabComponentes;          // "Componentes do Pagamento do Frete"
    TTabSheet *TabPrazo;                // "Informações do Pagamento a Prazo"
    TDBGrid *GridComponentes, *GridPrazo;
    TSpeedButton *B_AddCompPag, *B_ModPagFrete, *B_ExcluiPagFrete;
    TSpeedButton *B_AddInfoPrazo, *B_ModPagPrazo, *B_ExcluiPagPrazo;
    TQuery *Q_Tipo;
    TQuery *QR_AntecipacaoParcela;
    romaneio::DetalhesPagamentoFrete Detalhes;

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;

    void DBEResponsavelExit(TObject *Sender);
    void DBEBancoExit(TObject *Sender);
    void DBEAgenciaExit(TObject *Sender);   // also the digit
    void DBECNPJExit(TObject *Sender);
    void DBEVALORADIANTAMENTOExit(TObject *Sender);
    void DBLK_TipoPagamentoCloseUp();
    void B_BancoClick(TObject *Sender);
    void B_EntidadeClick(TObject *Sender);

private:
    TDataSource *m_ds;
    TDataSet *Linha() const;
    bool EmEdicao() const;
    void SalvaPagamento();  // the payment saved, so that its key exists for components and instalments
    void HabilitaCNPJIPEF();
    void HabilitaDadosBancarios();
    void HabilitaAntecipacaoAdiantamento(bool habilitar);
};

namespace romaneio {

// The freight payments of one load list, as the transport tab keeps them.
class PagamentoFreteRomaneio {
public:
    PagamentoFreteRomaneio();
    ~PagamentoFreteRomaneio();
    PagamentoFreteRomaneio(const PagamentoFreteRomaneio &) = delete;
    PagamentoFreteRomaneio &operator=(const PagamentoFreteRomaneio &) = delete;

    TQuery *Q_PagamentoFrete;
    TDataSource *DS_PagamentoFrete;

    void Abre(qint64 sequencialRomaneio);
    // The buttons of the tab: the dialog adds or changes a payment, or the current one is deleted
    // (with its components and instalments) after the question; the list is re-opened afterwards.
    void Inclui(QObject *owner);
    void Altera(QObject *owner);
    void Exclui(QObject *owner);

private:
    qint64 m_romaneio = 0;
    TUpdateSQL *m_upd;
};

}  // namespace romaneio
