#pragma once
// TF_Nota_Entrada_Detalhe_Item_Novo ("Detalhes Item Entrada"): the editor of one item of an
// incoming invoice, the current row of the invoice editor's Q_Item_Entrada. The material fills
// the item (name, stock unit, fiscal classification, purchase unit, default warehouse, batch rule)
// and, when the automatic entry-tax rules are in force, the CFOP, situations, rates and credit
// switches the rules prescribe; quantity, unit value and discount give the goods value, the
// situations decide which tax fields take typing and recompute the bases and values
// (verifica_situacao), and the unit cost follows the chain of complementary invoices. The checks
// before the row is stored run in the invoice editor (its before-post handler), which calls the
// editor's controls through the shared tax checks.
//
// The invoice editor creates it once and opens it with NovoRegistro / AlteraRegistro on its
// Q_Item_Entrada; Grava posts the item and applies it in one transaction.
#include "C_DetailGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QHash>
#include <functional>
#include <QPointer>

class TCheckBox;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBDateEdit;
class TDBRadioGroup;
class TF_NotaEntradaDetalheItemAdicao_Novo;
class TDBLookupComboBox;
class TDBMemo;
class TDBText;
class TEdit;
class TF_Nota_Entrada_Detalhe_Novo;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
struct TPaginaPatrimonio;
struct TPaginaDistribuicao;

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Item_Novo(QObject *AOwner, TF_Nota_Entrada_Detalhe_Novo *nota);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;

    TF_Nota_Entrada_Detalhe_Novo *NotaDetalhe;

    // --- code panel: material, supplier's code, warehouse, purchase unit ---
    TPanel *pnlCodigo;
    TDBEdit *DBEdit1;              // CODIGO_MATERIAL
    TSpeedButton *b_fornecedor;    // material lookup
    TDBText *DBText1;              // NOME_MATERIAL
    TEdit *Edit1;                  // "Código Fabricante"
    TDBEdit *DBEdit11;             // CODIGO_ALMOXARIFADO
    TSpeedButton *b_almoxarifado;
    TDBText *DBText2;              // NOME_ALMOXARIFADO
    TDBLookupComboBox *DBLookupComboBox1;  // CODIGO_UNIDADE_MEDIDA, the purchase unit
    TDBText *DBTextUnidade;        // UNIDADE_ENTRADA, the stock unit
    TDBCheckBox *cbAplicacaoDireta;  // "Aplicação Direta"
    TDBMemo *DBMemoDetalhes;       // DETALHES
    // --- values panel ---
    TPanel *pnlValores;
    TLabel *lbQuantidadeCaixa;
    TDBEdit *DBEditQuantidadeCaixa;  // QUANTIDADE_CAIXA
    TDBEdit *DBEdit2;              // QUANTIDADE_CONVERSAO ("Quantidade Compra")
    TDBEdit *DBEditQuantidadeUnd;  // QUANTIDADE_UND ("Quantidade Estoque")
    TDBEdit *DBEdit3;              // VALOR_UNITARIO_ITEM
    TDBEdit *DBEdit12;             // PERCENTUAL_DESCONTO_ITEM
    TDBEdit *DBEdit17;             // VALOR_DESCONTO_ITEM
    TDBEdit *DBEdit14;             // VALOR_MERCADORIA
    TDBEdit *DBEdit15;             // VALOR_IPI
    TDBEdit *DBEditFrete;          // VALOR_FRETE
    TDBEdit *DBEditTotal;          // VALOR_TOTAL
    TDBEdit *DBEditCusto;          // VALOR_UNITARIO ("Custo Médio Unitário")
    TDBCheckBox *cbIcms, *cbIpi, *cbPis, *cbCofins, *CBICMSST, *cbDif;  // stock-cost credit switches
    // --- tax pages ---
    TGroupBox *gbTributacao;       // "Tributação"
    TPageControl *PageControl4;
    TTabSheet *tsICMS, *tsICMSST, *tsIPI, *tsPISCOFINS, *tsISS, *tsIVA, *tbDifal, *tsPrevidencia;
    // "DIFAL": the split between the origin and destination states, computed by "Calcular".
    TDBEdit *edtDifaBaseCalcUFTermino, *edtDifaAliquotaUFDestino, *edtDifaPercentualPartilha, *edtAliquotaReducaoUfDest,
        *edtDifaAliquotaInterEstadual, *edtDifaValorICMSInicio, *edtDifaValorICMSDestino, *edtDifaPercentualPobreza,
        *edtDifaValorCombatePobreza;
    TSpeedButton *btnCalculoDifal;
    void CalculaDifalPartilha();
    void HabilitaAbaDifal();
    TDBEdit *DBEditCfop;           // CODIGO_NATUREZA_OPERACAO
    TSpeedButton *b_cfop;
    TDBEdit *DBEditSituacao;       // CODIGO_SITUACAO_TRIBUTARIA
    TSpeedButton *b_situacao;
    TDBEdit *DBEditBaseIcms, *DBEdit4 /* ICMS */, *DBEditReducao, *DBEditValorIcms, *DBEditDiferido;
    TDBCheckBox *chkLiberadoICMS;  // the ICMS value typed by hand
    // The relieved ICMS of a special-regime category: its rate and value, the value typed by hand.
    TDBEdit *Edt_AliquotaDesoneracao, *Edt_ValorDesoneracao;
    TDBCheckBox *chkLiberadaValorDesoneracao;
    // The relief fields open for a special-regime category (`regimeEspecial` 1); otherwise an
    // item without a relief motive loses its relief.
    void HabilitaCamposDesoneracao(int regimeEspecial);
    TDBEdit *DBEditBaseSt, *DBEditAliquotaSt, *DBEditReducaoSt, *DBEditValorSt;
    TDBEdit *DBEditMargemSt;      // MARGEM_ICMS_ST: the MVA the ST is computed by
    TLabel *DBText6, *DBText13, *DBText16;  // descriptions of the ICMS, IPI and PIS/COFINS situations
    TLabel *lbIcmsStCalculado;    // the ST computed from the margin beside the document's, with the difference
    // ICMS-ST without credit: how the supplier withheld it, and its base, rate, reduction and value.
    TGroupBox *gbAproveitamentoST, *gbSemAproveitamentoST;
    TDBLookupComboBox *DBLCBFormatoICMSST;
    TDBEdit *DBEditBaseStRetido, *DBEditAliquotaStRetido, *DBEditReducaoStRetido, *DbEdtValorSAproveitamentoICMSST;
    TQuery Q_FormatoICMSSTRetido;
    TDataSource DS_FormatoICMSSTRetido;
    TDBEdit *DBEditSituacaoIPI, *DBEditBaseIpi, *DBEdit5 /* IPI */, *DBEditValorIpiNfe;
    TDBCheckBox *chkLiberadoIPI;
    TDBEdit *DBEditSituacaoPIS, *DBEditBaseCredito, *DBEditTipoCredito, *DBEditBasePis, *DBEditAliquotaPis,
        *DBEditValorPis, *DBEditBaseCofins, *DBEditAliquotaCofins, *DBEditValorCofins;
    TDBCheckBox *chkLiberadoPIS, *chkLiberadoCOFINS;
    TDBEdit *DBEditBaseIss, *DBEditAliquotaIss, *DBEditValorIss;
    TDBCheckBox *chkLiberadoISS;
    // "Diferencial de Alíquota" of the ICMS page.
    TGroupBox *gbDiferencial;
    TDBEdit *DBEditDifAliquota, *DBEditValorDif, *DBEditAliquotaInterna, *DBEditAliquotaOrigem, *DBEditBaseDif;
    TDBCheckBox *CKLIBERABASEDIF;
    // "Previdência": the social-security retention of a service.
    TDBCheckBox *cbPossuiRetencao;  // chkPossuiContribuicao
    TDBEdit *DBEditTipoImposto, *DBEditTipoServico;  // edtTipoImposto, edtTipoServico
    TSpeedButton *btnTipoImposto, *btnTipoServico;
    TLabel *txtTipoImposto, *txtTipoServico;
    TPageControl *pgctrlPrevidRetencoes;
    TTabSheet *tbPrincipal, *tbAdicional;
    TDBEdit *edtPrevBaseCalculo, *edtPrincipalAliq, *edtPrincipalRetApurada, *edtPrincipalSub, *edtPrincipalRetido,
        *edtPrincipalTotal, *edt15Anos, *edt20anos, *edt25Anos, *edtAliq15Anos, *edtAliq20Anos, *edtAliq25Anos,
        *edtAdicionalApurada, *edtValorProcessoAdicional, *edtAdicionalTotal, *edtTotalGeralPrevidencia;
    TLabel *lbRetidoPrevidencia;  // what of the item's retention the invoice really withholds
    TDBCheckBox *chkLiberaRetencaoPrincipal, *chkLiberaRetencaoAdicional;
    TSpeedButton *lblPrevProcessoPrincipal, *lblPrevProcessoAdicional;  // "Detalhes"
    // Stores the item and opens the processes of the kind (0 principal, 1 additional); their total
    // goes to `coluna` and the retention is recomputed.
    void AbreProcessosRetencao(int tipo, const char *coluna);
    void chkPossuiContribuicaoClick();
    void HabilitaPrevidencia(bool habilita);
    void edtTipoImpostoExit();
    void edtTipoServicoExit();
    void CalculaRetencaoPrevidencia();
    void TotalizaRetencaoPrevidencia();
    // Shows what the invoice withholds of the item's retention: its share, or nothing below the
    // invoice's minimum.
    void MostraRetidoPrevidencia();
    TDBEdit *edtIvaBase, *edtIvaAliquota, *edtIvaValor;
    TDBEdit *DBEditRubro, *DBEditInciso, *DBEditCasilla;  // the tax category, the legal paragraph, the return's box
    TSpeedButton *B_Rubro;
    TLabel *lbRubro;  // the category's description
    double valor_icms_old = 0, valor_icms_new = 0;
    // --- lower pages ---
    TPageControl *PageControl1;
    TTabSheet *TabSheet2;          // "Distribuição Financeira"
    TTabSheet *TabLoteValidade;    // "Lote Validade"
    TTabSheet *TabSheet1;          // "Patrimônio"
    TTabSheet *TS_Importacao;      // "Importação"
    // The import declaration: "Declaração de Importação", "Valores" and "Adição".
    TPageControl *PageControl2;
    TTabSheet *TS_Declaracao, *TS_Valores, *TS_Adicao, *TS_Intermediador;
    TDBRadioGroup *rgViaTransporteIntermediador, *rgTipoIntermediador;
    TLabel *lbValorAdicionalRenovacao, *lbIntermediador, *DBTxtIntermediador;
    TDBEdit *DBEValorAdicionalRenovacao;
    TEdit *DBIntermediador;  // the intermediary's entity id
    TSpeedButton *b_Intermediador;
    void rgTipoIntermediadorClick();
    void rgViaTransporteIntermediadorClick();
    void DBIntermediadorExit(TObject *Sender);
    TDBRadioGroup *cxDBRadioGroup2;  // TIPO_DI
    TDBEdit *DBEdit62, *DBEdit63, *DBEdit66, *DBEdit67, *DBEdit26, *DBEdit36, *DBEdit61, *DBEdit64;
    TDBDateEdit *cxDBDateEdit1, *cxDBDateEdit2;
    TSpeedButton *B_UF_Desembaracao, *B_exportador;
    TLabel *lbUfDesembaraco, *DBTxtEsportador;
    TEdit *DBEdtExportador;          // the exporter's supplier code
    TQuery Q_Adicao;
    TUpdateSQL Upd_Adiciao;
    TDataSource DS_Adicao;
    TDBGrid *cxGrid2;
    TSpeedButton *SpeedButton12, *SpeedButton13, *SpeedButton14;
    QPointer<TF_NotaEntradaDetalheItemAdicao_Novo> F_Adicao;
    void DBEdit66Exit(TObject *Sender);
    void DBEdtExportadorExit(TObject *Sender);
    void SpeedButton12Click(TObject *Sender);
    void SpeedButton13Click(TObject *Sender);
    void SpeedButton14Click(TObject *Sender);
    // Batches: each written to the database when posted or deleted; their total in stock units.
    TDBGrid *DBGrid2;
    TSpeedButton *b_AdicionaLote, *b_ModificaLote, *b_ExcluiLote;
    TQuery Q_LoteValidade, Q_TotalLote;
    TUpdateSQL Upd_LoteValidade;
    TDataSource DS_LoteValidade, DS_TotalLote;
    TDBText *DBTextTotalLote;
    bool ClickAdiciona = false;
    void b_AdicionaLoteClick(TObject *Sender);
    void b_ModificaLoteClick(TObject *Sender);
    void b_ExcluiLoteClick(TObject *Sender);
    void AbreLotes();
    void PageControl1Change(TObject *Sender);

    TQuery Q_Categoria;            // the invoice's entry category
    TQuery Q_Unidade;              // the units the material converts into
    TDataSource DS_Unidade;

    // --- state ---
    bool executaVerificaSituacao = false;
    bool vCalculaQtdeEstoque = true;
    bool vImpostoEntradaAutomatico = false;
    int controle_patrimonial = 0;
    QString vOperacaoControlePatrimonial;
    int plano_contas_unificado = 0;
    bool Novo = false;
    int V_CodigoTipoTributacao = 0, V_Diferimento = 0, V_CodigoTipoReducao = 0;
    QString V_CodigoSituacaoTributaria;
    // Markers of the fields on entering (Old) and leaving (New).
    double quantidade_Old = 0, quantidade_new = 0, valor_unitario_Old = 0, valor_unitario_new = 0,
           desconto_Old = 0, desconto_New = 0, valorDescontoOld = 0, valorDescontoNew = 0, valor_total_Old = 0,
           valor_total_New = 0, valor_ipi_Old = 0, valor_ipi_New = 0, aliq_Old = 0, aliq_New = 0, base_Old = 0,
           base_New = 0, aliq_red_Old = 0, aliq_red_New = 0, aliq_IPI_Old = 0, aliq_IPI_New = 0, aliq_pis_old = 0,
           aliq_pis_new = 0, aliq_cofins_old = 0, aliq_cofins_new = 0, aliq_iss_old = 0, aliq_iss_new = 0,
           Custo_medio_unit_old = 0, Custo_medio_unit_new = 0, aliq_icms_interno_old = 0, aliq_icms_interno_new = 0,
           aliq_estado_origem_old = 0, aliq_estado_origem_new = 0, aliq_Desoneracao_Old = 0, aliq_Desoneracao_New = 0;
    QString Cfop_Old, CFOP_new, sit_trib_Old, sit_trib_New, sitTribIPIOld, sitTribIPINew, sit_trib_pis_cofins_old,
        sit_trib_pis_cofins_new;

    // --- the routines the invoice forms call ---
    void Valor_Total_Item(TObject *Sender = nullptr);
    void Valor_Total(TObject *Sender = nullptr);
    void Valor_Unitario_Item(TObject *Sender = nullptr);
    // The unit cost of the current item through the chain of complementary invoices.
    void Valor_Unitario(TObject *Sender = nullptr);
    // "ICMS (-)" and "IPI (-)" show what the operation's purpose allows: where it forbids the
    // credits they are off and cannot be ticked; they come back when the purpose allows them.
    void AjustaCreditosPelaFinalidade();
    // The situation check: fields opened and closed by the three situation codes, bases and
    // values recomputed where the flags allow (a released value is never overwritten).
    void verifica_situacao(const QString &situacao_icms, const QString &situacao_ipi,
                           const QString &situacao_pis_cofins, bool pergunta, bool atualiza_base,
                           bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
                           bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
                           bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao);
    // verifica_situacao with the item's own codes; `mudou` says which bases follow a changed value.
    // With `desoneracao` the relief follows too, unless its value was typed.
    void VerificaSituacaoItem(bool mudou, bool desoneracao = false);
    void AjustaForm();
    // The invoice discount and the item discounts exclude each other: the invoice discount edit
    // is open only while no item carries a discount (the items' sum, `sequencialItem`'s own
    // discount taken as `descontoItem`); with `gravar` the invoice discount becomes that sum. True
    // when the edit is open.
    bool configurarCampoDesconto(qint64 sequencialItem, double descontoItem, bool gravar);

    // --- handlers ---
    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    // Closing without saving: an item whose value must be distributed keeps the editor open
    // while its distribution does not match it.
    bool PodeDescartarAoFechar() override;
    // The distribution totals of the item and of the invoice read again.
    void AtualizaTotaisDistribuicao();
    // The withheld-ST format chosen: the situation check, then the withheld value's exit.
    void DBLCBFormatoICMSSTCloseUp();
    // Withheld by ST (1) or assessed on entry (2): the ST value is the withheld one.
    void DbEdtValorSAproveitamentoICMSSTExit();
    // The fields of the ST groups with and without credit, for the substitution flag.
    void HabilitaGruposST(bool substituicao);
    // The ST computed from the item's margin, shown beside the value the supplier's document
    // charged (which stands); empty without a margin.
    void AtualizaIcmsStCalculado();
    void B_GravaClick(TObject *Sender) override;
    void B_NovoClick(TObject *Sender) override;
    // Leaving: with "Grava" the base's leave (it asks about pending changes); an editor that may
    // save nothing drops them and closes.
    void B_SairClick(TObject *Sender) override;
    void DBEdit1Exit(TObject *Sender);
    void b_fornecedorClick(TObject *Sender);
    void Edit1Exit(TObject *Sender);
    void DBEdit11Exit(TObject *Sender);
    void b_almoxarifadoClick(TObject *Sender);
    void ValorExit(TObject *Sender);
    void DBEditCfopExit(TObject *Sender);
    void SituacaoExit(TObject *Sender);
    void MostraDescricoesSituacao();
    void VerificaAplicacaoDireta();
    // The rate difference: its rate from the origin and internal rates, the "DIF (+)" switch the
    // company may tick by itself, and its form, base and value.
    void AtualizaAliquotaDiferencial();
    void MarcaCreditoDiferencialAuto();
    bool EmpresaMarcaDifalAutomatico(int empresa);
    void CalculaDiferencialItem();
    void RecalculaDiferencialItem();
    // Clears and locks the fields the automatic rules govern (a rule is missing).
    void LimpaBloqueiaCamposImposto();
    bool VerificaImpostoEntradaAutomatico();

    // --- the tax pages' releases, relief, book observation, remittance and trip expenses
    //     (U_Nota_Entrada_Detalhe_Item_Tributos.cpp) ---
    TDBCheckBox *chkLiberadaBaseICMS;          // TRIBUTACAO_ALTERADA_MANUAL: the ICMS base typed
    TDBCheckBox *cbNaoConsideraDesconto;       // "Não Considerar Desconto nos Impostos"
    TDBEdit *Edt_ValorIcmsDestacadoNfe;        // "ICMS Destacado Nota"
    TGroupBox *gbObsLivros;                    // the ICMS the fiscal books print as an observation
    TDBCheckBox *dbCheckImprimeObsLivros;
    TDBEdit *DBEditCSTOBS, *DBEditObsAliq, *DBEditObsAliqRed, *DBEditObsBase, *DBEditObsValor;
    TSpeedButton *b_cst_obsicms;
    TDBText *DBText20ObsCst;
    TPanel *pnlNotaSaida;                      // "Nota Remessa"
    TDBEdit *edtNotaRemessa;
    TSpeedButton *btnNotaRemessa;
    TSpeedButton *btnDespesa;                  // "Despesa": trip expenses into distribution lines
    TMenuItem *Despesa1 = nullptr;             // the same in the distribution grid's context menu
    // The one handler of the release switches (the sender chooses the branch); `usuario` false
    // for a switch the program unticks.
    void chkLiberadoICMSClick(TObject *Sender, bool usuario);
    // Unticks the releases of `liberacoes` (erp::incoming::Liberacao), base first.
    void RetiraLiberacoes(unsigned liberacoes);
    unsigned Liberados() const;
    // A tax or value field (`campo`, its column) left: releases withdrawn on change, the situation
    // check with the field's flags, the field's follow-up.
    void SaidaCampoTributo(const QString &campo, bool mudou);
    void AplicaDesoneracaoICMS();
    int EmpresaExigeBeneficioFiscalICMS(int empresa);
    bool EmpresaPossuiBeneficioICMS(const QString &situacao, int empresa);
    QString BuscaCodigoAjusteDesonerado(const QString &uf, int categoria);
    void HabilitaIcmsDestacadoNfe(int tipoTributacao);
    void AtualizaIcmsDestacadoPisCofins();
    int FornecedorLiminarExcluiIcmsPisCofins(double fornecedor);
    void btnCalculoDifalClick();
    void edtDifaValorCombatePobrezaExit();
    void DefaultsSituacaoPisCofins(bool mudou);
    void cbNaoConsideraDescontoClick();
    void HabilitaObservacaoLivros(bool Enable);
    void dbCheckImprimeObsLivrosClick();
    // The switch "Imprime na OBS. dos Livros" after a situation code changed from `antes` to `depois`;
    // `fechada` its situation-"F" lock, `livre` whether the switch may be ticked.
    void AjustaObservacaoLivros(const QString &antes, const QString &depois, bool livre);
    void DBEditCSTOBSExit();
    void PosicionaPaineisCodigo();
    void btnNotaRemessaClick();
    void edtNotaRemessaExit();
    void btnDespesaClick();
    // Automatic entry taxes: the rule-governed fields and the credit switches locked (button face),
    // and the button that shows the rules the item received.
    TSpeedButton *btnVisualizaRegrasImpostos;
    void BloqueiaCamposImpostoAutomatico();
    // An invoice in manual mode after one in automatic mode in the same editor: the lock undone.
    void DesbloqueiaCamposImpostoAutomatico();
    void CorCamposImposto(TColor cor);
    void btnVisualizaRegrasImpostosClick();

    // --- fixed assets and the CIAP credit (PatrimonioItemEntrada.cpp) ---
    TPaginaPatrimonio *Patrimonio = nullptr;
    QString codBemOld, codBemNew;
    double valorBaseCiapOld = 0, valorBaseCiapNew = 0;
    QVariant qtde_objeto;
    // False (its message shown) when the item's CIAP instalments are missing, of another count than
    // the item's or do not add up to its credit.
    bool validaSomaParcelaCIAPBem();
    // The assets of a new item, numbered from its initial code (the next free code when another
    // item uses it); the caller runs it in the transaction that stores the item.
    bool GerarBem();
    // The item's asset data copied onto its first asset.
    void atualizaDadosBemPatrimonio();
    void excluirCiapItem(qint64 sequencialItemEntrada);
    void Base_Depreciacao_Bem();
    // The presumed PIS (Imposto 3) or COFINS (4) credit rate of the item in `QueryItem`, as a fraction.
    double BuscaAliquotaPisCofins(TQuery &QueryItem, int Imposto);
    // The cost objects of the item's locations written onto its assets, in order.
    void AtribuiBensObjetosCusto();
    // Round by the database's round (halves away from zero).
    double Redonda(double VR, int casasDecimais);
    void TabSheet1Enter();
    void pcPatrimonioChange();
    void cbGerarCIAPClick();
    void bGerarParcelasClick();

    // --- the financial distribution (DistribuicaoItemEntrada.cpp) ---
    TPaginaDistribuicao *Distribuicao = nullptr;
    double ValorAntigo = 0;
    bool MaterialFamiliaCombustivel();
    // False (its message shown) when the item's warehouse differs from the one the product
    // reception put the same material in.
    bool ValidaNotaAlmoxarifado();
    bool LinhaComDespesaViagem();
    void TabSheet2Show();
    void b_add_obj_custo_empenhoClick();
    void b_modify_obj_custo_empenhoClick();
    void b_exc_obj_custo_empenhoClick();
    void cbTipoAplicacaoClick();
    void SpeedButton2Click();
    void Q_Objeto_Custo_EmpenhoBeforePost();
    // The industrial work orders the purchase requests behind the invoice's purchase orders name
    // (`ordem` 0: all of them, else that one only).
    QVariantList OrdensServicoIndustriaisDaNota(qint64 ordem);
    TField *F(const char *campo) const;

