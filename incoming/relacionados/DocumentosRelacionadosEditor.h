#pragma once
// The tab "Documentos Relacionados" of the incoming-invoice editor: the kind of document the
// invoice relates to ("Tipo"; fixed while rows exist), the related incoming invoices (with the
// invoice's value apportioned by hand over them under "Rateio Manual"), outgoing invoices and
// CT-e, and the dialog "Detalhes Documentos Relacionados" that names one.
#include "C_DetailGrid5.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QObject>
#include <QPointer>

class TCheckBox;
class TComboBox;
class TDBEdit;
class TDBGrid;
class TDBText;
class TGroupBox;
class TLabel;
class TSpeedButton;
class TTabSheet;
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(QObject *AOwner, TDataSource *ds, TF_Nota_Entrada_Detalhe_Novo *editor);

    TGroupBox *pgNotaEntrada, *pgNotaSaida, *pgCTe;
    TDBEdit *DBEdit_CNPJ, *DBEdit_NumeroEntrada, *DBEdit_SerieEntrada, *DBEdit_EspecieEntrada, *DBEdit_ChaveEntrada,
        *DBEdit_ValorRateio, *DBEdit_Romaneio, *DBEdit_NumeroSaida, *DBEdit_SerieSaida, *DBEdit_EspecieSaida,
        *DBEdit_ChaveSaida, *DBEdit_CTe, *DBEdit_EspecieCTe, *DBEdit_SerieCTe, *DBEdit_ChaveCTe;
    TDBText *DBText_Parceiro, *DBText_DataEntrada, *DBText_DataEmissaoCTe;
    TLabel *lbCliente, *lbValorRateio;
    // The documents the dialog resolved for the row (Null until resolved).
    QVariant nota_entrada_relacionada, nota_saida_relacionada;
    QString Pagina;  // "NE", "NS" or "CT": the page the row is filled on

    void FormShow(TObject *Sender) override;
    void DBEdit_CNPJExit();
    void DBEdit_NumeroEntradaExit();
    void DBEdit_NumeroSaidaExit();
    void DBEdit_CTeExit();

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    TDataSource *m_ds;
    QString m_cnpjAnterior, m_numeroAnterior;  // as the fields were when last entered or left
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
    void abreDialogo(bool novo);
    void antesDeGravar(TDataSet *d);
};
