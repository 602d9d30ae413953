#pragma once
// The tab "Rateio de Frete" of the incoming-invoice editor: the goods invoices a freight invoice
// carried, each named in the dialog "Rateio de Frete" by its supplier and number (a number the
// supplier used on more than one invoice is chosen from a list; a goods invoice entered on another
// day than the freight is confirmed first; a number that names no invoice of the supplier is
// refused). Rows are written and deleted in the dialog's own transaction.
#include "C_DetailGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QObject>
#include <QPointer>

class TDBEdit;
class TDBGrid;
class TDBText;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Frete_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Frete_Novo(QObject *AOwner, TDataSource *ds, TF_Nota_Entrada_Detalhe_Novo *editor);

    TDBEdit *DBEdit_Fornecedor, *DBEdit_NotaEntrada;
    TDBText *DBText_RazaoSocial;
    TSpeedButton *b_fornecedor, *b_nota;

    void FormShow(TObject *Sender) override;
    // The goods invoice first, then the save.
    void Grava() override;
    void b_fornecedorClick();
    void DBEdit_FornecedorExit();
    void b_notaClick();
    // The goods invoice of the typed number, the row's supplier and the editor's company into the
    // row's SEQUENCIAL_NOTA_ENTRADA (the clerk chooses when the number names several).
    void ObtemSequencialNota();

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
};

class TRateioFreteEditor : public QObject {
    Q_OBJECT
public:
    explicit TRateioFreteEditor(TF_Nota_Entrada_Detalhe_Novo *editor);
    ~TRateioFreteEditor() override;

    TTabSheet *TabSheetFrete;
    TQuery Q_Frete_Nota;
    TUpdateSQL Upd_Frete_Nota;
    TDataSource DS_Frete_Nota;
    TDBGrid *view_Frete_Nota;
    TSpeedButton *B_Adiciona_Nota, *B_Exclui_Nota;
    TPopupMenu *pmFrete;
    QPointer<TF_Nota_Entrada_Frete_Novo> F_Nota_Entrada_Frete_Novo;

    // The tab for a freight invoice's category, and its goods invoices.
    void Abre();
    void AbreNotas();
    void B_Adiciona_NotaClick();
    void B_Exclui_NotaClick();

private:
    void antesDeGravar(TDataSet *d);
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    QPointer<TDBGrid> m_grade;
};
