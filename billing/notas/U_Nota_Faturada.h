#pragma once
// The invoiced-notes panel ("Notas Faturadas"): the outgoing invoices of the billing desk's
// current load list, where they are printed on the customers' layouts, cancelled, deleted,
// taken back by undoing the billing and released for a new print. The customer invoice and
// duplicata layouts receive the address of F_Nota_Faturada and read its print interface
// (the public fields and queries under "print interface").
//
// The panel works on the load list current in the desk's Q_Romaneio (romaneio::F_Faturamento()).
// While it exists, the receivable-title screens see its current invoice
// (receivables::Contexto().notaFaturadaAtual).
#include "C_EntryGrid2.h"
#include "C_DetailGrid2.h"
#include "C_Filter.h"
#include "C_Single_Form.h"
#include "Extenso.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QFile>
#include <functional>
#include <QList>
#include <QPointer>
#include <QTextStream>

#include <memory>

class TCheckBox;
class TDBGrid;
class TEdit;
class TLabel;
class TMemo;
class QRadioButton;
class TRDprint;
class TSpeedButton;
class TMenuItem;
class TPopupMenu;
class TPrintDialog;
class TF_Faturamento_Nota_Saida;
class TF_Nota_Faturada_Volumes;
class TF_Receituarios;

namespace notas {
// The boleto printing of the panel's load list, given by the stand-alone invoice area when the
// billing library loads: the company of the panel's current invoice, the load list and whether
// it is distributed to marchant clients.
using AbreImpressaoBoletos = void (*)(double empresa, qint64 romaneio, bool marchant);
void DefineImpressaoBoletos(AbreImpressaoBoletos abre);
}  // namespace notas

