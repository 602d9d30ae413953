#pragma once
// TF_Nota_Avulsa_Detalhe_Item ("Detalhes Serviços"): the editor of one line of a stand-alone
// invoice, the current row of the invoice editor's Q_Item_Servico. Quantity, weight, unit price
// and discount give the line's total and its ICMS, IPI, PIS and COFINS through the shared line
// computation (U_Nota_Avulsa_Impostos); the checks before the row is stored run in the invoice
// editor.
//
// The product (or service) field fills the line from the product and, on a new line, from the row
// of the product's ICMS group for the client's region and the invoice's category (situation,
// rates, deferral, DIFAL rates, benefits) with a proposed CFOP; the CFOP field checks the nature
// against the invoice's states. PIS/COFINS come from the fiscal classification when the
// installation works by method B. DIFAL and the ICMS relief of a fiscal benefit are computed by
// the shared functions from the line and the addressee. Stock place and assets complete the line.
// (Units U_Nota_Avulsa_Detalhe_Item.cpp: frame and values; U_Nota_Avulsa_Detalhe_Item_Produto.cpp:
// product, CFOP, PIS/COFINS, DIFAL, relief, stock place and assets.)
#include "C_DetailGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TF_Nota_Avulsa_Detalhe;
class TPageControl;
class TSpeedButton;
class TTabSheet;
class TLabel;
class QLabel;

