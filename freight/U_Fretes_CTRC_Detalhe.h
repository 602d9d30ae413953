#pragma once
// The freight-bill editor "Detalhes Fretes" (TF_Fretes_CTRC_Detalhe): the current row of the
// freight-bill list's Q_Fretes, in the list's cached updates. It fills a new bill's key, number,
// series and defaults, copies the recipient's and consignee's address, computes the freight
// composition (subtotal from weight and price per tonne, base, ICMS, total), proposes the CFOP
// from the two states, fills the vehicle from the fleet register and hosts the invoices the bill
// carries (TF_Frete_CTRC_Nota). The checks made when the bill is posted belong to the list.
#include "C_DetailGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TF_Fretes_CTRC;
class TF_Frete_CTRC_Nota;

class TF_Fretes_CTRC_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    enum { PaginaCTRC = 0, PaginaDadosAdicionais = 1, PaginaNotaTransportada = 2 };

    TF_Fretes_CTRC_Detalhe(QObject *AOwner, TF_Fretes_CTRC *lista);
    ~TF_Fretes_CTRC_Detalhe() override;

    TF_Fretes_CTRC *Lista;
    TPageControl *PageControl1;
    // "&CTRC"
    TDBEdit *DBEdit1;                // NUMERO_CTRC
    TDBEdit *DBEditSerie;            // SERIE
    TDBEdit *AdrockDBDateTimeEdit1;  // DATA_EMISSAO
    TDBEdit *DBEditRetorno;          // DATA_RETORNO
    TDBRadioGroup *DBRadioGroup1;    // QUEMPAGA
    TDBRadioGroup *DBRadioGroupTipoPreco;  // TIPO_PRECO
    TDBEdit *DBNumEdit6;             // ID_ENTIDADE_REMETENTE
    TLabel *LblRemetente, *LblUFRemetente;
    TDBEdit *DBNumEdit8;             // ID_ENTIDADE_DESTINATARIO
    TLabel *LblDestinatario;
    TDBEdit *DBEditEnderecoDest, *DBEditCidadeDest, *DBEditUFDest;
    TDBCheckBox *cbRuralRemetente, *cbRuralDestinatario;  // "Pr. Rural"
    TDBEdit *DBEditPropRemetente, *DBEditPropDestinatario; // ID_PROPRIEDADE_REMETENTE / _DESTINATARIO
    TDBEdit *DBEditConsignatario;    // ID_ENTIDADE_CONSIGNATARIO
    TDBEdit *DBEdit22;               // CODIGO_VEICULO
    TDBEdit *DBEditMarca, *DBEditPlaca, *DBEditUFPlaca, *DBEditCarreta;
    TDBEdit *DBNumEditPeso;          // PESO_FRETE
    TDBEdit *DBNumEditPreco;         // ID_PRECO_FRETE
    TLabel *LblValorTonelada, *LblPrecoDestino;
    TDBEdit *DBNumEditSubtotal, *DBNumEditSecCat, *DBNumEditDespesas, *DBNumEditPedagio, *DBNumEditOutros;
    TDBEdit *DBNumEditBase, *DBNumEditAliquota, *DBNumEditIcms, *DBNumEditTotal;
    TDBEdit *DBEdit23;               // SITUACAO_TRIBUTACAO_ICMS
    TDBEdit *DBNumEdit3;             // ALIQUOTA_REDUCAO
    TDBEdit *DBEdit10;               // CODIGO_NATUREZA_OPERACAO (CFOP)
    // "Dados Adicionais"
    TDBEdit *DBNumEdit20, *DBNumEdit21;  // collection and delivery cities
    TDBMemo *DBMemoObservacao;
    TSpeedButton *B_ObservacaoPadrao;     // "Insere Observação Padrão (F8)"
    TSpeedButton *B_CondicoesEspeciais;   // "Condições Especiais de Transpoortes"
    TDBEdit *DBEditRntrc, *DBEditSeguradora, *DBEditApolice, *DBEditAverbacao;
    // "&Nota Fiscal Transportada"
    TDBEdit *DBNumEdit9;             // ID_NATUREZA_CARGA
    TLabel *LblNatureza;
    TDBEdit *DBNumEdit4;             // TOTAL_FATURA
    TDBEdit *DBEditVolumes, *DBEditEspecie, *DBEditPesoFatura;
    TDBGrid *DBGridNotas;
    TPanel *PanelButton;
    TSpeedButton *B_Adiciona, *B_AlteraNota, *B_ExcluiNota;

    // Carried invoices of the bill.
    TQuery Q_FreteCTRCNota;
    TUpdateSQL UpdFreteCTRCNota;
    TDataSource DS_Frete_CTRC_Nota;
    QPointer<TF_Frete_CTRC_Nota> F_Frete_CTRC_Nota;

    // --- state ---
    double Valor_Frete = 0;  // price per tonne of the chosen price code
    bool InicForm = true;
    double v_old_id_preco_frete = 0;
    double v_old_natureza_carga = 0;

    void FormShow(TObject *Sender) override;
    // Shows the page and focuses the named control (the list's refusals before a post).
    void MostraCampo(int pagina, const QString &controle);

    // --- exits and rules ---
    void RemetenteExit();
    void DestinatarioExit();
    void ConsignatarioExit();
    // "Pr. Rural" of a party: the property field shows only while ticked; unticking clears it.
    void RuralClick(bool remetente);
    // A property of the sender shows its address, town, state and documents in the sender's
    // labels (its state drives the CFOP); one of the recipient fills the recipient's stored
    // address when the bill is new or the property changed.
    void PropriedadeExit(bool remetente);
    void NaturezaCargaExit();
    // CFOP of the freight between the two states, when the table has one.
    void Frete_Natureza_Operacao(int quemPaga, const QString &ufRemetente, const QString &ufDestinatario);
    void PrecoFreteEnter();
    void PrecoFreteExit();
    void SubtotalEnter();
    void Calcula_Total();
    void AliquotaExit();
    void SituacaoTributariaExit();
    void VeiculoExit();
    void HabilitaBotoesVeiculo(bool habilita);
    // The company's standard observation as a new line (F8).
    void InsereObservacaoPadrao();
    // The keeping condition of the carried own invoice's products (frozen before chilled) as a
    // new line of the observation; an empty line when none applies.
    void InsereCondicoesEspeciais();
    // The plate's state must be a state of the register.
    void UFPlacaExit();

    // F3 in a coded field: the lookup of its register; a chosen row fills the field and runs its
    // exit (the tax situation's exit runs also when the lookup is cancelled).
    void Pesquisa(TDBEdit *campo);

    // The base's save; a new bill first draws its CT-e number inside the save's transaction.
    void Grava() override;
    void GravaNumerando();

    void B_AdicionaClick(TObject *Sender);
    void B_AlteraNotaClick(TObject *Sender);
    void B_ExcluiNotaClick(TObject *Sender);
    void ReabreNotas();

private:
    bool Novo() const;
    class TField *Campo(const char *nome) const;
};

// One carried invoice of the bill ("Frete CTRC - Notas Fiscais Transportadas"): the editor's
// Q_FreteCTRCNota row. All invoices of a bill share one model (NF-e "55" or printed "1A").
class TF_Frete_CTRC_Nota : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Frete_CTRC_Nota(QObject *AOwner, TF_Fretes_CTRC_Detalhe *editor);

    TF_Fretes_CTRC_Detalhe *Editor;
    TDBRadioGroup *RadioEspecie;   // MODELO_NF
    TDBCheckBox *CheckPropria;     // NOTA_FISCAL_PROPRIA
    TDBEdit *EditDocumento, *EditSerie, *EditEmissao, *EditCfop, *EditChave;
    TDBEdit *EditBase, *EditIcms, *EditBaseSt, *EditIcmsSt, *EditProdutos, *EditTotal;
    TLabel *LblChave;

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    // Own invoice number: the access key of that outgoing invoice.
    void DocumentoExit();
};