class TF_Nota_Faturada : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada(QObject *AOwner);
    ~TF_Nota_Faturada() override;

    // --- data ---
    TQuery Q_Nota_Fiscal;  // the grid's query and MainTable; parameter romaneio
    TDataSource DS_Nota_Fiscal;
    TUpdateSQL Upd_Nota_Fiscal;  // writes erp_mat.nota_saida by SEQUENCIAL_NOTA_SAIDA
    TQuery Q_Total;          // valor_total of the live invoices of the load list
    TQuery Q_Parametros;     // erp_ven.parametros of the desk's company
    TQuery Q_Peso_Romaneio;  // peso: weight of the live invoices' items
    TQuery Q_VerificaBExcluir;
    TQuery Q_Distribuido;
    TQuery Q_Romaneio;           // the group's transport company ('TRAN') that carries load list SEQUENCIAL_ROMANEIO
    TQuery Q_VerificaFreteCTRC;  // live invoices of load list SEQUENCIAL_ROMANEIO without a freight bill
    TQuery Q_Imprime_Nota;   // invoice header rows for the layouts (filtered by them)
    TQuery Q_Impressao_Duplicata;  // one row per receivable title (filtered by the layouts)
    TQuery Q_DuplicataSemTitulo;   // one row per invoice without titles
    TQuery Q_Titulo_Observacao;           // observations of a title (statement set by the layout)
    TQuery Q_Impressao_Duplicata_Casmelo;  // titles of the invoices of key list 1, collection data
    TQuery Q_VerificaMarchant;     // QUANTIDADE: marchant orders of load list SEQUENCIAL_ROMANEIO
    TQuery Q_VerificaDistribuicao; // QUANTIDADE: 1 when load list SEQUENCIAL_ROMANEIO distributes ('C')
    TExtenso Extenso1, Extenso2;   // amount in words

    // Queries of the print interface (parameter sequencial_nota_saida unless noted; the layouts
    // set their parameters and open them).
    TQuery Q_Item_Nota;             // product lines with their ICMS group data
    TQuery Q_Item_Nota_Frig;        // printed lines of the meat-packing layouts (kinds 1 to 13)
    TQuery Q_Item_Nota_Geral, Q_Item_Nota_Harvesto;  // the same with the operation nature
    TQuery Q_Item_Nota_MetodoC;     // product lines of METODO_C companies
    TQuery Q_Item_Nota_Valdrino;    // product lines with ICMS substitution data (SEQ_NOTA)
    TQuery Q_Item_Pedido;           // product lines with group, line and substitution value (SEQ_NOTA)
    TQuery Q_Fatura;                // instalments of the invoice
    TQuery Q_TituloNota;            // titles of the invoice's order numbered after it
    TQuery Q_Frete;                 // freight price of the client's town (also tipo_frete)
    TQuery Q_Observacao, Q_Observacao_MetodoC, Q_ObservacaoMarchant, Q_Obs_Casmelo;  // observation lines
    TQuery Q_Resumo;                // ICMS summary per operation nature
    TQuery Q_PesoNota;              // net and gross weight
    TQuery Q_Nota_Farinha;          // totals per rate and product freight type
    TQuery Q_VerificaPauta;         // sequencial_produto, sequencial_tabela_preco: guide price
    TQuery Q_VerificaReducao;       // sequencial_pedido, sequencial_produto: ICMS rate and reduction
    TQuery Q_PesquisaEmpresa;       // codigo_empresa, sequencial_nota_saida: company and invoice states
    TQuery Q_Impressao_Duplicata_MetodoC, Q_Duplicata_Marchant;  // duplicata statements (filtered by the layouts)
    // Write-backs, one statement each, run by the layouts for every printed invoice (all its
    // writes in one transaction, values bound): nota, sequencial_nota_saida, sequencial_pedido,
    // empresa (Q_Atualiza_NotaC also serie and especie); Q_Atualiza_Titulo: nota,
    // sequencial_pedido, sequencial_nota_saida.
    TQuery Q_Atualiza_Nota, Q_Atualiza_NotaC, Q_Atualiza_Titulo;

    // --- controls ---
    TDBGrid *DBGrid1;
    TSpeedButton *b_Adiciona, *b_modifica, *b_excluir, *b_Cancelar, *B_Desfazer, *b_imprime_nota,
        *b_imprime_duplicata, *b_imprime_boleto, *b_Selecionar, *SpeedButton1 /* Liberar Notas */,
        *SpeedButton2 /* Alterar Obs */, *b_volumes, *b_Exportacao_Frete, *b_receituario, *b_ordem_entrega;
    TLabel *L_Quantidade, *L_Valor_Total, *L_Peso_Total;
    // The grid's popup menu: each entry clicks its button only when the button is enabled (and,
    // for the manual-editing entries, visible).
    TPopupMenu *PopupMenu2;
    TMenuItem *Adiciona1, *Modifica1, *Exclui2, *Cancela1, *NotaFiscal1, *Boleto1, *Duplicata1, *SelecionarTodos1;

    TF_Faturamento_Nota_Saida *F_Faturamento_Nota_Saida = nullptr;  // manual invoice detail
    TF_Nota_Faturada_Volumes *F_Nota_Faturada_Volumes = nullptr;    // volumes editor
    TF_Receituarios *F_Receituarios = nullptr;                      // the prescriptions list

    // Agronomic prescriptions and the delivery order.
    TQuery Q_Receituario;         // the prescriptions of key list 0 (issues), to print
    TQuery Q_Ordem_Carregamento;  // delivery-order lines: the items of the invoices of key list 0
    TRDprint *RDReceituario;      // the prescription form: 66 lines of 166 columns at 12 cpi
    void b_receituarioClick(TObject *Sender);
    void b_ordem_entregaClick(TObject *Sender);
    // Prints the prescriptions listed under key 0, one a page; aborts when the printer set-up is cancelled.
    void Imprime_Receituario();
    // Codes of the current invoice's products whose order item has no crop, joined by ",".
    QString ProdutosSemCultura() const;

    // --- public fields ---
    bool Permite_Cancelar = false;
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0;
    int novo_registro = 0;
    double numero_nota = 0;
    QString forma_faturamento;
    double v_numero_aux = 0;
    QString v_aux;

    // --- print interface ---
    double controla_formulario = 0;
    int num = 0;
    QString sql_impressao, sql_impressao_duplicata, clausula_in;
    double numero_nota_inicial = 0;
    QString extenso, texto1, texto2, texto3, CondEspeciais;
    bool VerificouCondEspeciais = false;
    QFile F;                 // the text file of the text-mode duplicata layouts
    TRDprint *RDPrintDup;    // duplicata layouts' text printer
    TRDprint *RDprint;       // invoice layouts' text printer (cancelling its job ends the layout's run)
    TRDprint *RDprint1, *RDprint2, *RDprint3, *RDprint4;  // further text printers of the invoice layouts
    TPrintDialog *PrintDialog1;  // printer choice of some layouts
    TRDprint *RDprint_Doc;   // documents without fiscal validity (to the screen)
    // NF-e keys collected by a print run, in selection order (as many as selected).
    QList<qint64> ChavesNFe;

    // The selected invoices (sequencial_nota_saida), in the order they were selected.
    QList<qint64> Selecionadas;
    void SelecionaNota(qint64 sequencialNotaSaida, bool selecionada = true);
    bool Selecionada(qint64 sequencialNotaSaida) const { return Selecionadas.contains(sequencialNotaSaida); }

    // --- methods ---
    void Ativa_Query(double Sequencial_Romaneio);
    void CalculaPeso();
    static QString RetRec(const QString &Rec, int QUANT);
    static QString RetZero(const QString &ZEROS, int QUANT);
    static QString RetSpace(const QString &Space, int QUANT);
    void pula_linha(TObject *Sender);

    // --- handlers ---
    void FormShow(TObject *Sender) override;
    void Q_Nota_FiscalAfterScroll(TDataSet *DataSet);
    void B_AlteraClick(TObject *Sender) override;
    void B_ExcluiClick(TObject *Sender) override;
    void EspelhaBotoesBase();
    void b_SelecionarClick(TObject *Sender);
    void SpeedButton1Click(TObject *Sender);
    void b_CancelarClick(TObject *Sender);
    void b_excluirClick(TObject *Sender);
    void B_DesfazerClick(TObject *Sender);
    void b_imprime_notaClick(TObject *Sender);
    void b_imprime_duplicataClick(TObject *Sender);
    void b_imprime_boletoClick(TObject *Sender);
    void b_AdicionaClick(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    void b_volumesClick(TObject *Sender);
    void b_Exportacao_FreteClick(TObject *Sender);
    void b_modificaClick(TObject *Sender);
    void Q_Nota_FiscalBeforeInsert(TDataSet *DataSet);
    void Q_Nota_FiscalAfterInsert(TDataSet *DataSet);
    void Q_Nota_FiscalBeforePost(TDataSet *DataSet);
    void Q_Nota_FiscalAfterPost(TDataSet *DataSet);

    // The desk's current load list (0 when the desk has none).
    qint64 RomaneioAtual() const;
    void ConfereValorPedido();

private:
    void PreparaInterfaceImpressao();  // the print interface's queries and write-backs
    void PreparaReceituarios();        // prescriptions and delivery order
    void AtualizaBotoesAgricolas();
    void AtualizaBotaoFrete();
    QString RamoLinha() const;  // branch of the current invoice's company
    void AtualizaTotais();
    void ExigeSelecao(const QString &mensagem);
    QString m_ramoPrimeiraNota;
};

