#pragma once
// The tab "Documentos Relacionados" of the incoming-invoice editor: the kind of document the
// invoice relates to ("Tipo"; fixed while rows exist), the related incoming invoices (with the
// invoice's value apportioned by hand over them under "Rateio Manual"), outgoing invoices (one by
// one or every invoice of a load list), producer invoices of cattle receipts, producer invoices
// typed by hand and CT-e, the rows an XML import could not match ("Inconsistência"), and the
// dialog "Detalhes Documentos Relacionados" that names one.
#include "C_DetailGrid5.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QObject>
#include <QList>
#include <QPointer>

class TCheckBox;
class TComboBox;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TField;
class TDBGrid;
class TDBText;
class TGroupBox;
class TLabel;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(QObject *AOwner, TDataSource *ds, TF_Nota_Entrada_Detalhe_Novo *editor);

    TGroupBox *pgNotaEntrada, *pgNotaSaida, *pgRecebimento, *pgProdutor, *pgCTe;
    TDBEdit *DBEdit_CNPJ, *DBEdit_NumeroEntrada, *DBEdit_SerieEntrada, *DBEdit_EspecieEntrada, *DBEdit_ChaveEntrada,
        *DBEdit_ValorRateio, *DBEdit_Romaneio, *DBEdit_NumeroSaida, *DBEdit_SerieSaida, *DBEdit_EspecieSaida,
        *DBEdit_ChaveSaida, *DBEdit_CTe, *DBEdit_EspecieCTe, *DBEdit_SerieCTe, *DBEdit_ChaveCTe;
    // "Recebimento de Gado": supplier (0 = all), producer invoice, cattle receipt, series, value.
    TDBEdit *DBEdit_Fornecedor, *DBEdit_NotaProdutor, *DBEdit_Recebimento, *DBEdit_SerieRecebimento, *DBEdit_ValorRecebimento;
    // "Nota Fiscal Produtor": the producer's document typed by hand.
    TComboBox *cbModelo;
    TDBComboBox *DBCombo_Especie;
    TDBEdit *DBEdit_ChaveProdutor, *DBEdit_NumeroProdutor, *DBEdit_SerieProdutor, *DBEdit_Pecuarista, *DBEdit_Propriedade;
    TDBDateEdit *DBDate_EmissaoProdutor;
    TDBText *DBText_Parceiro, *DBText_DataEntrada, *DBText_DataEmissaoCTe, *DBText_Fornecedor, *DBText_DescricaoNota,
        *DBText_ValorFrete, *DBText_Pecuarista, *DBText_Propriedade;
    TSpeedButton *b_parceiro, *b_numeroEntrada, *b_romaneio, *b_numeroSaida, *b_fornecedor, *b_notaProdutor, *b_recebimento,
        *b_pecuarista, *b_propriedade, *b_cte;
    TLabel *lbCliente, *lbValorRateio;
    // The documents the dialog resolved for the row (Null until resolved).
    QVariant nota_entrada_relacionada, nota_saida_relacionada;
    QString Pagina;  // "NE", "NS", "RG", "NP" or "CT": the page the row is filled on

    void FormShow(TObject *Sender) override;
    // The first field of the page, then the row saved and another started; a whole load list
    // saves and closes.
    void B_NovoClick(TObject *Sender) override;
    void DBEdit_CNPJExit();
    void DBEdit_NumeroEntradaExit();
    void DBEdit_RomaneioExit();
    void DBEdit_NumeroSaidaExit();
    void DBEdit_FornecedorExit();
    void DBEdit_NotaProdutorExit();
    void DBEdit_RecebimentoExit();
    void DBEdit_PecuaristaExit();
    void DBEdit_PropriedadeExit();
    void cbModeloChange();
    void DBEdit_CTeExit();
    // The lookups of the fields (F3 in the field clicks its button).
    void b_parceiroClick();
    void b_numeroEntradaClick();
    void b_romaneioClick();
    void b_numeroSaidaClick();
    void b_fornecedorClick();
    void b_notaProdutorClick();
    void b_recebimentoClick();
    void b_pecuaristaClick();
    void b_propriedadeClick();
    void b_cteClick();

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    TDataSource *m_ds;
    // As the fields were when last entered or left.
    QString m_cnpjAnterior, m_numeroAnterior, m_romaneioAnterior, m_cteAnterior, m_pecuaristaAnterior;
    QList<TLabel *> m_empresas;  // "Empresa": the invoice's company
    TField *F(const char *coluna) const;
    void escolhe(const char *coluna, const QVariant &valor, void (TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::*saida)());
    void preencheNotaEntrada(qint64 chave);
    void preencheNotaSaida(const QVariant &chave, const QString &numero);
    void mostraModelo();
    QWidget *primeiroCampo() const;
};

class TDocumentosRelacionadosEditor : public QObject {
    Q_OBJECT
public:
    explicit TDocumentosRelacionadosEditor(TF_Nota_Entrada_Detalhe_Novo *editor);
    ~TDocumentosRelacionadosEditor() override;

    TTabSheet *TabSheetDocumentos;
    TComboBox *dbcomboTipo;
    TCheckBox *checkRateioManual;
    TQuery q_DocumentosRelacionados;
    TUpdateSQL Upd_DocumentosRelacionados;
    TDataSource DS_DocumentosRelacionados;
    TDBGrid *view_Documentos;
    TSpeedButton *b_addDocumentosRelacionados, *B_modificaRef, *b_delDocumentosRelacionados;
    TPopupMenu *pmDocumentos;
    TLabel *lbTotalRateio, *lbTotalFrete;  // the grid's footer
    QPointer<TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo> F_Documento;

    // The tab by the entry category and the invoice's rows.
    void Abre();
    void AbreDocumentos();
    void AtualizaTipo();
    void dbcomboTipoCloseUp();
    void checkRateioManualClick();
    void b_addDocumentosRelacionadosClick();
    void B_modificaRefClick();
    void b_delDocumentosRelacionadosClick();
    QString Tipo() const;  // the invoice's kind: NE, NS, RG, NP or CT

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    QPointer<TDBGrid> m_grade;
    bool m_linhaNova = false;  // the row being saved is a new one
    void abreDialogo(bool novo);
    void antesDeGravar(TDataSet *d);
    void aposGravar();
    void preencheProdutor(TDataSet *d);
};
