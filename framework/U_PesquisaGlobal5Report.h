#pragma once
// TF_PesquisaGlobal5Report: the lookup dialog that returns a list of keys: the chosen row's, or,
// with multiple selection, those of every marked row. The caller fills parametrosPesquisa and
// calls Open; the parameters are reset after every use. Besides the search of
// TF_PesquisaGlobal5 it filters active and inactive rows by a column of the caller's SQL
// holding 1 (active) or 0. One lasting instance, F_PesquisaGlobal5Report.
//
//   F_PesquisaGlobal5Report->parametrosPesquisa.Sql =
//       "SELECT 0 AS SEL, codigo, nome, ativo FROM erp_fin.banco";
//   F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
//   if (auto codigos = F_PesquisaGlobal5Report->Open()) ... *codigos ...
#include "U_PesquisaGlobalComum.h"

#include <optional>

class TCheckBox;
class TUpdateSQL;

struct TParametrosPesquisa {
    QString Sql;                   // the caller's SQL; with multiple selection its first column
                                   // is SEL (0 or 1), then the key
    QVariant ResultField = 1;      // 1-based position of the key among the caller's columns
                                   // (after SEL with multiple selection)
    QVariant DefaultField = 2;     // 1-based position of the field searched at first
    QVariant DefaultOperator = 3;  // 1-based position of the operator chosen at first
    QString nomeCampoAtivo;        // the column holding the active flag; empty for none
    pgStyle Style = pgWordSearch;  // not used by Open
    bool utilizaMultiplasSelecao = false;
    TValoresParametros Parametros; // values of the named parameters of Sql
};

class TF_PesquisaGlobal5Report : public TPesquisaGlobalComum {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QObject *AOwner);
    ~TF_PesquisaGlobal5Report() override;

    TPanel *Panel3;              // the case modes
    TPanel *Panel4;
    TPanel *Panel5;              // field, operator and text
    TPanel *pnlAtivo;
    TCheckBox *chkAtivos;        // "Ativos", ticked
    TCheckBox *chkInativos;      // "Inativos"
    TSpeedButton *B_Localiza;    // "&Localizar", enabled while a text is typed
    TPanel *pnlMultiplasSelecao;
    TSpeedButton *b_SelecionarTodos;
    TSpeedButton *b_DesmarcarTodos;
    TSpeedButton *b_InverterSelecao;
    TDBGrid *cxGrid1;            // the grid (DBGrid1 of the shared base)
    // Its eleven positions, bound at each Open: the selection, nine data columns, the active
    // flag (hidden).
    TColumn *grdColunSelecionado = nullptr;
    TColumn *cxGrid1DBTableView1Column2 = nullptr;
    TColumn *cxGrid1DBTableView1Column3 = nullptr;
    TColumn *cxGrid1DBTableView1Column4 = nullptr;
    TColumn *cxGrid1DBTableView1Column5 = nullptr;
    TColumn *cxGrid1DBTableView1Column6 = nullptr;
    TColumn *cxGrid1DBTableView1Column7 = nullptr;
    TColumn *cxGrid1DBTableView1Column8 = nullptr;
    TColumn *cxGrid1DBTableView1Column9 = nullptr;
    TColumn *cxGrid1DBTableView1Column10 = nullptr;
    TColumn *grdAtivo = nullptr;
    TUpdateSQL *UPD_Query;       // comment statements: the marks stay in memory

    TParametrosPesquisa parametrosPesquisa;

    // Shows the list of parametrosPesquisa and returns, after OK, the text of the key column of
    // the current row or, with multiple selection, the keys of the marked rows in the list's
    // order (with a single row listed: that row's, marked or not). Cancel returns none. An
    // error (of the SQL, or a list of more columns than the grid's eleven positions) is shown
    // through the application's error handler and returns none. parametrosPesquisa is reset
    // in every case.
    std::optional<QStringList> Open();

    virtual void FormShow(TObject *Sender);
    virtual void B_LocalizaClick(TObject *Sender);
    virtual void Word_SearchChange(TObject *Sender);
    virtual void chkAtivosClick(TObject *Sender);
    virtual void b_SelecionarTodosClick(TObject *Sender);
    virtual void b_DesmarcarTodosClick(TObject *Sender);
    virtual void b_InverterSelecaoClick(TObject *Sender);
    void DBGrid1DblClick(TObject *Sender) override;
    void Localizar1Click(TObject *Sender) override;

    // The colour value of the selected row.
    static constexpr TColor CorSelecionado = 6956042;

private:
    // The search with the active filter; false when refused (neither box ticked) or not run.
    bool PesquisaAtivos();
    void LigaColunas();
    void Marca(int (*novo)(int atual));
    QStringList Resultado() const;
    void ReiniciaParametros();

    const TField *m_campoAtivo = nullptr;
    bool m_mostrando = false;
};

extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
