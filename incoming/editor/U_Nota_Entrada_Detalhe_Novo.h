#pragma once
// TF_Nota_Entrada_Detalhe_Novo: the incoming-invoice editor "Detalhes Nota Entrada", on the
// current row of the list's header record: the header (company, entry date, supplier or customer,
// entry category, numbers, model, key, dates), the items with their save rules, the taxation
// lines generated from them and the totals panel with the spreading of the invoice discount and
// accessory expenses over the items. Which parts may change follows the invoice's situation.
// Beside this form's own file, one file per part: ParteNota (the party, company, model and
// origin invoice), DocumentosCompraNota (the purchase documents of the header's right-hand side),
// ComissaoNota (the commission closings), TransporteNota (the tabs "Transporte", "Contábil" and "Energia"),
// ItensNota (the tab "Itens"), TributacaoNota (the tab "Impostos"), TotaisNota (the totals and
// weights), GravacaoNota (saving), FechamentoNota (closing and reopening).
#include "C_DetailGrid2.h"
#include "Currency.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

#include <functional>

class QFormLayout;
class TComboBox;
class TDBRadioGroup;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDBText;
class TEdit;
class TF_Nota_Entrada_Novo;
class TF_Nota_Entrada_Detalhe_Item_Novo;
class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
class TF_Nota_Entrada_Detalhe_Tributacao_Novo;
class TPopupMenu;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;