private:
    void CriaCamposTributos();
    void AbreCamposTributos();
    QString SqlNotaRemessa(bool porNumero) const;
    QHash<QString, double> m_valorEntrada;  // each tax field's value when entered
    bool m_retirando = false;
    bool m_icmsDestacadoPendente = false;
    bool vHabilitaCheck = false;
    bool m_icmsTravadoPelaFinalidade = false, m_ipiTravadoPelaFinalidade = false;
    struct CreditoPelaRegra {
        bool credita = false;
        bool travada = false;  // an automatic rule that credits keeps the switch locked
    };
    CreditoPelaRegra CreditoDasRegras(bool icms);
    bool m_bloqueioAutomatico = false;  // a transfer or special-regime "090": rate and base typed, no book observation

    TField *H(const char *campo) const;
    bool EmEdicao() const;
    double V(const char *campo) const;
    bool Paraguai() const;
    bool NotaAberta() const;
    // Set while the editor lays out its pages itself: a page change is then not the user's.
    int m_ajustandoPaginas = 0;
    void ReleMarcadores();
    bool AplicaRegrasAutomaticas();
    void LigaRegra(TDBEdit *campo, TSpeedButton *botao, const QVariant &valor, bool texto);
    void LigaCredito(TDBCheckBox *chave, const char *campo, const QVariant &valor);
    bool m_verificaCiap = false;
    int m_postandoLote = 0;
    // While the form is shown (m_abrindo > 0), what the opening reads again and again of the
    // supplier and of the company's parameters is read once; afterwards every read goes to the
    // database.
    int m_abrindo = 0;
    QHash<QString, QVariant> m_lidosAbertura;
    QVariant LidoNaAbertura(const QString &chave, const std::function<QVariant()> &le);
    // The refusal of a CFOP of kind `tipoNatureza` ("DE", "FE", "EI") by the invoice's states; empty when it suits.
    QString RecusaCfopPelosEstados(const QString &tipoNatureza) const;
    void ExcluiIcmsBasesPisCofinsItem(const QString &situacaoPisCofins, double mercadoria, double despesas, double desconto,
                                      double frete);
    void CriaPaginaDistribuicao();
    void AbreDistribuicao();
    void GravaItemAntesDaDistribuicao();
    void HabilitaMaterialPelaDistribuicao();
    bool ExisteDespesaViagem();
    void CriaPaginaPatrimonio();
    void AjustaPaginaPatrimonio();
    void GravaItemSemEventos();
    double BuscaIdBem(double CodigoBem, double CodigoEmpresa);
    void AbreLocalizacoes();
    void AbreCiap();
    void AbreSeriePlaca();
    bool PassaBensObjetosCusto();
    double BuscaAliquotaObservacaoImposto(int Imposto, const QString &cfop, int empresa);
};

extern QPointer<TF_Nota_Entrada_Detalhe_Item_Novo> F_Nota_Entrada_Detalhe_Item_Novo;
