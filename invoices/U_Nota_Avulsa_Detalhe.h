#pragma once
// TF_Nota_Avulsa_Detalhe: the editor of one stand-alone invoice, the current row of the list's
// Q_Nota_Saida. Its header controls are bound to the list's data source; the tabs show the
// invoice's items, receivable titles, tax lines, divergences and containers. Closing an invoice
// runs the database validation and moves it to "G" (or "I" when its NF-e is transmitted by
// another system); reopening brings it back to "P". Closing, reopening and cancelling are each
// one transaction: a failure leaves the database as it was.
#include "C_DetailGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

#include <functional>

class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBText;
class QLabel;
class TF_Nota_Avulsa;
class TF_Nota_Avulsa_Detalhe_Item;
class TF_Nota_Avulsa_Detalhe_Tributacao;
class TF_Nota_Avulsa_Detalhe_Container;
class TLabel;
class TMenuItem;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;

class TF_Nota_Avulsa_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe(QObject *AOwner, TF_Nota_Avulsa *lista);
    ~TF_Nota_Avulsa_Detalhe() override;

    TF_Nota_Avulsa *Lista;

    // --- toolbar and menu ---
    TSpeedButton *b_conferir_nota;  // "Fec&har" / "&Reabrir"
    TSpeedButton *B_Cancela;        // "Cance&la"
    TMenuItem *Fechar1;

    // --- header ---
    TPanel *Panel1;
    TDBEdit *DBEdit1;       // client
    TSpeedButton *b_cliente;
    TDBText *DBTextCliente;
    TDBEdit *DBEdit13;      // rural property
    TSpeedButton *SpeedButton1;
    QLabel *lblPropriedadeRural, *lblDescricaoPropriedade;
    TSpeedButton *b_pedido;
    TPanel *pnlAtividadeServico;
    TDBEdit *DBCodigoAtividade;
    TSpeedButton *B_pesqCodigoAtividade;
    QLabel *lblDescricaoAtividade;
    TDBEdit *DBEditPedido;  // order number
    TDBEdit *DBEdit3, *DBEdit4, *DBEdit5;  // number, species, series
    TDBCheckBox *DBCheckBox1;              // printed by hand
    TDBEdit *DBEdit17;      // category
    TSpeedButton *b_categoria;
    TSpeedButton *b_condicao, *b_especie, *b_moeda, *b_transportadora, *btnPesagem;
    TDBText *DBTextCategoria;
    TDBEdit *DBEditChave;   // NF-e access key

    // --- tabs ---
    TPageControl *PageControl1;
    TTabSheet *tsCorpo, *tsTransportador, *tsItens, *tsTitulos, *tsTributacao, *tsDivergencias, *tsDocumentos,
        *tsContainer;
    TDBEdit *DBEdit22;  // currency
    TDBEdit *DBEdit16;  // payment condition
    TDBEdit *DBEdit20;  // collection species
    TDBEdit *DBEditFrete, *DBEdit24;  // freight, accessory expenses
    TDBMemo *DBMemoObs;               // additional observations
    TPanel *pnlCupom;                 // referenced fiscal coupon
    TDBEdit *DBEdit26, *DBEdit25, *DBEditDataCupom;  // ECF, coupon number, coupon date
    TSpeedButton *b_ecf, *btnPesquisaCupom;
    TPanel *pnlNotaReferenciada;
    TDBEdit *DBEdtEspecieRef, *DBEdtSerieRef, *DBEdtNotaRef;
    TDBEdit *DBEdit11;     // carrier
    TDBEdit *edtPesagem;   // weighing
    TDBEdit *DBEditPlaca, *DBEditUFPlaca, *DBEditPesoLiquido, *DBEditPesoBruto;
    TPanel *pnlEmbarque;
    TDBEdit *DBEditporto;
    TSpeedButton *btnportoEmbarque;
    QLabel *lblDescricaoPorto;
    TSpeedButton *B_Nota_Referencia;

    TDBGrid *DBGrid1;  // items
    TSpeedButton *b_add_item, *b_modifica_item, *b_exclui_item;
    TDBGrid *DBGrid2;  // receivables
    TSpeedButton *b_add_titulo, *b_modifica_titulo, *b_exclui_titulo;
    TDBGrid *DBGrid3;  // tax lines
    TSpeedButton *b_ReprocessaTributacao, *B_Adiciona_Trib, *B_Modifica_Trib, *B_Exclui_Trib;
    TDBGrid *DBGrid4;  // divergences
    TDBGrid *DBGridContainer;
    TDBGrid *DBGridDocumentos;
    TSpeedButton *bAdicionaDocumentosReferenciados, *bExcluiDocumentosReferenciados;
    TSpeedButton *b_AddContainer, *b_ModificaContainer, *b_ExcluiContainer;

    // --- queries owned by the editor ---
    TQuery Q_Parametros;
    TQuery Q_Divergencias;
    TDataSource DS_Divergencias;
    TQuery Q_Item_Servico;
    TUpdateSQL Upd_Item_Servico;
    TDataSource DS_Item_Servico;
    TQuery Q_Titulo_Receber;
    TDataSource DS_Titulo_Receber;
    TQuery Q_Tributacao;
    TUpdateSQL UPD_Tributacao;
    TDataSource DS_Tributacao;
    TQuery Q_NotaSaidaDocumentos;
    TDataSource DS_NotaSaidaDocumentos;
    TQuery Q_Container;
    TUpdateSQL Upd_Container;
    TDataSource DS_Container;

    // --- public state ---
    double OldCategoria = 0, NewCategoria = 0;
    QString serie_inicial, especie_inicial;
    double nota_inicial = 0;
    int utiliza_nfe = 0, tipo_ambiente = 0;
    int valida_cfop = 0;
    double NOTA_SERVICO_ELETRONICA = 0, NFE_PRODUTOR_RURAL = 0, NFE_transferencia_icms = 0;
    // Set by the list before it opens an invoice whose goods were transferred between orders (and
    // that is not printed): only its number, observations and transport may change then.
    bool SoTransporte = false;
    int vObrigatorioTituloReceber = 0;
    int vCategoria = 0;
    double pesagemAnterior = 0;

    QPointer<TF_Nota_Avulsa_Detalhe_Item> Item;  // the item editor, created with this editor
    QPointer<TF_Nota_Avulsa_Detalhe_Tributacao> Tributacao;
    QPointer<TF_Nota_Avulsa_Detalhe_Container> Container;

    // --- handlers ---
    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void B_GravaClick(TObject *Sender) override;
    void B_NovoClick(TObject *Sender) override;
    void PageControl1Change(TObject *Sender);
    void b_conferir_notaClick(TObject *Sender);
    void B_CancelaClick(TObject *Sender);
    void DBEdit1Exit(TObject *Sender);
    void b_clienteClick(TObject *Sender);
    // The rural-property field of the client's entity: by its relationships under METODO_A,
    // else by the company's branch of activity (hidden for branches without properties).
    void HabilitaPropriedadeRural(qint64 entidade);
    void SpeedButton1Click(TObject *Sender);
    void DBEdit13Exit(TObject *Sender);
    void b_pedidoClick(TObject *Sender);
    void B_pesqCodigoAtividadeClick(TObject *Sender);
    void DBCodigoAtividadeExit(TObject *Sender);
    void btnportoEmbarqueClick(TObject *Sender);
    void DBEditportoExit(TObject *Sender);
    void B_Nota_ReferenciaClick(TObject *Sender);
    // Copies the referenced-invoice columns from the outgoing invoice of that electronic document;
    // false when there is none.
    bool CopiaNotaReferenciada(const QVariant &idNotaFiscal);
    // Leaving the species or the series of a company that controls its numbering: the invoice's
    // own number when both are as the editor opened them, else the next free one.
    void PropoeNumeroNota(TObject *Sender);
    void DBEdit17Enter(TObject *Sender);
    void DBEdit17Exit(TObject *Sender);
    void DBEdit16Exit(TObject *Sender);
    void DBEditPedidoExit(TObject *Sender);
    void DBEdit11Exit(TObject *Sender);
    void DBEdit24Exit(TObject *Sender);
    void edtPesagemEnter(TObject *Sender);
    void edtPesagemExit(TObject *Sender);
    void b_add_tituloClick(TObject *Sender);
    void b_modifica_tituloClick(TObject *Sender);
    void b_exclui_tituloClick(TObject *Sender);
    void b_ReprocessaTributacaoClick(TObject *Sender);
    void b_add_itemClick(TObject *Sender);
    void Q_Item_ServicoAfterInsert(TDataSet *DataSet);
    void Q_Item_ServicoBeforePost(TDataSet *DataSet);
    void Q_Item_ServicoAfterPost(TDataSet *DataSet);
    void Q_Item_ServicoBeforeDelete(TDataSet *DataSet);
    void Q_Item_ServicoAfterDelete(TDataSet *DataSet);
    void ChecagensProdutoItem(TDataSet *DataSet);
    void B_Adiciona_TribClick(TObject *Sender);
    void B_Modifica_TribClick(TObject *Sender);
    void B_Exclui_TribClick(TObject *Sender);
    void Q_TributacaoAfterInsert(TDataSet *DataSet);
    void Q_TributacaoBeforePost(TDataSet *DataSet);
    void Q_TributacaoAfterScroll(TDataSet *DataSet);
    void bAdicionaDocumentosReferenciadosClick(TObject *Sender);
    void bExcluiDocumentosReferenciadosClick(TObject *Sender);
    void AbreDocumentos();
    void DBEdtNotaRefExit(TObject *Sender);
    void DBEdit26Exit(TObject *Sender);
    void b_ecfClick(TObject *Sender);
    void btnPesquisaCupomClick(TObject *Sender);
    void DBEdit25Exit(TObject *Sender);
    void DBEdit25KeyPress(TObject *Sender, QChar &Key);
    // The coupons of the invoice's fiscal printer issued from the typed date on (and the
    // invoices of model 2D of that printer without a coupon), by number and document id
    // (0: any); the invoice that carries each is its "Id Nota".
    void AbrePesquisaCupons(TQuery &q, qint64 numero, qint64 idNota);
    void b_AddContainerClick(TObject *Sender);
    void b_ModificaContainerClick(TObject *Sender);
    void b_ExcluiContainerClick(TObject *Sender);
    void Q_ContainerAfterInsert(TDataSet *DataSet);
    void Q_ContainerBeforePost(TDataSet *DataSet);
    // The name of an operation nature (CFOP) that this invoice may use; otherwise empty, with the
    // refusal's text in `erro` (unknown, or not of the invoice's destination: inside the state,
    // abroad, another state).
    QString NaturezaOperacaoPermitida(const QVariant &cfop, QString &erro);
    // The state the invoice goes to: the one stored on the invoice (a rural property's), else its
    // supplier's or client's; "EX" abroad.
    QString UfDestino() const;
    QString UfEmpresa();  // the state of the invoice's own company

    // --- routines ---
    // True makes the invoice editable, False read-only, with the closing button's caption.
    void AtivaDesativaTela(bool Status);
    // Saves the invoice through the detail form's save and puts it back in edit.
    void GravaEMantemEdicao();
    // Runs the database validation and counts the divergence rows it left.
    int Verifica_Divergencias();
    bool NFeTrasmitidaForaSistema();
    void GeraDocumentoEletronico();
    QString NFeImpedeAlteracao();
    void AutorizaNFeForaSistema();
    // Cancels the invoice and its electronic document in one transaction.
    void cancelarNfeSistema(qint64 idNotaFiscal, TDateTime data_cancelamento);
    // Receivables.
    void AbreTitulos();
    void HabilitaClientePorTitulos();
    void GeraTitulos();
    void Total_Titulo();
    // Items and totals.
    void AbreItens();
    void Calcula_Valores();
    void RateiaDescontoItens();
    void RecalculaItensRateados();
    double FreteCobrado();
    void AtualizaNotaAposItem();
    // Tax lines: regenerated when the company issues NF-e or the invoice already has lines;
    // otherwise only on a reprocess the user confirms.
    void GerarTributacaoNota(int reprocesso);
    void AbreTributacao();
    void AbreContainers();
    // The category's flags into the editor: panels, tabs, public flags.
    void AplicaCategoriaNota();
    bool CategoriaInformaOSTerceiro(const QVariant &categoria);
    // Shows the first tab and focuses the named control of the header or the first tab (the
    // list's save checks use it).
    void FocaNoCorpo(QWidget *campo);
    // A lookup button beside a field (and F3 in the field): the classic lookup dialog over `sql`;
    // a choice is written to the field's column and the field's exit rule runs.
    TSpeedButton *Pesquisa(QWidget *pai, const char *nome, TDBEdit *campo, const QString &sql, int coluna, bool palavra,
                           std::function<void(TObject *)> saida, bool comEmpresa = false);

private:
    bool PaisBrasil();
    qint64 Nota() const;
    TField *Campo(const char *nome) const;
    void ReleNota(qint64 nota);
    bool EmEdicao() const;
    bool m_aberta = true;  // the closing button reads "Fec&har"
    bool m_cancelando = false;  // closed on the way to its cancellation: the clerk is told of that instead
    // A new invoice stored only by the editor's own steps (a tab or an item needed its key), not
    // yet saved by the clerk: left unsaved and without items, it is removed again on closing.
    qint64 m_novaNaoGravada = 0;

protected:
    void ChamaGrava() override;
};

extern QPointer<TF_Nota_Avulsa_Detalhe> F_Nota_Avulsa_Detalhe;
