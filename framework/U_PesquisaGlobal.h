#pragma once
// TF_PesquisaGlobal: the classic lookup dialog. The caller fills the dialog's Query itself, with
// a parameter :WordSearch in its condition when WordSearch is set, and calls Open:
//
//   F_PesquisaGlobal->Query->SQL.SetText("SELECT codigo, nome FROM erp_fin.banco"
//                                        " WHERE upper(nome) LIKE :WordSearch");
//   F_PesquisaGlobal->ResultField = 1;
//   F_PesquisaGlobal->WordSearch = true;
//   QVariant codigo = F_PesquisaGlobal->Open();     // Null when cancelled
//
// The search text becomes the parameter's value, upper-cased and trimmed, with "%" by the mode:
// on both sides ("Conteúdo"), after ("Iniciado por") or before ("Finalizado por").
//
// This unit also holds the lasting instances of the four lookup dialogs and the classic
// ordering by a clicked title.
#include "Forms.h"

#include <QVariant>
#include <QVector>

#include <memory>

class TBevel;
class TColumn;
class TDBGrid;
class TDataSource;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioButton;
class TSpeedButton;
class TToolBar;
class TToolButton;

class TF_PesquisaGlobal : public TForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QObject *AOwner);
    ~TF_PesquisaGlobal() override;

    TPanel *Panel1;              // the search panel
    TLabel *Label1;              // "Modo de Pesquisa:"
    TEdit *Word_Search;
    TSpeedButton *B_Pesquisa;    // "&Pesquisar"
    TRadioButton *RadioButton1;  // "Conteúdo", chosen at first
    TRadioButton *RadioButton2;  // "Iniciado por"
    TRadioButton *RadioButton3;  // "Finalizado por"
    TDBGrid *DBGrid1;            // read-only; a click on a title orders (OrdenaGridTitulo)
    TDataSource *DataSource1;
    TQuery *Query;               // on "Data_Base", filled by the caller
    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TSpeedButton *B_OK;          // "&OK"
    TSpeedButton *B_Cancela;     // "&Cancela"
    TToolButton *ToolButton1;
    TSpeedButton *B_Tabela;      // "&Tabela", hidden, no handler
    TPopupMenu *PopupMenu1;      // the grid's (and the form's)
    TMenuItem *Pesquisar1;       // "&Pesquisar", F3
    TMenuItem *N1;
    TMenuItem *OK1;              // "OK", Enter
    TMenuItem *Cancela1;         // "Cancela", Esc
    TPopupMenu *PopupMenu2;      // the search panel's
    TMenuItem *Pesquisar2;       // "&Localizar", Enter: the search, then the focus to the grid

    int ResultField = 1;      // 1-based position of the result column
    bool WordSearch = false;  // the search panel shows and :WordSearch is filled
    QPointer<TForm> TableForm;

    // Shows the caller's Query; OK returns the `ResultField`-th column of the current row and
    // keeps the whole row for GetResults; Cancel returns Null. The query is closed afterwards.
    // An error of the query reaches the caller.
    QVariant Open();
    // The `index`-th column value (from 1) of the row chosen by the last OK; Null outside.
    QVariant GetResults(int index) const;

    virtual void FormShow(TObject *Sender);
    virtual void B_PesquisaClick(TObject *Sender);
    virtual void Pesquisar2Click(TObject *Sender);
    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);
    virtual void DBGrid1TitleClick(TColumn *Column);

private:
    void AtribuiWordSearch();
    std::unique_ptr<TQuery> m_query;
    std::unique_ptr<TDataSource> m_dataSource;
    QVector<QVariant> Results;
};

// Orders the grid's query by the clicked column, toggling ascending and descending, by the
// rewrite of SQLOrdenaGridTitulo (U_SQLOrdenacao.h); the query's parameters keep their values.
// Only a grid over a query is ordered. When the new statement fails: "Erro no filtro!", the
// old statement is put back and opened again, and the handler ends silently.
void OrdenaGridTitulo(TDBGrid *Grid, TColumn *Column);

// The lasting instances, owned by the application object. The library's start-up creates them
// (F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report, in that
// order; those that exist are kept) and LibExit frees the first three, in that order, each
// variable cleared before its form is freed; F_PesquisaGlobal5Report is left to the
// application object.
void CriaPesquisasGlobais();
void LiberaPesquisasGlobais();

extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