// Set by an import that drives the incoming-invoice screens without a user: refusals of the item
// rules then raise instead of asking.
extern bool ImportacaoAutomatica;

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Novo(QObject *AOwner, TF_Nota_Entrada_Novo *lista);
    ~TF_Nota_Entrada_Detalhe_Novo() override;

    TF_Nota_Entrada_Novo *Lista;

    // --- header ---
    TPanel *pnTopoEsquerdo, *pnTopoDireito;
    TDBDateEdit *DBEdit_Entrada, *DBEdit_Emissao;
    TDBEdit *DBEdit_Empresa, *DBEdit_Codigo, *DBEdit_CNPJ, *DBEdit28, *DBEdit_Chave, *DBEdit31,
        *DBEdit_Especie, *DBEdit_Serie, *DBEdit_Modelo, *DBEdit_Nota, *DBEdit_Documento,
        *DBEdit_NumeroComplemento, *DBEdit_NotaComplemento, *DBEdit_SerieComplemento, *DBEdit_UFDestino;
    TLabel *L_Parte, *L_NotaComplemento, *L_SerieComplemento, *L_UFDestino;
    TDBText *DBText_Empresa, *DBText_Parte, *DBText_Categoria, *DBText_Indice, *DBText_Modelo, *DBText_Situacao,
        *DBText_Senha;
    TSpeedButton *b_categoria, *b_conferir_nota, *b_fornecedor, *b_empresa, *b_propriedade, *b_moeda, *b_NF_Origem;
    // Items of the form's pop-up menu that mirror the closing, the conference and the payment
    // protocol; each follows the enabling of its button.
    class TMenuItem *FecharNota1 = nullptr, *BaixarDivergncias1 = nullptr, *ReabrirDivergncias1 = nullptr, *Protocolo1 = nullptr;
    TPanel *pnPropriedadeRural;  // "Propriedade Rural" of the party's entity
    TDBEdit *DBEdit_Propriedade;
    // --- header, right: the purchase document the entry category asks for, one group at a time ---
    TGroupBox *gbRecepcaoProduto, *gbContratoDespesas, *gbBoletimOcorrencia, *gbOrdemCompraAnimais, *gbOrdemCompra,
        *gbOrdemAbastecimento;
    TDBRadioGroup *cxDB_RegraFinanceira;  // "Regra Financeira": R refund, C set-off
    TPanel *pnSolicitante;                // "Solicitante" of the purchase order
    TDBEdit *DBEdit16, *DBEdit11, *DBEdit_Contrato, *DBEdit_Boletim;
    // The expense contract's instalment (besides DBEdit_Contrato).
    TSpeedButton *btnContrato, *btnParcela;
    TDBEdit *edtParcela, *edtDataVencimento;
    TDBText *txtContrato, *txtValor;
    TDBText *DBText_Solicitante;
    TSpeedButton *b_recepcao, *b_solicitante;
    // The commission closing the invoice settles (ComissaoNota.cpp): "Fechamento Comissão Venda"
    // (ID_CONTA_CORRENTE_AGENTE) and "Fechamento Comissão Compra" / "Fechamento Frete Compra"
    // (ID_CONTA_CORRENTE_ENTIDADE); F3 in a field opens its lookup.
    TGroupBox *PnlContaCorrente = nullptr, *Pnl_FechamentoComissaEntidade = nullptr;
    TDBEdit *DBContaCorrente = nullptr, *DBE_ComissaoEntidade = nullptr;
    TSpeedButton *SbtContaCorrente = nullptr, *b_comissaoentidade = nullptr;
    // --- lower header tab set: "Contábil" (account and cost object), "Energia" (energy invoices) ---
    TPageControl *PageControl2;
    TTabSheet *tbsTransporte, *tbsContabil, *tbsEnergia;
    // "Transporte": plate, carrier, transport modality, freight modality, the carriage's cities
    // and (imports and reversals) the volumes.
    TPanel *pnPlaca, *pnTransportadora, *pnModalidadeTransporte, *pnVolumes;
    TDBEdit *DBEdit_Placa, *DBEdit_UFPlaca, *DBEdit_Transportadora, *DBEdit17, *DBEdit_OrigemFrete, *DBEdit_DestinoFrete,
        *DBEdit_EspecieVolumes, *DBEdit_QuantidadeVolumes;
    TDBText *DBText_Transportadora, *DBText_ModalidadeTransporte, *DBText_OrigemFrete, *DBText_DestinoFrete;
    TSpeedButton *b_modalidade;
    TDBLookupComboBox *cbModalidadeFrete;
    TQuery Q_ModalidadeFrete;
    TDataSource DS_ModalidadeFrete;
    TDBEdit *DBEdit_Empenho, *DBEdit_ObjetoCusto;
    TDBLookupComboBox *cbTipoLigacao, *cbGrupoTensao;
    TQuery qryTipoLigacao, qryGrupoTensao;
    TDataSource dsTipoLigacao, dsGrupoTensao;
    // --- totals panel ---
    TDBEdit *DBEdit_TotalProdutos, *DBEdit_Frete, *DBEdit_IPI, *DBEdit_ValorServico, *DBEdit_Descontos,
        *DBEdit_Despesas, *DBEdit_ST, *DBEdit_ValorTotal, *DBEdit_PesoBruto, *DBEdit_PesoLiquido;
    TDBMemo *DBMemo_Observacoes;
    // --- tabs ---
    TPageControl *PageControl1;
    TTabSheet *TabSheetItens, *TabSheetImpostos;
    TQuery Q_Item_Entrada;
    TUpdateSQL Upd_Item_Entrada;
    TDataSource DS_Item_Entrada;
    TDBGrid *view_ItensEntrada;
    TDBEdit *DBEdit_ItemICMS, *DBEdit_ItemValorICMS, *DBEdit_ItemIPI, *DBEdit_ItemValorIPI, *DBEdit_ItemAliquotaPIS,
        *DBEdit_ItemValorPIS, *DBEdit_ItemAliquotaCOFINS, *DBEdit_ItemValorCOFINS;
    TDBText *DBText_ItemBaseCredito, *DBText_ItemTipoCredito;
    TComboBox *cbCampoPesq;  // "Código" or "Descrição"
    TEdit *edtPesq;
    TSpeedButton *b_add_item, *b_modifica_item, *b_exclui_item, *b_MarcarTodos, *b_DesmarcarTodos;
    TGroupBox *gbTributacao;  // "ICMS/IPI/PIS/COFINS/ISS" ("IVA" for country 5860)
    TComboBox *Edit1;         // CFOP of the lines shown
    TLabel *lbNomeCfop;
    TSpeedButton *SpeedButton1;       // lookup of the entry CFOPs allowed by the states (F3)
    TSpeedButton *b_gera_tributacao;  // "Processar"
    TQuery Q_Grid_Tributacao;
    TUpdateSQL UpdateSQL1;
    TDataSource DS_Grid_Tributacao;
    TDBGrid *view_Tributacao;
    // Exempt and other lines typed by the user ("Adiciona" Ins, "Exclui" Ctrl+Del of the grid).
    TPanel *pnBotoesTributacao;
    TSpeedButton *b_adiciona_tributacao, *b_exclui_tributacao;
    TPopupMenu *pmTributacao;
    QPointer<TF_Nota_Entrada_Detalhe_Tributacao_Novo> F_Tributacao;
    void b_adiciona_tributacaoClick(TObject *Sender);
    void b_exclui_tributacaoClick(TObject *Sender);
    void HabilitaTributacao();
    // The standard observation of a taxation line (a company's own, else one for every company).
    QString Observacao_Imposto(int CFOP, int Tipo_Imposto, int Tipo_Tributacao, int Codigo_empresa);
    TQuery Q_Parametros;
    // "Outros Impostos": taxes withheld at source and the taxes of a company outside Brazil.
    TGroupBox *gbOutrosImpostos;
    TQuery Q_Outra_Tributacao;
    TUpdateSQL Upd_Outra_Tributacao;
    TDataSource DS_Outra_Tributacao;
    TDBGrid *view_OutrosImpostos;
    TSpeedButton *b_add_tributacao, *b_modifica_tributacao, *b_del_tributacao;
    QPointer<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo> F_Outra_Tributacao;
    // The item editor, opened by "Adiciona" and "Modifica" on Q_Item_Entrada; its checks and unit
    // cost run for every item before it is stored.
    QPointer<TF_Nota_Entrada_Detalhe_Item_Novo> F_Item;
    // "Fin&anceiro": the group "Títulos a Pagar" with the invoice's payable titles, its own and
    // its part of advance or contract titles (read-only), and their total.
    TTabSheet *TabSheetCusto;
    TQuery Q_Titulo_Pagar;
    TDataSource DS_Titulo_Pagar;
    TDBGrid *view_Titulo_Pagar;
    TLabel *lbTotalTitulos;
    void AbreTitulosPagar();
    // The due dates' buttons (incoming/financeiro): add, modify, delete a payable title.
    TSpeedButton *b_add_vencimento = nullptr, *b_modifica_vencimento = nullptr, *b_exclui_vencimento = nullptr;
    QString flag;                        // "Adiciona" / "Modifica": the last due-date operation
    QString InsereDataVencimentoTitulo;  // "S": the purchase documents gave the new title's due date
    // The tab "Conferência" and the conference run before closing (incoming/conferencia).
    class TConferenciaNotaEditor *Conferencia = nullptr;
    // The access key's situation at the tax authority (incoming/chave).
    class TConsultaChaveEditor *ConsultaChave = nullptr;
    // The tab "Anexos" (incoming/anexos).
    class TAnexosNotaEditor *Anexos = nullptr;
    // The tab "Histórico do Bem" (incoming/bens).
    class THistoricoBemEditor *HistoricoBem = nullptr;
    // The financial distribution on "Financeiro" and the tab "Contábil" (incoming/custo).
    class TDistribuicaoCustoEditor *DistribuicaoCusto = nullptr;
    // The occurrence reports linked in the group "Boletim Ocorrência" (incoming/boletim).
    class TBoletimOcorrenciaEditor *Boletins = nullptr;
    // The group "Carta Frete" (incoming/frete).
    class TCartaFreteEditor *CartaFrete = nullptr;
    // The group "Ordem Abastecimento" and the tab "Rateio de Frete" (incoming/frete).
    class TOrdemAbastecimentoEditor *OrdensAbastecimento = nullptr;
    class TRateioFreteEditor *RateioFrete = nullptr;
    // The carrier, cities and modalities of the tab "Transporte" (incoming/frete).
    class TTransporteNotaEditor *Transporte = nullptr;
    // The tab "Documentos Relacionados" (incoming/relacionados).
    class TDocumentosRelacionadosEditor *DocumentosRelacionados = nullptr;
    // "Histórico OC" of the items tab (incoming/compras).
    class THistoricoOrdemCompraEditor *HistoricoOC = nullptr;
    // The group "Ordem Compra Animais" (incoming/compras).
    class TOrdemCompraAnimaisEditor *OrdensAnimais = nullptr;
    // The tab "Invoices" (incoming/invoices).
    class TInvoicesNotaEditor *Invoices = nullptr;
    // The item's cost against its distribution before the item is stored (shows its message).
    bool Verifica_RateioItem();

    // --- state ---
    bool ModoCliente = false;  // the party fields edit the customer of a return
    bool auxT = false;
    QString ErroChaveAcessoSefaz = QStringLiteral("N");
    int vNFE_Produtor_Rural = 0, contrato_despesa = 0, obriga_ordem_compra = 1, Estoque = 0,
        solicita_boletim_ocorrencia = 0, utilizaQuantidadeCaixa = 0, vInformarQtdeAuxMovEstoque = 0,
        vRealizaApontamentoRetornoNotaRemessa = 0, NFE_transferenciaICMS = 0, v_credito_icms_ativo_permanente = 0,
        plano_contas_unificado = 0;
    // The entry category's closings: sales commission, purchase commission, purchase freight.
    bool valida_comissao = false, valida_comissao_compra = false, valida_fechamento_frete_compra = false;
    bool valida_ordem_compra_animais = true, v_nf_importacao_cat108 = false, vSelecao = false;
    Currency old_total_produtos, new_total_produtos, old_descontos, new_descontos, old_despesas_acessorias,
        new_despesas_acessorias;
    QString numero_antigo;
    QString Tipo_Operacao = QStringLiteral("N"), EnviaWebHooks = QStringLiteral("N");
    int exige_ordem_abastecimento = 0, utiliza_workflow = 0, FsolicitarBoletimOcorrencia = 0;
    // Posts one reclassification message (invoice, operation) and answers "OK" or the failure;
    // empty: the webhook client.
    std::function<QString(qint64, const QString &)> PostaWebhook;

    // --- what the list calls before opening ---
    void PreparaNovo();
    void PreparaAlteracao();
    void HabilitaFornecedorOuCliente(bool Devolucao);
    void TravaCategoriaEmpresa(bool categoria, bool empresa);
    QString b_conferir_nota_Caption() const;
    // "&Fechar Nota" closes the invoice, "&Reabrir Nota" reopens it (stock, entry book, cost and
    // payables in one transaction); the reclassification message is posted after the commit.
    // False when a refusal stopped it (its message shown); true once the invoice was closed or
    // reopened, or its findings were recorded (situation "D" or "V").
    bool b_conferir_notaClick(TObject *Sender);
    // "Grava" and "Novo" close an invoice not yet closed through "Fechar Nota" first; a closing
    // that stops stops the save too, and "Novo" stays on an invoice left with divergences.
    void B_GravaClick(TObject *Sender) override;
    void B_NovoClick(TObject *Sender) override;
    // Whether saving closes the invoice first: open (not closed, cancelled or denied), its
    // divergences not settled and "Fechar Nota" enabled.
    bool FechaAoGravar() const;
    // The header record read again on the invoice `nota`, also when the list's situation boxes
    // no longer take it in (a new invoice just closed while closed ones are not listed).
    void ReabreNotaMantendoPosicao(qint64 nota);
    bool ChaveHabilitada() const;
    void FocaModelo();
    void FocaSerie();
    void FocaParte();

    // --- rules ---
    void Grava() override;
    void FormShow(TObject *Sender) override;
    // Leaving an invoice with divergences asks first; the items are closed with the form.
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void ativaDesativaTela(bool status);
    void habilitaDesabilitaCampos();
    void exibePageControlInferior();
    void ConfiguraAbaEnergia();
    // The transport tab by the entry category and the document model.
    void ConfiguraAbaTransporte();
    void ExibePlacaVeiculo(bool Visible);
    void b_modalidadeClick(TObject *Sender);
    void DBEdit17Exit(TObject *Sender);
    void PageControl1Change(TObject *Sender);
    void DBEdit28Exit(TObject *Sender);
    void ParteExit(TObject *Sender);
    // Loads the party by the field left (the code, or the CNPJ when `porCnpj`).
    void CarregaFornecedor(bool porCnpj);
    void CarregaCliente(bool porCnpj);
    // The clerk's choice among suppliers of one CNPJ: code, UF and name, all Null on cancel.
    void EscolheFornecedorPorCNPJ(const QString &cnpj, QVariant &codigo, QVariant &uf, QVariant &razao);
    void VerificaPropriedadeRural();
    // The placeholders "Código" and "CNPJ" show in the party fields while both are empty and
    // neither has the focus; then (unless only the text changed) the rural-property panel
    // follows the party.
    void AlternaCamposTransparentes(bool propriedade = true);
    void HabilitaPropriedadeRural(bool habilita);
    void b_propriedadeClick(TObject *Sender);
    void PropriedadeExit(TObject *Sender);
    void b_fornecedorClick(TObject *Sender);
    void b_empresaClick(TObject *Sender);
    // The origin invoice of a complement or return among the company's invoices of the party.
    void b_NF_OrigemClick(TObject *Sender);
    QString vCGCFornecedorold;  // the supplier code when the party field was entered
    QString vCNPJFornecedorOld;  // the supplier's CNPJ (digits) when the party field was entered
    void ModeloExit(TObject *Sender);
    void Valor_Total(TObject *Sender);
    void AtualizaValorNota();
    void RecalculaImpostoItens();
    void RecalculaItensNota();
    void AjustaDiferencaRateioNota(qint64 nota, Currency despesas, Currency descontos);
    void Q_Item_EntradaBeforePost(TDataSet *DataSet);
    void BeforePostItemEntrada();
    // The import declaration of the current item of an import invoice (a warning and a stop).
    void validaDadosImportacao();
    int quebraPeso = 0;  // the return reason of the item's occurrence report is a weight loss
    void Q_Item_EntradaAfterPost(TDataSet *DataSet);
    void Q_Item_EntradaAfterInsert(TDataSet *DataSet);
    QString ValidaAlmoxarifado(qint64 codigo_almoxarifado, qint64 codigo_empresa, qint64 codigo_material);
    void b_add_itemClick(TObject *Sender);
    void b_modifica_itemClick(TObject *Sender);
    void b_exclui_itemClick(TObject *Sender);
    void MarcaDesmarcaItens(int valor);
    // Finds the item by the start of its code or name as typed (a code that is no number clears the box).
    void edtPesqChange();
    // Deletes the payables of the invoice's DIFAL lines when the company generates them.
    void ExcluiTitulosDifal(qint64 codigo_empresa, qint64 sequencial_nota_entrada);
    // Deletes the generated taxation lines of the invoice and makes them again from the items.
    void GeraTributacao();
    void AtualizaGridsTributacao();
    void Edit1Exit(TObject *Sender);
    void SpeedButton1Click(TObject *Sender);
    void AbreItens();
    void AbreOutrosImpostos();
    void b_add_tributacaoClick(TObject *Sender);
    void b_modifica_tributacaoClick(TObject *Sender);
    void b_del_tributacaoClick(TObject *Sender);
    void Q_Outra_TributacaoBeforePost(TDataSet *DataSet);
    void Q_Outra_TributacaoAfterPost(TDataSet *DataSet);
    void HabilitaOutrosImpostos();
    // The id of the withholding code `codigo` when the tax type permits it, else Null.
    QVariant RetencaoPermitida(int tipoImposto, int codigo);
    // The value of the current other tax as base x rate, unless the user typed it.
    void CalculaOutroImposto(bool liberado);
    // The commit hook of the save: owes the stock-reclassification message of a closing or a
    // reopening whose post is still pending; it is posted once the save has committed.
    void EnviaWebhookReclassificacao(bool Exclusao);
    bool ExisteItemComposto(qint64 sequencial_nota_entrada);
    // Whether an item of the invoice is a product shipped as its composition (the conference
    // shows the composite level then).
    bool existemItensCompostos();
    // The header's gross and net weights from the items' products and packagings (not saved).
    void PesoNota();
    // Runs the item rules and the unit cost again over every item, when the first item's IPI,
    // ICMS or PIS/COFINS situation is taxed (or not registered); used by the conference of an
    // imported invoice.
    void atualizaDadosCustoMedioUnitario();
    // After the invoice discount was spread: every item's VALOR_UNITARIO worked out again by the
    // items' cost rule (as for items written without the item editor), stored by a plain update.
    void AtualizaValoresUnitariosDesconto();
    // What opening and activating the tabs of the other units do: purchase orders, conference,
    // attachments, asset history, the access-key panel, the workflow and the analysis lock.
    void AbreAbasComplementares();
    void AtivaAbasComplementares();
    // A customer return of occurrence reports closed with the new financial rule needs its "Regra
    // Financeira" (refund or set-off): false, after the warning, when it was not chosen.
    bool VerificaRegraFinanceira();
    bool VerificaNovaDevolucaoFinanceira();
    void b_categoriaClick(TObject *Sender);
    void b_solicitanteClick(TObject *Sender);
    void DBEdit11Exit(TObject *Sender);
    void b_recepcaoClick(TObject *Sender);
    void DBEdit16Exit(TObject *Sender);
    void btnContratoClick(TObject *Sender);
    void edtContratoExit(TObject *Sender);
    void btnParcelaClick(TObject *Sender);
    void edtParcelaExit(TObject *Sender);
    void edtDataVencimentoExit(TObject *Sender);
    // The commission closings' panel the entry category asks for (its flags read again).
    void ConfiguraPaineisComissao();
    // The lookups of the supplier's open closings and the exits that check a typed closing: one
    // not found, or of another party's entity, is warned of and cleared.
    void SbtContaCorrenteClick(TObject *Sender);
    void DBContaCorrenteExit(TObject *Sender);
    void b_comissaoentidadeClick(TObject *Sender);
    void DBE_ComissaoEntidadeExit(TObject *Sender);
    // The entry-date field locked once the invoice carries items or taxes before the cost system's start.
    void TravaDataEntrada();

    // A field of the invoice's header (the list's row the editor works on) and its key, for the
    // editor and the tabs and dialogs that work on the invoice.
    TField *H(const char *campo) const;
    // Whether the invoice's company is an industrial establishment (its credits of electricity and
    // fuel depend on it).
    bool EstabelecimentoIndustrial() const;
    qint64 Chave() const;

