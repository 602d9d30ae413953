#pragma once
#include <QSet>
// TF_Recebimento_Titulo ("Liquidação de Títulos"): the pending titles of a collecting company,
// a settlement type and "&Baixar": the proposals are made in memory and handed to the bank-account
// dialog (type B) or, for one title, to the settlement detail and written as a direct settlement
// (types D, F, N). Inside a goods return every write joins the return's transaction through a
// savepoint.
#include "C_Single_Form.h"

#include <QPointer>

#include <functional>
#include "U_GravaBaixa.h"
#include "U_SelecaoPendentes.h"
#include "U_BaixasLiquidadas.h"

class TEdit;
class TLabel;
class TDateEdit;
class QTableWidget;
class QComboBox;
class TPageControl;
class TTabSheet;

// The screen the settlement dialogs reach (set by whoever opens it).
class TF_Recebimento_Titulo;
extern QPointer<TF_Recebimento_Titulo> F_Recebimento_Titulo;

// The goods-return wizard's opener: the screen in return mode (`integral`: a whole return, every
// direct settlement with zero amounts) over the open titles of the client, companies, base date,
// criterion and client fixed; shown modally and released. Inside the wizard's transaction every
// write is a savepoint and nothing is committed.
void AbreLiquidacaoDevolucao(QObject *owner, qint64 codigoCliente, bool integral);

class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QObject *AOwner);

    bool devolucao = false;
    bool devolucao_integral = false;
    receivables::baixa::SelecaoPendentes selecao;

    TEdit *Edit_Local;   // "&Local": the collecting company
    TDateEdit *DataBase; // "Da&ta Base"
    TEdit *Edit_Empresa;  // "&Empresa" (empty or 0: any), also of the settled tab
    TLabel *L_Local, *L_Empresa;
    TSpeedButton *b_local, *b_empresa;
    QComboBox *ComboBox1;  // "&Critério"
    TEdit *Edit4;          // title number or bank number
    TEdit *Edit2;          // client or representative code
    TSpeedButton *b_cliente;
    TLabel *L_Cliente, *L_Mes;
    TEdit *Edit_Mes;       // "Mês &Vencimento", 0 to 12
    TDateEdit *DateEdit_PeriodoInicial, *DateEdit_PeriodoFinal;
    TSpeedButton *b_executa, *b_tipobaixa, *b_detalhes;
    QString v_data_base;
    TEdit *Edit1;        // key of a title to add ("Chave")
    TEdit *Edit3;        // "T&ipo Baixa"
    TLabel *L_TipoBaixa;
    QTableWidget *DBGrid3;  // "Títulos Pendentes", first column marks the titles
    TSpeedButton *b_baixar;

    void FormShow(TObject *Sender) override;
    void Edit1Exit();
    void ComboBox1Change();
    void Edit4Exit();
    void Edit2Exit();
    void b_executaClick(TObject *Sender);
    void b_detalhesClick(TObject *Sender);
    void Edit3Exit();
    void Reativa_Sql();
    void b_baixarClick(TObject *Sender);
    QList<qint64> Marcados() const;

    // "Títulos Liquidados": the settlements of a period, the titles of the current one, their
    // cancellation, the removal of one title from a bank movement, the account correction and
    // the promissory notes of a conversion.
    TPageControl *PageControl1;
    TTabSheet *TabSheet1, *TabSheet2;
    TDateEdit *DateEdit_Inicial, *DateEdit_Final;
    QComboBox *ComboTipoBaixa;    // "Tipo Baixa", "<Todos>" first
    QTableWidget *DBGrid1;        // settlements
    QTableWidget *DBGrid2;        // "Detalhes do Movimento"
    TLabel *L_ValorTotal, *L_Quantidade;
    TSpeedButton *SpeedButton1;   // query
    TSpeedButton *b_cancelar;     // "C&ancelar" (the settlement)
    TSpeedButton *SpeedButton2;   // "Ca&ncelar" (one title of a bank movement)
    TSpeedButton *b_modifica;     // "&Modifica"
    TSpeedButton *B_Imprime;      // "Im&prime"
    int permite_cancelar = 0;
    QList<receivables::baixa::BaixaLiquidada> baixas;
    QList<receivables::baixa::TituloBaixado> detalhes;

    void PageControl1Change();
    void SpeedButton1Click(TObject *Sender);
    void Q_BaixaAfterScroll();
    // Column-title clicks order the pending, settled and detail lists by that column (ascending;
    // -1: the lists' own order). The pending grid keeps its marks.
    int ordemPendentes = -1, ordemBaixas = -1, ordemDetalhes = -1;
    void DBGrid3TitleClick(int coluna);
    void DBGrid1TitleClick(int coluna);
    void DBGrid2TitleClick(int coluna);
    // Marked rows of the pending grid are drawn in white on the selection colour.
    void PintaMarcados();
    void MostraBaixas();
    void MostraDetalhes();
    void MostraPendentes(const QSet<qint64> &marcados);
    void b_cancelarClick(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    void b_modificaClick(TObject *Sender);
    void B_ImprimeClick(TObject *Sender);

private:
    QList<receivables::baixa::TituloPendente> m_pendentes;
    bool m_tiposAbertos = false;
    const receivables::baixa::BaixaLiquidada *Atual() const;
    void Falhou(const std::function<void()> &escrita);
};
