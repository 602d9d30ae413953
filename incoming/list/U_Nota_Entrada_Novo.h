#pragma once
// TF_Nota_Entrada_Novo: the incoming-invoice list "Notas Entrada" and owner of the header record
// Q_Nota_Entrada that its editor (TF_Nota_Entrada_Detalhe_Novo) edits: supplier invoices,
// customer returns and freight documents of the companies the user may see, searched by company,
// entry period, situation and a typed criterion. The record's defaults, the chain of checks before
// a header is saved, the work after it and the check before a deletion live here.
#include "C_EntryGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "TUpdateSQL.h"

#include <QPointer>

#include <functional>

class TCheckBox;
class TComboBox;
class TDateEdit;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TF_Nota_Entrada_Detalhe_Novo;
class TLabel;
class TPageControl;
class TSpeedButton;
class TTabSheet;

// The reference of an invoice in a chain of complementary invoices.
struct TRetornoNFOrigem {
    qint64 codigo_empresa = 0;
    qint64 sequencial_nota_entrada = 0;
    qint64 cod_cli_for = 0;  // supplier, or customer of a return category
    int devolucao = 0;
    qint64 Nota_Entrada = 0;
    QString Serie;
    qint64 Nota_Complemento = 0;
    QString Serie_Complemento;
};

class TF_Nota_Entrada_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Novo(QObject *AOwner);
    ~TF_Nota_Entrada_Novo() override;

    // --- components ---
    TQuery Q_Nota_Entrada;        // the header record
    TUpdateSQL Upd_Nota_Entrada;
    TDataSource DS_Nota_Entrada;
    TQuery Q_Empresa;
    TDataSource DS_Empresa;
    TQuery Q_NotaEntradaParametro, Q_ConfigErp, qryFluxoEntrada;
    TPageControl *pgPrincipal;
    TTabSheet *tsNotaEntrada;     // "Notas de Entrada"
    TDBLookupComboBox *Combo_Empresa;
    TComboBox *ComboCampo, *ComboOperador;
    TEdit *Word_Search;
    TLabel *lbEmitente;
    TSpeedButton *btnPesquisaEmitente;  // the supplier lookup of "Código Emitente"
    TSpeedButton *btnLocaliza, *btnMais;
    TDateEdit *DataInicialEd, *DataFinalEd;
    TCheckBox *CkbAbertas, *CkbAdvertencia, *CkbDivergentes, *CkbCanceladas, *CkbDenegadas, *CkbFechadas,
        *ChkAgAnalise, *ChkAnalisado;
    TDBGrid *cxGridNotaEntrada;

    // --- public state read by the editor ---
    QPointer<TF_Nota_Entrada_Detalhe_Novo> F_Nota_Entrada_Detalhe_Novo;
    bool vAtivaCadNotaEntrada = false;
    QString vCalculoFaturamento, vFluxoEntrada;
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0;
    bool v_AprovacaoTituloPagar = false;
    QString SQLOriginalNotaEntrada;
    // The list shows the newest invoices of the search up to this number; "Mais notas" widens it.
    static constexpr int kLinhasPorPagina = 500;
    int LimiteLinhas = kLinhasPorPagina;
    // Set by the XML import right after it creates an invoice; cleared when the list opens one.
    bool NotaGeradaImportacao = false;
    // The text printer the configured print layout of an invoice prints on, and what the print
    // dialog left for the layout: the chosen rural property (0 none) and, with METODO_A, "G"
    // for an invoice without client or "I" with one.
    TRDprint RDprint1;
    double id_propriedade = 0;
    QString situacao_impressao;

    // --- handlers ---
    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void FormDestroy(TObject *Sender) override;
    void B_NovoClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender) override;
    void B_ExcluiClick(TObject *Sender) override;
    void btnLocalizaClick(TObject *Sender);
    // The current invoice printed: the print dialog, then the NF-e emitter for an invoice the
    // company issues, or the layout export named by imprime_nota_entrada (called with the list,
    // its text printer and the invoice key) without NF-e or in homologation.
    void b_imprime_notaClick(TObject *Sender);
    void ComboCampoCloseUp(TObject *Sender);
    void Word_SearchChange(TObject *Sender);
    // "Código Emitente": the typed supplier's name beside the box.
    void Word_SearchExit(TObject *Sender);
    // "Código Emitente": the supplier picked in the lookup goes into the box.
    void btnPesquisaEmitenteClick(TObject *Sender);
    void Q_Nota_EntradaAfterInsert(TDataSet *DataSet);
    void Q_Nota_EntradaBeforePost(TDataSet *DataSet);
    void Q_Nota_EntradaAfterPost(TDataSet *DataSet);
    void Q_Nota_EntradaBeforeDelete(TDataSet *DataSet);

    // The first invoice of the chain of complementary invoices `ref` belongs to (a chain that
    // loops back ends at the invoice met twice).
    TRetornoNFOrigem BuscaNFOrigem(TRetornoNFOrigem ref);
    // The company chosen in the company box (0 for "<Todas>").
    qint64 EmpresaEscolhida() const;
    // Opens the header record on one invoice (the list's search is replaced until the next one).
    void AbreNota(qint64 sequencial);

private:
    void AbreQuery();
    QString m_criterioSql;
    QVariant m_criterioValor;
};

extern QPointer<TF_Nota_Entrada_Novo> F_Nota_Entrada_Novo;

// The header statement as designed (blocks and marker in place): for the benchmark and tests.
QString SqlNotaEntrada();

// Tabs that other areas add to the list when it is created (the XML import's "Importação XML").
using TAbaNotaEntrada = std::function<void(TF_Nota_Entrada_Novo &)>;
void DefineAbaNotaEntrada(TAbaNotaEntrada aba);
