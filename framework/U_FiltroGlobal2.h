#pragma once
// TF_FiltroGlobal2: the criteria-grid filter of the second-generation browse grids. The user
// fills rows of connector, field, operator and values; on OK the dialog rewrites the query's
// WHERE part after its "/* Clausula WHERE */" marker (MontaFiltroCriterios, U_SQLFiltro.h: every
// value a bound parameter, fields only the query's own), tests it and reopens the query.
//
//   F_FiltroGlobal2 = CreateForm<TF_FiltroGlobal2>(this);
//   CopiaCriteriosFiltro(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);  // the earlier rows
//   F_FiltroGlobal2->Filtro(MainTable);
//   if (F_FiltroGlobal2->OK) CopiaCriteriosFiltro(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
#include "Forms.h"

#include <QStringList>
#include <memory>

class TBevel;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDataSet;
class TDataSource;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;
class TToolBar;
class TUpdateSQL;

// Makes `query` a table of criteria rows kept in memory: on "Data_Base", a statement that
// returns no row with the columns CONECTOR (2 characters), CAMPO (30), OPERADOR (15), VALOR1
// (40) and VALOR2 (40), cached updates through `upd`, whose three statements are comments.
void PreparaCriteriosFiltro(TQuery *query, TUpdateSQL *upd);
// Replaces the rows of `destino` by those of `origem`: `destino` is closed and opened again
// (empty) and every row of `origem` is appended with its field values copied by position.
void CopiaCriteriosFiltro(TDataSet *origem, TDataSet *destino);

class TF_FiltroGlobal2 : public TForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QObject *AOwner);
    ~TF_FiltroGlobal2() override;

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TSpeedButton *B_OK;         // "&OK"
    TSpeedButton *B_Cancela;    // "&Cancela"
    TPanel *Panel2;             // the header
    TLabel *Label5;             // "Critério de Seleção"
    TLabel *Label1;             // "Campo"
    TLabel *Label2;             // "Operador"
    TLabel *Label3;             // "Valor"
    // The rows: the list of every criteria row, and the panel of the current one.
    TPanel *DBCtrlGrid1;
    TDBGrid *DBGrid_Criterios;
    TDBComboBox *DBComboBox3;   // CONECTOR: "E", "OU"
    TDBComboBox *DBComboBox1;   // CAMPO: the query's fields
    TDBComboBox *DBComboBox2;   // OPERADOR
    TDBEdit *DBEdit1;           // VALOR1
    TDBEdit *DBEdit2;           // VALOR2
    TPanel *DBNavigator1;       // insert and delete only
    TSpeedButton *nbInsert;     // a new row at the end
    TSpeedButton *nbDelete;
    TQuery *Q_Criterio;         // the criteria rows, in memory
    TUpdateSQL *Upd_Criterio;
    TDataSource *DS_Criterio;
    TQuery *QryTeste;           // the test statement, on "Data_Base"

    // A filter was applied by the last Filtro.
    bool OK = false;

    // Shows the criteria rows for `MTable` (an open query); on OK rewrites its SQL, tests the
    // statement with "1 = 0" and reopens it (OK set). A refused criterion shows "Erro no Critério
    // de Seleção!", an invalid date "Data Inválida!\rFormato válido : DD/MM/AAAA"; `MTable` then
    // stays as it was.
    void Filtro(TQuery *MTable);

    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);
    virtual void Q_CriterioNewRecord(TDataSet *DataSet);
    virtual void DBComboBox2Change(TObject *Sender);
    virtual void DBEdit1Click(TObject *Sender);
    virtual void DBEdit2Enter(TObject *Sender);

    static const QStringList Operadores;

private:
    std::unique_ptr<TQuery> m_criterio, m_teste;
    std::unique_ptr<TUpdateSQL> m_upd;
    std::unique_ptr<TDataSource> m_ds;
    QString CampoDefault;
};

extern QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;
