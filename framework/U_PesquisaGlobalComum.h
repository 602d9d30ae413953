#pragma once
// What the three newer lookup dialogs share (TF_PesquisaGlobal2, TF_PesquisaGlobal5,
// TF_PesquisaGlobal5Report): the search panel (field, operator, text, case mode), the grid over
// the lookup query on "Data_Base", the tool bar with OK and Cancela, the menus, and the search
// itself. The caller's SQL is wrapped as
//
//   SELECT * FROM (
//   <the caller's SQL>
//   ) X
//   /* Clausula WHERE */
//   /* Clausula ORDER BY */
//
// and each search replaces the WHERE part by one line, "WHERE " + the chosen column (inside
// Upper or Lower by the case mode) + the condition of the chosen operator, whose value is a
// bound parameter. The caller's own named parameters get their values through Open's
// `parametros`, bound by name; values never go into the SQL text.
#include "Forms.h"
#include "U_SQLFiltroPesquisa.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class TBevel;
class TColumn;
class TComboBox;
class TDBGrid;
class TDataSource;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioButton;
class TSpeedButton;
class TToolBar;

// The rows a lookup reads when its query opens: the first screens of the tallest dialog with a
// margin (and more than the rows its columns are fitted to). A lookup lists up to a whole table;
// the rows below are read when the user scrolls to them or jumps there (TQuery::FirstRows).
constexpr int kLinhasPrimeirasTelasPesquisa = 200;

// The style of a lookup: a plain list, or a list with the search panel.
enum pgStyle { pgSingle, pgWordSearch };

// Values of the named parameters of a caller's SQL (":CODIGO_CLIENTE" → {"CODIGO_CLIENTE", 12}),
// bound by name with the type of the value. A name the SQL does not use raises.
using TValoresParametros = QList<QPair<QString, QVariant>>;

class TPesquisaGlobalComum : public TForm {
    Q_OBJECT
public:
    ~TPesquisaGlobalComum() override;

    // --- components ---
    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TSpeedButton *B_OK;       // "&OK"
    TSpeedButton *B_Cancela;  // "&Cancela"
    TSpeedButton *B_Tabela;   // "&Tabela", hidden, no handler
    TPanel *Panel1;           // the search panel
    TComboBox *ComboBox1;     // the field searched
    TComboBox *ComboBox2;     // the operator
    TEdit *Word_Search;       // the text searched
    TRadioButton *RadioMaiuscula;  // "&Maiúsculas", chosen at first
    TRadioButton *RadioMinuscula;  // "Mi&núsculas"
    TRadioButton *RadioIdentico;   // "&Idêntico"
    TDBGrid *DBGrid1;         // read-only
    TDataSource *DataSource1;
    TQuery *Query;            // on "Data_Base"
    TPopupMenu *PopupMenu1;   // the form's
    TMenuItem *Pesquisar1;    // F3
    TMenuItem *N1;
    TMenuItem *OK1;           // "OK", Enter: clicks B_OK
    TMenuItem *Cancela1;      // "Cancela", Esc: clicks B_Cancela
    TPopupMenu *PopupMenu2;
    TMenuItem *Localizar1;    // Enter: the search, then the focus to the grid

    // Kept for the callers; Open takes its own arguments.
    int ResultField = 1;
    bool WordSearch = false;
    QPointer<TForm> TableForm;

    // The condition of the search for `operador` ("Contendo", "Iniciado", "Finalizado", "=", "<",
    // "<=", ">", ">=", "<>"): "LIKE :<parameter>" or "<op> :<parameter>"; the value it binds
    // (the pattern) becomes the parameter's value at the next search.
    QString Predicado(const QString &operador, const QString &valor);

    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);
    // Close the form; bound to nothing.
    virtual void B_SairClick(TObject *Sender);
    virtual void B_SairClick2(TObject *Sender);
    virtual void DBGrid1DblClick(TObject *Sender);
    // Orders by the clicked column, ascending: the last ORDER BY marker line and what follows
    // are replaced by the marker and "ORDER BY " + the quoted column; the query opens again.
    virtual void DBGrid1TitleClick(TColumn *Column);
    virtual void Localizar1Click(TObject *Sender);

protected:
    TPesquisaGlobalComum(QObject *AOwner, const QStringList &operadores, const QString &nomeForm);

    // Closes the query, gives it `linhas` and the caller's parameter values, and chooses the
    // name of the search parameter (one the caller's SQL does not use).
    void PreparaConsulta(const TStringList &linhas, const TValoresParametros &parametros);
    // ComboBox1 := the query's field names but `excluidos`, with the `defaultField`-th chosen,
    // counted among the query's fields (`contaExcluidos`) or among those listed; ComboBox2's
    // `defaultOperator`-th operator chosen (both 1-based; out of range or excluded: none).
    void PreparaCampos(int defaultField, int defaultOperator, const QStringList &excluidos = {},
                       bool contaExcluidos = false);
    // The search (see the top of the file), with `linhaExtra` after the WHERE line. Does
    // nothing (false) while no field or operator is chosen. The hourglass shows meanwhile.
    bool Pesquisa(const QString &linhaExtra = {});
    TModoCaixa ModoCaixa() const;
    // The value of the `indice`-th column (1-based) of the current row; Null when there is none.
    QVariant ValorColuna(int indice) const;
    // Clicks B_OK once the modal loop runs (a result set while the form shows would be lost).
    void EscolheDepois();
    // Moves the focus to `w` when it can take it.
    void Foca(QWidget *w);

    std::unique_ptr<TQuery> m_query;
    std::unique_ptr<TDataSource> m_dataSource;
    QString m_parametroPesquisa;
    QString m_valorPesquisa;
};