private:
    bool m_somenteSelecao = false;  // the item post being made only ticks or unticks its box
    void EditaCabecalho();
    void CriaPaineisComissao(QFormLayout *direito, TDataSource *ds);
    // The controls of the tabs, built by the constructor in its order.
    void CriaAbaTransporte(TDataSource *ds);
    void CriaAbasContabilEnergia(TDataSource *ds);
    void CriaAbaItens();
    void CriaAbaImpostos();
    // A closing lookup without a supplier: the warning, the focus on the supplier and a stop.
    void PedeFornecedorDoFechamento();
    void GravaMantendoEdicao();
    void ConfiguraParte();
    void ConfiguraSolicitante();
    bool m_webhookAposCommit = false;
    // What of the transport tab the entry category asks for.
    bool m_transporteCategoria = false, m_freteCategoria = false, m_volumesCategoria = false;
    QVariant m_recepcaoCarregada;  // the reception the invoice had when the editor opened
    // The category the header's defaults were last taken from: leaving the category box with it
    // unchanged takes nothing again (the model, series, species and party typed since stay).
    QVariant m_categoriaAplicada;
    bool m_categoriaAplicadaValida = false;
};

extern QPointer<TF_Nota_Entrada_Detalhe_Novo> F_Nota_Entrada_Detalhe_Novo;