// "Alterar Volumes Nota Fiscal Saída": the number of volumes of the listed invoices, typed in a
// grid and written through the panel's update object (the panel's save checks apply).
class TF_Nota_Faturada_Volumes : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Faturada_Volumes(QObject *AOwner, TF_Nota_Faturada *painel);
    TDBGrid *DBGrid1;
};

// "Formulário Inicial": the first form number of a print run.
class TF_Numero_Nota : public TFilter {
    Q_OBJECT
public:
    explicit TF_Numero_Nota(QObject *AOwner);
    TEdit *CurrencyEdit1;  // "Número do formulário Inicial:"
    bool ok = false;
    TF_Nota_Faturada *Painel = nullptr;
    void B_OKClick(TObject *Sender) override;
    void B_CancelaClick(TObject *Sender) override;
};

// "Atualizar Observação das Notas ": the body observation of the selected invoices.
class TF_AtualizaObservacaoNota : public TFilter {
    Q_OBJECT
public:
    explicit TF_AtualizaObservacaoNota(QObject *AOwner);
    QRadioButton *Sobrepor, *Acrescentar;
    TMemo *Memo1;
    TF_Nota_Faturada *Painel = nullptr;
    void B_OKClick(TObject *Sender) override;
};

// "Cancelamento de Nota Fiscal de Saída".
class TF_Nota_Fiscal_Cancela : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Fiscal_Cancela(QObject *AOwner);
    TEdit *Edit1;          // "Motivo do Cancelamento"
    TCheckBox *CheckBox1;  // "Gerar uma nova nota para re-impressão"
    TF_Nota_Faturada *Painel = nullptr;
    void FormShow(TObject *Sender);
    void B_OKClick(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action);
};

// The panel's one instance (nullptr when none).
extern QPointer<TF_Nota_Faturada> F_Nota_Faturada;

namespace notas {
// The freight-bill screens the panel's "Gerar CTRC" / "CTRC" button opens, set by the billing
// desk: generation for the selected invoices (load list, company of the current invoice, the
// selected invoices with their orders), and the options dialog of a load list that has bills.
struct NotaFrete {
    qint64 sequencialNotaSaida = 0;
    qint64 sequencialPedido = 0;
};
struct AcoesFrete {
    std::function<void(qint64 romaneio, int empresa, const QList<NotaFrete> &notas)> GerarFrete;
    std::function<void(qint64 romaneio, int empresa, const QList<NotaFrete> &notas)> OpcoesCTRC;
};
void DefineAcoesFrete(const AcoesFrete &acoes);
// Creates the panel (owner: `owner`, usually the application) as F_Nota_Faturada and hooks it
// into the receivable-title screens; free it with Free() when the desk closes.
TF_Nota_Faturada *CriaNotaFaturada(QObject *owner);
// Creates it when needed and shows it modally for the desk's current load list.
void AbreNotaFaturada(QObject *owner);
}  // namespace notas

// "Receituarios": the prescriptions issued for the chosen invoices (key list 1), printed by the
// panel for the rows selected here.
class TF_Receituarios : public TF_Single_Form {
    Q_OBJECT
public:
    TF_Receituarios(QObject *AOwner, TF_Nota_Faturada *painel);
    TQuery Q_ReceituarioB;  // the prescriptions of the invoices listed under key 1
    TDataSource DS_ReceituarioB;
    TDBGrid *DBGrid1;
    TSpeedButton *b_SelecionarTodos, *b_Imprimir;
    TPopupMenu *PopupMenu1;
    // The selected prescriptions (id_emissao_receituario), in selection order.
    QList<qint64> Selecionados;
    void b_SelecionarTodosClick(TObject *Sender);
    void b_ImprimirClick(TObject *Sender);

private:
    TF_Nota_Faturada *m_painel;
};
