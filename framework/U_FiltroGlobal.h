#pragma once
// TF_FiltroGlobal: the free filter of the classic browse grids. The user writes a criterion in
// SQL over the grid query's columns (by hand or with the operator buttons) and chooses an order;
// Filtro returns the new statement, which the caller puts into its query and opens:
//
//   SELECT * FROM ( <SQL_MAINTABLE>) X where (<criterion>) AND (<CONDICAO_EXTRA>)/* Clausula ORDER BY */ order by ...
//
// The criterion is the user's own SQL text. It never runs on a session that can write: the test
// statement (with "1 = 0") and the caller's query run read-only with a time limit
// (TQuery::ReadOnlyStatement, PrazoFiltroLivre), so a function that writes fails and a
// setting it changes is undone. The literals the buttons write have their quotes doubled.
#include "TParams.h"
#include "Forms.h"

#include <memory>
#include <vector>

class TBevel;
class TCheckBox;
class TField;
class TGroupBox;
class TLabel;
class TListBox;
class TMemo;
class TPageControl;
class TPanel;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TToolBar;

// Milliseconds a statement with a free criterion may run.
constexpr int PrazoFiltroLivre = 60000;

class TF_FiltroGlobal : public TForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QObject *AOwner);
    ~TF_FiltroGlobal() override;

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TSpeedButton *B_OK;            // "&OK"
    TSpeedButton *B_Cancela;       // "&Cancela"
    TPageControl *PageControl1;
    TTabSheet *TabSheet1;          // "Critério de Seleção"
    TLabel *Label1;                // "Campos disponíveis"
    TListBox *ListFieldWhere;      // the query's columns; the selected one is the next expression's
    TLabel *Label2;                // "Critério"
    TMemo *MemoWhere;              // the criterion
    TSpeedButton *SpeedButton1;    // "&Limpar"
    TSpeedButton *SpeedButton2;    // "&Reserpr": the criterion the dialog was opened with
    TGroupBox *GroupBox1;          // "Operadores"
    TSpeedButton *B_Igual, *B_Diferente, *B_Menor, *B_Maior, *B_MenorIgual, *B_MaiorIgual;
    TSpeedButton *B_E, *B_OU, *B_AbreParenteses, *B_FechaParenteses;
    TSpeedButton *B_IniciadoPor, *B_Contendo, *B_FinalizadoPor, *B_Periodo;
    TTabSheet *TabSheet2;          // "Classificação"
    TLabel *Label3;                // "Campos disponíveis"
    TListBox *ListFieldOrder;      // columns not in the order yet
    TLabel *Label4;                // "Classificar por"
    TListBox *ListFieldOrderSelect;  // the order, " desc" after a descending column
    TCheckBox *ckDesc;             // "Decrescente"
    TSpeedButton *B_adiciona;      // "&Adiciona >>"
    TSpeedButton *B_Remove;        // "<< &Remove"
    TQuery *Query1;                // the test statement, on "Data_Base"

    // Set by the caller before Filtro.
    QString SQL_MAINTABLE;   // the grid's base statement
    QString CONDICAO_EXTRA;  // the caller's own condition, combined with the criterion
    // Read by the caller after Filtro.
    QString ResultCommand;
    std::vector<TParam> ParametersValues;  // the query's parameters: name, type, value
    int ParametersCount = 0;

    // Prepares the dialog for `MainTable` (the caller has filled SQL_MAINTABLE, MemoWhere,
    // CONDICAO_EXTRA and ListFieldOrderSelect) and, unless `Oculto`, shows it. Returns the new
    // statement after OK (or at once when `Oculto`), the query's current SQL text after Cancel.
    // A criterion the database refuses keeps the dialog open after its message; when `Oculto`
    // the message shows and the call ends silently (EAbort).
    QString Filtro(TQuery *MainTable, bool Oculto);

    // One comparison of the selected column with a value asked in an input box captioned
    // `titulo`: " \"column\" <operador> <literal>"; "" when cancelled or no column is selected
    // (the latter after "Selecione um campo disponível!").
    QString Expressao(const QString &titulo, const QString &operador);
    // " \"column\" like '<pattern>'" for "Iniciado por" (1), "Contendo" (2), "Finalizado por" (3);
    // raises "Nenhum campo foi selecionado !" without a selected column.
    QString ExpressaoLike(int opcao);

    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);
    virtual void B_adicionaClick(TObject *Sender);
    virtual void B_RemoveClick(TObject *Sender);
    virtual void SpeedButton1Click(TObject *Sender);
    virtual void SpeedButton2Click(TObject *Sender);
    virtual void B_PeriodoClick(TObject *Sender);

private:
    void Acrescenta(const QString &texto);
    const TField *CampoSelecionado() const;
    QString Literal(const TField *campo, const QString &valor);
    void ExecutaOK();

    TQuery *MTable = nullptr;
    QString StrWhere;
    std::vector<const TField *> m_campos;  // ListFieldWhere's columns, in order
    std::unique_ptr<TQuery> m_query1;
};

extern QPointer<TF_FiltroGlobal> F_FiltroGlobal;
