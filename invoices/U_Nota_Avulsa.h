#pragma once
// TF_Nota_Avulsa: the list of stand-alone invoices (outgoing invoices typed by hand) of one
// company, period and set of situations. Its query Q_Nota_Saida holds the invoice headers; the
// dataset's events carry the header rules: defaults of a new invoice, numbering by category,
// the checks of every save and the situation of invoices printed by hand.
#include "C_EntryGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "TUpdateSQL.h"

#include <QPointer>

class TCheckBox;
class TDateEdit;
class TDBGrid;
class TDBLookupComboBox;
class TSpeedButton;
class TF_Nota_Avulsa_Detalhe;

// What the invoice's category says about numbering and checks (the editor's category flags).
struct TCategoriaNotaAvulsa {
    int NOTA_SERVICO_ELETRONICA = 0;
    int NFE_PRODUTOR_RURAL = 0;
    int NFE_transferencia_icms = 0;
    int vCategoria = 0;                // NFE_PRODUTOR_RURAL as an integer
    bool PainelNotaReferenciada = false;
    bool PainelCupomReferenciado = false;  // coupon panel: CUPOM_FISCAL_REFERENCIADO without NOTA_COMPLEMENTO
    bool PainelPorto = false;          // export category (SUB_OPERACAO "EXP")
    QString OPERACAO;                  // "V" sale
};

class TF_Nota_Avulsa : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa(QObject *AOwner);
    ~TF_Nota_Avulsa() override;

    TQuery Q_Nota_Saida;
    TUpdateSQL Upd_Nota_Saida;
    TDataSource DS_Nota_Saida;
    TQuery Q_Empresa;
    TDataSource DS_Empresa;
    TQuery Q_Parametros;
    // What the host's service-invoice layout prints: the invoices listed under key 3 of
    // erp.clausula_in, and the service lines and ISS lines of one (parameter sequencial_nota_saida).
    TQuery Q_NotaSaida, Q_Itens, Q_Tributacao;
    TDBLookupComboBox *combo_empresas;
    TDateEdit *ADTDataInicial, *ADTDataFinal;
    TCheckBox *CkbAbertas, *CkbDivergentes, *CkbEmEmissao, *CkbEmitidas, *CkbCanceladas, *CkbDenegadas;
    TSpeedButton *B_Localiza, *b_eDoc;
    TDBGrid *DBGrid1;
    TRDprint RDprint1;  // the printer of the configured stand-alone invoice form

    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0;
    double Incide_ISS = 0;
    QString sql_q_nota_saida;
    TCategoriaNotaAvulsa Categoria;
    QPointer<TF_Nota_Avulsa_Detalhe> Detalhe;  // the editor, created with the list

    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void FormDestroy(TObject *Sender) override;
    void B_NovoClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender) override;
    void B_ExcluiClick(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action);
    void Q_Nota_SaidaBeforeDelete(TDataSet *DataSet);
    void B_LocalizaClick(TObject *Sender);
    void b_eDocClick(TObject *Sender);
    // "&Imprime": the current invoice on the form erp.config_erp.imprime_nota_avulsa names
    // (listed under key 0 of erp.clausula_in), then the list shows what the print wrote.
    void B_PrintClick(TObject *Sender) override;
    void Q_Nota_SaidaBeforeOpen(TDataSet *DataSet);
    void Q_Nota_SaidaAfterScroll(TDataSet *DataSet);
    void Q_Nota_SaidaAfterInsert(TDataSet *DataSet);
    void Q_Nota_SaidaBeforePost(TDataSet *DataSet);

    // Reads the category flags of the current invoice's category into Categoria.
    void CarregaCategoria();
    // Numbering when the category is entered: the company's parameters, NF-e counter or next free
    // number (with fiscal validity); the category's species and series (without).
    void ValidarCategoria_ComValidacao();
    void ValidarCategoria_SemValidacao();
    // Saves the current row (post and apply in one transaction); on failure the transaction is
    // rolled back, the row stays in edit and the error reaches the caller.
    void Grava();
    // Removes a new invoice the clerk left without saving it and without items (the editor stored
    // it on its own when a tab or an item needed its key): its receivables, tax lines and
    // referenced documents go with it, in one transaction. False, with nothing removed, when the
    // invoice has items, a fiscal situation or an electronic document, or its titles may not go.
    bool DescartaNotaNaoGravada(qint64 nota);

    qint64 EmpresaEscolhida() const;

private:
    void AbreParametros(qint64 empresa);
    void MostraCampoDoEditor(const char *campo);
    void RemoveTitulosDoTotalAnterior(qint64 nota);
    QString m_especieNumerada, m_serieNumerada;  // species and series of the next-free-number rule
    // The NF-e counter the category chose (kind; series and species of a category's own series):
    // drawn once, when the new invoice is first stored, inside that save's transaction.
    struct NumeroNFePendente {
        QString tipo;
        QVariant serie, especie;
    } m_numeroNFePendente;
    QVariant NumeroNFeDoContador(qint64 empresa);
};

extern QPointer<TF_Nota_Avulsa> F_Nota_Avulsa;

// Hands the chosen invoices to the electronic-document console; reports when the console is not
// part of this build.
void AbreConsoleDocumentos(const QList<qint64> &notas, bool servico);
