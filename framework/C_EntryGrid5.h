#pragma once
// TF_EntryGrid5: the second-generation browse screen. The base owns the main query MainTable
// (cached updates on "Data_Base" through UPD_MainTable, whose statements the descendant fills)
// with its data source DS_MainTable; the descendant puts its grid on the form bound to
// DS_MainTable. The buttons follow the rights and the rows (Ativa_Desativa_Botoes, after every
// open, post and delete). The filter is the criteria grid (TF_FiltroGlobal2); its rows are kept
// in Q_Criterio_Filtro2 between openings. Texts follow the interface language.
//
// B_Novo has no handler in the base. Keys: Ins new, Alt+Enter alter, Ctrl+Del delete, Ctrl+F
// filter, Ctrl+P print, Alt+F4 leave; with KeyPreview on (off in the base) Enter moves to the
// next column in a grid (from the last to the first) and to the next control elsewhere.
#include "C_Global_Form.h"

#include <memory>

class TColumn;
class TDBGrid;
class TDataSource;
class TF_FiltroGlobal2;
class TMenuItem;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolButton;
class TUpdateSQL;

class TF_EntryGrid5 : public TF_Base_Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QObject *AOwner);
    ~TF_EntryGrid5() override;

    // --- components ---
    TPopupMenu *PopupMenu1;  // the form's
    TMenuItem *Novo1, *Altera1, *Exclui1, *N1, *Filtro1, *Imprime1, *N2, *Sair1;
    TQuery *MainTable;
    TDataSource *DS_MainTable;
    TUpdateSQL *UPD_MainTable;
    TQuery *Q_Criterio_Filtro2;  // the filter's criteria rows between openings
    TUpdateSQL *Upd_Criterio;
    TPanel *Template_Panel1;
    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TToolButton *Template_Separator1;
    TSpeedButton *B_Novo;                // "&Novo"
    TSpeedButton *B_Altera;              // "&Altera"
    TSpeedButton *B_Exclui;              // "&Exclui"
    TToolButton *Template_Separator2;
    TSpeedButton *B_Localiza;            // "&Localiza"
    TSpeedButton *B_Pesquisa_Principal;  // "&Pesquisa", hidden
    TSpeedButton *B_Filtro;              // "&Filtro"
    TSpeedButton *B_Print;               // "&Imprime"
    TToolButton *Template_Separator3;
    TSpeedButton *B_Sair;                // "&Sair"

    TDBGrid *Grid = nullptr;          // the grid B_Print lists (first choice)
    TDBGrid *cxGridTV = nullptr;      // listed as a table view
    TDBGrid *cxGridBandTV = nullptr;  // listed as a banded table view
    QString Log_Erp;

    // --- handlers bound by the base (override them and call the inherited one first) ---
    virtual void FormCreate(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void FormClose(TObject *Sender, TCloseAction &Action);
    virtual void FormDestroy(TObject *Sender);
    virtual void FormKeyPress(TObject *Sender, QChar &Key);
    virtual void B_AlteraClick(TObject *) {}
    virtual void B_ExcluiClick(TObject *) {}
    // Ends the edit of the active control (its exit runs); the descendant adds the search.
    virtual void B_LocalizaClick(TObject *Sender);
    virtual void B_FiltroClick(TObject *Sender);
    virtual void B_PrintClick(TObject *Sender);
    virtual void B_SairClick(TObject *Sender);
    virtual void Novo1Click(TObject *Sender);
    virtual void Altera1Click(TObject *Sender);
    virtual void Exclui1Click(TObject *Sender);
    virtual void Filtro1Click(TObject *Sender);
    virtual void Imprime1Click(TObject *Sender);
    virtual void Sair1Click(TObject *Sender);
    virtual void MainTableAfterOpen(TDataSet *DataSet);
    virtual void MainTableAfterPost(TDataSet *DataSet);
    virtual void MainTableAfterDelete(TDataSet *DataSet);
    // Orders the query of the column's grid by the column, ascending (SQLOrdenaLinhas: the
    // WHERE marker added when the statement has none).
    virtual void CliqueTitulo(TColumn *Column);
    // The same with " ASC" or " DESC" after the column: descending when the grid's header shows
    // a descending sort indicator on that column.
    virtual void CliqueTituloCxGrid(TDBGrid *pGrid, TColumn *Column);

    // The buttons from the rights and the rows (see the top of the file).
    void Ativa_Desativa_Botoes();

    void TraduzTextos() override;

protected:
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;

private:
    std::unique_ptr<TQuery> m_mainTable, m_criterios;
    std::unique_ptr<TDataSource> m_dsMainTable;
    std::unique_ptr<TUpdateSQL> m_updMainTable, m_updCriterio;
};