class TF_Nota_Avulsa_Detalhe_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe_Item(QObject *AOwner, TF_Nota_Avulsa_Detalhe *nota);
    ~TF_Nota_Avulsa_Detalhe_Item() override;

    TF_Nota_Avulsa_Detalhe *NotaDetalhe;

    TDBRadioGroup *AdrockDBRadioGroup1;  // "Produto" P / "Serviço" S
    QLabel *Label15;                     // "Produto" or "Serviço"
    TDBEdit *DBEdit9;                    // product code (P) or service material (S)
    TSpeedButton *b_produto;
    TDBMemo *DBMemo1;                    // description
    TDBEdit *DBEdit11;                   // unit (read-only)
    TDBEdit *DBEditQuantidade, *DBEditPeso, *DBEditValorUnitario;
    TDBEdit *DBEditDescontoPercentual, *DBEditDescontoValor, *DBEditValorTotal;
    TDBEdit *edtAlmoxarifado;            // stock place
    TSpeedButton *btnAlmoxarifadoEstoque;
    TDBText *DBTextAlmoxarifado;
    TPageControl *PageControl1;
    TTabSheet *tsImpostos, *tsPatrimonio, *TabDIFAL;
    TDBEdit *DBEdit15;                   // CODIGO_NATUREZA_OPERACAO
    TSpeedButton *b_NaturezaOperacao;
    TDBEdit *DBEditSituacao, *DBEditICMS, *DBEditReducao, *DBEditDiferido;
    TDBEdit *DBEditSituacaoIPI, *DBEditIPI;
    TDBEdit *DBEditSituacaoPIS, *DBEditAliquotaPIS, *DBEditAliquotaCOFINS;
    TDBEdit *DBEditaliqdeson, *DBEditvldeson;  // ICMS relief rate and amount
    QLabel *lblAliquotaDesoneracao, *lblValorDesoneracao;
    TDBEdit *Db_BaseCalcUFTermino1;      // DIFAL tab
    TSpeedButton *btnCalculoDifal1;      // "Calcular"
    TDBGrid *grdBens;                    // assets of the line
    TSpeedButton *B_AdicionaAdiantamento, *B_ExcluiAdiantamento;

    TTabSheet *TabSheetExport;           // "Exportação"
    TDBEdit *DBEditDrawnback;
    TPageControl *pgExportacao;
    TTabSheet *tbNotaEntrada;            // indirect export: the incoming invoices of the goods
    TDBGrid *grdNotaEntrada;
    TSpeedButton *btnincluiNEEXP, *btnAlteraItemExp, *btnexcluiItemExp;
    TQuery Q_ItemExportacao;
    TUpdateSQL Upd_ItemExportacao;
    TDataSource DS_ItemExportacao;
    TTabSheet *tbNotaSaidaRef;           // the shipments that formed the export lot
    TDBGrid *grdNotaSaida;
    TSpeedButton *btnAddNFRemessaLote, *btnAlterarSaidaRef, *btnExcluirRemessaLote;
    TQuery Q_ItemExportacaoSaida;
    TUpdateSQL upt_ItemExportacaoSaida;
    TDataSource ds_ItemExportacaoSaida;

    // ICMS base and amount and the IPI amount of the tax page (computed; typed only where the
    // situation rules open them).
    TDBEdit *DBEdit51, *DBEdit50, *DBEdit13;
    // "ICMS ST": substitution with credit ("Aproveitamento de Crédito") and withheld without credit
    // ("Sem Aproveitamento de Crédito").
    TTabSheet *tbICMSST;
    TDBEdit *edtBaseC, *edtAliquotaP, *edtAliquotaR, *edtValor;
    TDBEdit *cxFormato, *edtBaseCS, *edtAliquotaS, *edtAliquotaRS, *edtValorS;
    // The foreign value-added tax page of a company of country 5860 ("IVA").
    TTabSheet *tsIVA;
    TDBEdit *edtInciso, *edtBaseCalculo, *edtAliquota, *edtValorImposto, *edtRubro;
    TSpeedButton *btnRubro;
    TDBText *DBTextRubro;
    // Asset pages: write-off ("Baixa") and location ("Localização").
    TPageControl *pcPatrimonio;
    TTabSheet *tsBaixa, *tsLocalizacao;
    TDBEdit *DBEdit26, *DBEditObservacaoBaixa, *DBEdit27, *DBEdit28, *DBEdit8, *DBEditObservacaoLocal;
    TSpeedButton *SpeedButton1, *SpeedButton5, *SpeedButton3, *SpeedButton6;
    TDBText *DBTextTipoBaixa, *DBTextObjetoCusto, *DBTextLocal;

    // "PIS/COFINS" of the normal layout: situation and rates typed, base and amount computed.
    TTabSheet *TabSheet2;
    TDBEdit *DBEdt_BaseCalculoPIS, *DBEditValorPIS, *DBEditBaseCOFINS, *DBEditValorCOFINS;

    // The complementary invoice's tax page, shown instead of the normal one for the categories of
    // complementary invoices: the same line on its own fields, with the ICMS and IPI bases and the
    // PIS/COFINS values typed where the situation rules open them.
    TTabSheet *TabSheetComplemento;
    TTabSheet *TabSheet3, *TabSheetNFSE;  // other taxes (INSS, IRRF); the service tax of an NFS-e
    TDBEdit *DBEditINSS, *DBEditIRRF, *DBEditBaseISS, *DBEditBaseCalculoISS, *DBEditValorISS;
    TPageControl *pcImpostosComplemento;
    TTabSheet *tsICMS, *tsICMS_ST, *tsIPI, *tsPIS, *tsCOFINS, *tsOutros, *TabSheetDifal;
    TDBEdit *DBEdit46;                   // CODIGO_NATUREZA_OPERACAO
    TSpeedButton *B_CFOPComplemento;
    TDBEdit *DBEdit47;                   // ICMS situation
    TSpeedButton *SpeedButton8;
    TDBEdit *DBEdit21, *DBEdit30, *DBEdit19, *DBEdit20;  // ICMS rate, base reduction, base, amount
    TDBEdit *edtAliquotaDesoneracao, *edtValorDesoneracao;
    QLabel *lblAliquotaDesoneracaoComplemento, *lblValorDesoneracaoComplemento;
    TDBRadioGroup *cxDBRadioGroup1;      // MODALIDADE_ICMS_ST: "Sim" 1, "Não" 3
    TDBEdit *DBEdit22, *DBEdit41, *DBEdit42, *DBEdit23;  // ICMS-ST base, rate, reduction, amount
    TDBEdit *DBEdit48;                   // IPI situation
    TSpeedButton *SpeedButton9;
    TDBEdit *DBEdit38, *DBEdit37, *DBEdit39;  // IPI rate, base, amount
    TDBEdit *DBEdit29;                   // PIS situation
    TSpeedButton *b_situacao_pis;
    TDBEdit *DBEdit31, *DBEdit32, *DBEdit33;  // PIS base, rate, amount
    TDBEdit *DBEdit40;                   // COFINS situation
    TSpeedButton *b_situacao_cofins;
    TDBEdit *DBEdit34, *DBEdit35, *DBEdit36;  // COFINS base, rate, amount
    TLabel *lbBasePisComplemento, *lbBaseCofinsComplemento;  // what the complement's bases mean
    TDBEdit *DBEditINSSComplemento, *DBEditIRRFComplemento;
    TDBEdit *Db_BaseCalcUFTermino2;      // DIFAL of the complement page
    TSpeedButton *btnCalculoDifal2;

    TQuery Q_ImpostosNotaComplemento;    // the items of the complemented NF-e (parameter ID_NOTA_FISCAL)

    TQuery Q_Bens;                       // assets tied to the line
    TUpdateSQL UPD_Bens;
    TDataSource DS_Bens;

    // --- public state ---
    QString campoDesconto;               // "PERC" or "VALOR": the discount typed last
    double valorTotalProdutosNota = 0;   // the invoice's products, to share its accessory expenses
    int v_lancar_item_valor_total = 0;
    int v_nota_complementar = 0;
    double nota_servico_eletronica = 0;
    int v_controle_patrimonial = 0;
    QString operacao_controle_patrimonial;
    QString v_operacao;
    QString metodo_pis_cofins;           // "METODO_A" or "METODO_B"
    QString old_produto, old_cfop;
    // The product whose ICMS group the clerk was warned of (no group, or no row for the
    // destination): told once, then the clerk may leave its box (a lookup, "Sair").
    QString m_produtoAvisadoGrupoIcms;
    // Quantity, weight and unit price when their field was left (new) and entered (old): a change
    // refreshes the DIFAL destination base.
    double new_quantidade = 0, old_quantidade = 0, new_peso = 0, old_peso = 0, new_unitario = 0, old_unitario = 0;
    double v_base_cheia = 0;             // the line's full ICMS base before reduction
    double vicmsDiferidoGrupoICMS = 0, V_aliquota_ICMS = 0;
    int v_grupo_icms_possui_excecao_base_pis_cofins = 0, v_grupo_icms_deduz_icms_base_pis = 0,
        v_grupo_icms_deduz_icms_base_cofins = 0, v_grupo_icms_deduz_fecp_base_pis = 0,
        v_grupo_icms_deduz_fecp_base_cofins = 0;
    int v_empresa_deduz_icms_pis = 0, v_empresa_deduz_icms_cofins = 0, v_empresa_deduz_fecp_base_pis = 0,
        v_empresa_deduz_fecp_base_cofins = 0;
    int V_PossuiResolucaoSefaz_33 = 0;
    double V_AliquotaBeneficioFiscal = 0, V_ReducaoBeneficioFiscal = 0;
    QString V_CodigoAjusteIcmsDesonerado;
    int V_CodigoTipoTributacao = 0, V_Diferimento = 0, V_CodigoTipoReducao = 0;
    QString V_CodigoSituacaoTributaria;
    int V_exige_beneficio_fiscal_icms = 0;

    void FormShow(TObject *Sender) override;
    // The line's values from its quantity, weight, unit price and discount.
    void Valor_Total();
    // The current line of the invoice editor's items recomputed after the invoice's discount and
    // freight were spread over its lines: its discount taken as the value it now holds, nothing
    // else it was typed with changed (the invoice editor calls it with the row in edit state).
    void RecalculaLinhaRateada();
    // The unit price from a typed total (categories that launch items by total); nothing on an
    // ICMS-transfer invoice.
    void Valor_Unitario();
    // Valor_Unitario when the category launches items by total, else Valor_Total.
    void Recalcula();

    // --- tax situations ---
    // The situation rules: which tax fields take typing and which values are cleared.
    void verifica_situacao(const QString &situacao_icms, const QString &situacao_ipi, const QString &situacao_cofins,
                           const QString &situacao_pis);
    void VerificaSituacaoLinha();        // verifica_situacao with the line's four codes
    void DBEditSituacaoEnter(TObject *Sender);
    void DBEditSituacaoExit(TObject *Sender);
    void DBEditSituacaoIPIExit(TObject *Sender);
    void DBEditSituacaoPISExit(TObject *Sender);
    QString situacaoTributariaICMSAnterior;
    // The taxes of the complemented NF-e's item of that product (else its first item), copied
    // into a new line.
    void CarregaImpostosNotaComplementada(const QString &produto);
    // The foreign VAT layout (only the IVA page) or the Brazilian one.
    void ConfiguraAbasIVA(bool estrangeiro);
    void edtRubroExit(TObject *Sender);
    void btnRubroClick(TObject *Sender);
    // Asset write-off type, cost object, location and person responsible.
    void SpeedButton1Click(TObject *Sender);
    void DBEdit26Exit(TObject *Sender);
    void SpeedButton5Click(TObject *Sender);
    void DBEdit27Exit(TObject *Sender);
    void SpeedButton3Click(TObject *Sender);
    void DBEdit28Exit(TObject *Sender);
    void SpeedButton6Click(TObject *Sender);
    // --- complement page and tab changes ---
    // Leaving the PIS (COFINS) base or rate: the amount from both as typed.
    void DBEdit32Exit(TObject *Sender);
    void DBEdit35Exit(TObject *Sender);
    void DBEdit30Enter(TObject *Sender);
    void DBEdit30Exit(TObject *Sender);
    void DBEditBaseISSExit(TObject *Sender);
    void DBEdit29Exit(TObject *Sender);
    void DBEdit40Exit(TObject *Sender);
    void edtAliquotaDesoneracaoExit(TObject *Sender);
    void SpeedButton8Click(TObject *Sender);
    void SpeedButton9Click(TObject *Sender);
    void b_situacao_pisClick(TObject *Sender);
    void b_situacao_cofinsClick(TObject *Sender);
    // The first field of the complement page chosen.
    void pcImpostosComplementoChange(TObject *Sender);
    // The "PIS/COFINS" page chosen: its computed fields locked and the line recomputed.
    void PageControl1Change(TObject *Sender);
    // The normal tax pages, the complement page or neither (foreign layout).
    void MostraPaginasImpostos(bool normal, bool complemento);
    // Moves to the page holding `campo` and focuses it (the refusals of the checks).
    void MostraCampo(QWidget *campo);

    // --- product, service and CFOP ---
    void DBEdit9Enter(TObject *Sender);
    void DBEdit9Exit(TObject *Sender);
    void b_produtoClick(TObject *Sender);
    void AdrockDBRadioGroup1Click(TObject *Sender);
    void DBEdit15Enter(TObject *Sender);
    void DBEdit15Exit(TObject *Sender);
    void b_NaturezaOperacaoClick(TObject *Sender);
    // The highest CFOP of the ICMS-group rows of the invoice's region and category (of the typed
    // product's group only, when `porProduto`); 0 when none.
    double BuscaCFOPGrupoICMS(bool porProduto, qint64 nota);
    // The typed product or service exists (a product line takes its SEQUENCIAL_PRODUTO).
    bool ValidaProdutoServico();

    // --- PIS/COFINS, DIFAL, relief, ISS ---
    void parametros_pis_cofins_metodo_b();
    void CarregaParametrosBasePisCofins();
    void CarregaBeneficioFiscalICMS();
    // The ICMS situation's tax, deferral and reduction kinds into the editor's state.
    void CarregaSituacaoICMS();
    QString FormaDifalConsumidorFinal();
    void CalculaDifal();
    void HabilitaAbaDifal();
    void btnCalculoDifal1Click(TObject *Sender);
    void ExibeCamposDesoneracao();
    void CalculaValorDesoneracao();
    void CalculaDesoneracaoBeneficioFiscal();
    double ValorOperacaoDesoneracao();
    bool EmpresaPossuiBeneficioICMS(const QString &situacao, const QVariant &empresa);
    void CalculaISS();

    // --- export ---
    // The export tab of lines of export categories (hidden when the installation's
    // UTILIZA_EXPORTACAO is not 0).
    void ConfiguraAbaExportacao();
    // The line's exported quantities must add up to its quantity (its weight in "KG"); refuses
    // with the difference's message otherwise.
    void ValidaQuantidadeExportada();
    void btnincluiNEEXPClick(TObject *Sender);
    void btnAlteraItemExpClick(TObject *Sender);
    void btnexcluiItemExpClick(TObject *Sender);
    void btnAddNFRemessaLoteClick(TObject *Sender);
    void btnAlterarSaidaRefClick(TObject *Sender);
    void btnExcluirRemessaLoteClick(TObject *Sender);
    void AbreExportacao();
    void B_GravaClick(TObject *Sender) override;
    void B_NovoClick(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;

    // --- stock place and assets ---
    void btnAlmoxarifadoEstoqueClick(TObject *Sender);
    void edtAlmoxarifadoExit(TObject *Sender);
    void AbreBens();
    void B_AdicionaAdiantamentoClick(TObject *Sender);
    void B_ExcluiAdiantamentoClick(TObject *Sender);

    // The addressee's ICMS profile (the invoice's client, else its supplier).
    struct PerfilDestinatario {
        int indicador = 9;               // 1 registered contributor, 2 exempt, 9 non-contributor or foreign
        bool naoContribuinte = false, consumidorFinal = false;
    };
    PerfilDestinatario Q_Entidade();

private:
    void MontaPaginasImpostos();         // the ST, IVA and asset pages and their handlers
    void MontaPaginaComplemento();       // the complement page and the normal PIS/COFINS page
    // Lookup of a situation table into `campo`, then its exit; nothing when cancelled.
    void PesquisaSituacao(TDBEdit *edit, const QString &sql, const char *campo, void (TF_Nota_Avulsa_Detalhe_Item::*saida)(TObject *));
    int m_codigoPais = 0, m_moedaNacional = 0;
    TField *Campo(const char *nome) const;
    TField *CampoNota(const char *nome) const;
    bool EmEdicao() const;
    void LimpaPisCofins();
    void FocaCFOP();
    // Saves the line (its key must exist for the rows tied to it) and brings it back in edit.
    void GravaEMantemEdicao();
    double m_reducaoAnterior = 0;  // the ICMS base reduction when its field was entered
};

extern QPointer<TF_Nota_Avulsa_Detalhe_Item> F_Nota_Avulsa_Detalhe_Item;
