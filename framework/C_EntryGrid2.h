#pragma once
// TF_EntryGrid2: the classic browse screen of one kind of record: the descendant's grid over its
// query MainTable, and a tool bar (with a popup twin of each button) to create, alter, delete,
// filter, print and leave, the user's rights applied when the screen shows.
//
//   class TF_Bancos : public TF_EntryGrid2 {
//   public:
//       explicit TF_Bancos(QObject *AOwner) : TF_EntryGrid2(AOwner) { ... DBGrid1, Q_Bancos ... }
//       void FormCreate(TObject *Sender) override
//       {
//           TF_EntryGrid2::FormCreate(Sender);       // the inherited handler first
//           MainTable = Q_Bancos;
//           F_Banco_Detalhe = CreateForm<TF_Banco_Detalhe>(this, DS_Bancos);
//       }
//       void B_AlteraClick(TObject *Sender) override
//       {
//           TF_EntryGrid2::B_AlteraClick(Sender);
//           F_Banco_Detalhe->AlteraRegistro(MainTable);
//       }
//   };
//
// B_Novo has no handler in the base: the descendant binds its own. Keys: Ins new, Alt+Enter
// alter, Ctrl+Del delete, Ctrl+F filter, Ctrl+P print, Alt+F4 leave; Enter moves to the next
// control (out of a grid too).
//
// The free filter (TF_FiltroGlobal) always builds on the statement the query had when the
// screen first showed (SQL_INICIAL_Filtro) and keeps the criterion, the order and the caller's
// extra condition between openings. While the query carries a criterion the user typed, it
// opens read-only with a time limit (TQuery::ReadOnlyStatement), whoever opens it.
#include "C_Global_Form.h"

#include <QPointer>

class TColumn;
class TDBGrid;
class TF_FiltroGlobal;
class TMenuItem;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolButton;

// The user's rights on the current screen (the host sets them on the session): true when the
// action is refused.
void LeDireitosTela(bool &NO_Insert, bool &NO_Update, bool &NO_Delete);

class TF_EntryGrid2 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QObject *AOwner);

    // --- components ---
    TPopupMenu *PopupMenu1;  // the form's
    TMenuItem *Novo1;        // "&Novo", Ins
    TMenuItem *Altera1;      // "&Altera", Alt+Enter
    TMenuItem *Exclui1;      // "&Exclui", Ctrl+Del
    TMenuItem *N1;
    TMenuItem *Filtro1;      // "&Filtro", Ctrl+F
    TMenuItem *Imprime1;     // "&Imprime", Ctrl+P
    TMenuItem *N2;
    TMenuItem *Sair1;        // "&Sair", Alt+F4
    TMenuItem *N3;
    TMenuItem *Permisses1;   // "Permissões", no handler
    TSpeedButton *B_Novo;    // "&Novo"
    TSpeedButton *B_Altera;  // "&Altera" ("&Visualiza" without the update right)
    TSpeedButton *B_Exclui;  // "&Exclui"
    TToolButton *ToolButton5;
    TSpeedButton *B_Filtro;  // "&Filtro"
    TSpeedButton *B_Print;   // "&Imprime", disabled until a descendant that prints enables it
    TToolButton *ToolButton6;
    TSpeedButton *B_Sair;    // "&Sair"

    // --- state ---
    QString SQL_INICIAL_Filtro;      // the filtered query's statement when the screen first showed
    QString ULTIMO_CRITERIO_Filtro;  // the criterion of the last filter applied
    QString ULTIMO_ORDER_BY_Filtro;  // its order list as comma text ("a,b desc"); title ordering too
    QString ULTIMA_CONDICAO_EXTRA;   // the extra condition AplicaFiltro last applied
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    TQuery *MainTableFiltro = nullptr;  // the query the filter rewrites (MainTable unless set)
    TDBGrid *Grid = nullptr;            // the grid B_Print lists
    TDBGrid *cxGridTV = nullptr;        // a grid listed as a table view
    TDBGrid *cxGridBandTV = nullptr;    // a grid listed as a banded table view
    TQuery *MainTable = nullptr;        // the screen's query, set by the descendant
    QString Log_Erp;                    // audit text the descendants collect

    // --- handlers bound by the base (override them and call the inherited one first) ---
    // Switches the library's audit switch on.
    virtual void FormCreate(TObject *Sender);
    // Rights, buttons, opening of MainTable.
    virtual void FormShow(TObject *Sender);
    virtual void FormDestroy(TObject *Sender);
    virtual void FormKeyPress(TObject *Sender, QChar &Key);
    virtual void B_AlteraClick(TObject *) {}
    virtual void B_ExcluiClick(TObject *) {}
    virtual void B_FiltroClick(TObject *Sender);
    // The listing of Grid (else cxGridTV, else cxGridBandTV; none: nothing).
    virtual void B_PrintClick(TObject *Sender);
    void B_SairClick(TObject *Sender) override;
    virtual void Novo1Click(TObject *Sender);
    virtual void Altera1Click(TObject *Sender);
    virtual void Exclui1Click(TObject *Sender);
    virtual void Filtro1Click(TObject *Sender);
    virtual void Imprime1Click(TObject *Sender);
    virtual void Sair1Click(TObject *Sender);
    // Orders the column's query by its field, ascending then descending on each further click
    // (SQLOrdenaTituloClassico); bind it to a grid's OnTitleClick.
    virtual void OnCliqueTitulo(TColumn *Column);

    // --- methods ---
    // Makes `Query` the query the filter rewrites; call it before the screen shows.
    void SetMaintableFiltro(TQuery *Query);
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    // Applies the kept filter again with `Condicao` as the extra condition, without the dialog.
    // A statement the database refuses shows the filter's message and ends the caller silently.
    void AplicaFiltro(const QString &Condicao);
    // Reads the current row of MainTable again from the database (by its unique column
    // `pChaveUnica`, a field of MainTable, in SQL_INICIAL_Filtro) and puts the values into the
    // row, writing nothing: when nothing was pending the row then shows as unchanged; otherwise
    // it stays pending with the database's values. A query without cached updates is read
    // again whole (AtualizaMantendoPosicao).
    void AtualizaValueFields(const QString &pChaveUnica);

private:
    // Runs the filter dialog (shown or not) and applies a changed statement.
    void Filtra(TF_FiltroGlobal &dialogo, bool oculto);
};

// Orders the grid's query by the clicked column, ascending, no direction word
// (SQLOrdenaTituloClassico); when the grid is on a TF_EntryGrid2 whose MainTableFiltro is that
// query, its ULTIMO_ORDER_BY_Filtro becomes the quoted column. Errors of the open reach the
// caller (the query stays closed with the new statement).
void OrdenaGridTituloAscendente(TDBGrid *Grid, TColumn *Column);
