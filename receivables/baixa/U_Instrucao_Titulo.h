#pragma once
// TF_Instrucao_Titulo ("Instruções", reduced): an instruction code, the open titles, pending
// instruction rows held in memory ("&Adiciona" through the detail dialog, "&Remove") and
// "&Confirmar", which writes them in one unit. In goods-return mode (`devolucao`) the titles
// are the returned order's, each confirmed instruction is tied to the return inside the
// wizard's transaction, and closing checks the integral-return total; answering No deletes only
// the instructions confirmed in this screen.
#include "C_Filter.h"
#include "C_Single_Form.h"
#include "U_InstrucaoTitulo.h"

class TEdit;
class TLabel;
class TMemo;
class TPanel;
class QTableWidget;
class QComboBox;
class QCheckBox;
class QRadioButton;
class TDateEdit;

class TF_Instrucao_Titulo_Detalhe : public TFilter {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo_Detalhe(QObject *AOwner);

    QString tipoComplemento;  // of the instruction: the complement is checked on OK
    TEdit *DBEdit1;           // COMPLEMENTO
    TMemo *DBMemo1;           // OBSERVACAO (up to 1024 characters)
    void B_OKClick(TObject *Sender) override;
};

class TF_Instrucao_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo(QObject *AOwner);

    bool devolucao = false;
    receivables::baixa::DadosDevolucao dados_devolucao;
    double valor_total = 0;
    qint64 empresa = 0;   // 0: every company
    QDate hoje;           // the instruction date (the server's date when not set)

    TEdit *Edit_Instrucao;
    TLabel *Lb_Instrucao;
    QTableWidget *DBGrid1;  // open titles: Chave, Número, No Titulo Banco, Favorecido, Vencimento, Valor
    QTableWidget *DBGrid2;  // pending rows: Chave, Número, No Título Banco, Vencimento, Valor, Instrução, Complemento, Observação
    TLabel *Label6;
    TSpeedButton *b_adiciona, *b_remove, *b_confirmar;

    QList<receivables::baixa::InstrucaoPendente> pendentes;
    QList<qint64> confirmadas;  // instruction keys confirmed in this screen (return mode)

    // Search of the open titles (normal mode): a column of the list (one of its own captions,
    // never typed SQL), an operator and a value bound as a parameter; the period of due or issue
    // dates; "Pesquisar e &Incluir" accumulates the titles found and lists only those.
    QComboBox *ComboBox1;     // column
    QComboBox *ComboBox2;     // operator
    QComboBox *ComboCaixa;    // "&Maiúsculas", "Mi&núsculas", "&Idêntico"
    TEdit *Edit_Pesquisa;
    QCheckBox *CheckBox1;     // "Período"
    TDateEdit *DateEdit_Inicial, *DateEdit_Final;
    QRadioButton *RB_Vencimento, *RB_Emissao;
    TSpeedButton *B_Pesquisa, *SpeedButton2;
    QList<qint64> incluidos;  // the titles of "Pesquisar e &Incluir" (key list 0)
    // "Todos os Títulos de Pastas Fechadas": open collection titles of closed load lists not yet
    // sent to the bank, optionally of one title species ("Espécie").
    QCheckBox *CheckBox2;
    QCheckBox *cbEspecie;
    TEdit *edEspecie;
    TSpeedButton *SpeedButton1;
    TLabel *lbEspecie;
    void edEspecieExit();
    TSpeedButton *b_seleciona;  // "Selecionar &Todos"
    // Column of the title list its rows are ordered by (a column-title click; -1: by key).
    int ordemTitulos = -1;
    void DBGrid1TitleClick(int coluna);
    bool somenteIncluidos = false;
    // Change of collection species: the species, and for a species of type CO the local company
    // and the bank account the titles move to (shown only then).
    TEdit *Edit_Especie;
    TLabel *Lb_Especie;
    TSpeedButton *b_especie, *b_instrucao;
    TPanel *pnlContaCorrente;
    TEdit *EdtEmpresaLocal, *EdtContaCorrente;
    TSpeedButton *b_pesquisaEmpresaLocal, *b_pesquisaContaCorrente;
    TLabel *lblDescricaoEmpresaLocal, *lblDescricaoContaCorrente, *lblDescricaoBanco, *lblDescricaoAgencia;
    qint64 contaCorrenteSelecionada = 0;  // key of the chosen account (0: none)
    void Edit_EspecieExit();
    void ValidaEmpresaLocal(bool pesquisa);
    bool ValidaContaCorrente(bool pesquisa);
    void B_PesquisaClick(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    // The condition of the search on the titles `t` (empty: none) with its value.
    QString CondicaoPesquisa(QVariant &valor) const;

    void FormShow(TObject *Sender) override;
    void Edit_InstrucaoExit();
    void ReabreTitulos();
    void b_adicionaClick(TObject *Sender);
    void b_removeClick(TObject *Sender);
    void b_confirmarClick(TObject *Sender);
    void FormCloseQuery(TObject *Sender, bool &CanClose);

private:
    struct Titulo {
        qint64 chave = 0;
        QString numero, numeroBanco, favorecido;
        QDate vencimento;
        double valor = 0, valorAberto = 0, abatimento = 0;
    };
    QList<Titulo> m_titulos;
    void MostraPendentes();
};
