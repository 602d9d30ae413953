#pragma once
// TF_Titulo_Receber_Novo: the browse screen of receivable titles ("Títulos a Receber") and the
// container through which billing, stand-alone invoices, settlement, sales returns and the
// collection parameters open titles without showing it. It owns the dataset every title screen
// works on: Q_Titulo_Receber (cached updates), edited by TF_Titulo_Receber_Novo_Detalhe.
//
// Container use:
//   F_Titulo_Receber_Novo = CreateForm<TF_Titulo_Receber_Novo>(this);
//   auto *q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
//   q->Close(); q->ParamByName("EMPRESA")->SetAsInteger(1); q->ParamByName("CHAVE")->SetAsLargeInt(key);
//   q->ParamByName("ABERTO")->SetAsString("S"); ... q->Open();
//   F_Titulo_Receber_Novo->B_Altera->Click();      // or B_Novo
//   F_Titulo_Receber_Novo->Release();
// The defaults of a new title, the save checks and the links after a save run in both uses.
#include "C_EntryGrid2.h"
#include "DateTime.h"

#include <QPointer>

#include <memory>
#include <vector>

class TCheckBox;
class TComboBox;
class TDataSource;
class TDataSet;
class TEdit;
class TLabel;
class TPanel;
class TQuery;
class TRadioButton;
class TUpdateSQL;
class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo(QObject *AOwner);
    ~TF_Titulo_Receber_Novo() override;

    // --- data ---
    TQuery *Q_Titulo_Receber;
    TUpdateSQL *Upd_Titulo_Receber;
    TDataSource *DS_Titulo_Receber;
    TQuery *Q_Empresa;

    // --- filter panel, grid, extra buttons ---
    TPanel *Panel_Filtro;
    TCheckBox *CB_Abertos, *CB_Liquidados, *CB_Vencidos;
    TComboBox *CB_Empresa;   // "Em&presa": "<Todas>" and the permitted companies
    TComboBox *CB_Campo;     // "&Campo"
    TComboBox *CB_Operador;  // "&Operador"
    TEdit *E_Conteudo;       // "Con&teúdo"
    TRadioButton *RB_Maiusculas, *RB_Minusculas, *RB_Identico;
    TSpeedButton *B_Pesquisa;
    TDBGrid *DBGrid1;
    TSpeedButton *B_Exportar;  // "E&xportar"
    TSpeedButton *B_Boleto;    // "&Boleto"
    TSpeedButton *B_SelecionarTodos, *B_DesmarcarTodos, *B_InverterSelecao;
    TMenuItem *Exportar1;

    // --- public state ---
    bool avulsa = false;
    double vSeqNotaSaida = 0;
    double vSeqPedido = 0;
    double id_adiantamento_fornecedor = 0;
    int BoletosNovos = 0;
    QString ImprimeVisualiza;
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
    TDateTime ImpressaoBoletoDataBase = 0;
    bool consulta = false;
    bool ConsultaParametrosCobranca = false;
    // The editor, created with the list.
    TF_Titulo_Receber_Novo_Detalhe *Detalhe = nullptr;

    // --- handlers ---
    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void FormDestroy(TObject *Sender) override;
    void B_NovoClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender) override;
    void B_ExcluiClick(TObject *Sender) override;
    // "Listagem de Títulos a Receber" of the main query, previewed.
    void B_PrintClick(TObject *Sender) override;
    void B_PesquisaClick(TObject *Sender);
    void B_ExportarClick(TObject *Sender);
    void B_BoletoClick(TObject *Sender);
    void CB_EmpresaChange(TObject *Sender);
    void CB_CampoChange(TObject *Sender);
    void SituacaoClick(TObject *Sender);
    void MarcaTodos(int modo);  // 1 set, 0 clear, -1 invert
    // The inconsistency dialog of the current title, when its boleto is not generated and it has
    // inconsistencies (the button of the "Gerado" cell).
    void MostraInconsistencias();

    // --- public routines of the other screens ---
    // The defaults of a new title (the main query's after-insert event; callable directly).
    void Q_Titulo_ReceberAfterInsert(TDataSet *DataSet);
    // One inconsistency row of a title (bound values, no transaction of its own).
    static void InsereInconsistencia(double sequencial_titulo_receber, const QString &msg);
    // True only while inserting a title of origin "D..." with the accounting parameter
    // "p$dias_emissao_titulo_avulso" greater than 0.
    bool habilitarDataEmissao(TDataSet *dataSet);
    // The one-title report; GeraArquivo 1 stores it with the title (in the caller's transaction).
    void GeraRelatorio(double Chave, TDateTime Data, int GeraArquivo);
    // Records an instalment created while this list lives; they are linked to vSeqNotaSaida when
    // the list is freed.
    void RegistraParcela(qint64 chave) { m_parcelas.push_back(chave); }
    const std::vector<qint64> &Parcelas() const { return m_parcelas; }

private:
    void Q_Titulo_ReceberBeforeOpen(TDataSet *DataSet);
    void Q_Titulo_ReceberAfterOpen(TDataSet *DataSet);
    void Q_Titulo_ReceberBeforePost(TDataSet *DataSet);
    void Q_Titulo_ReceberAfterPost(TDataSet *DataSet);
    void Q_Titulo_ReceberBeforeEdit(TDataSet *DataSet);
    void VerificaAdiantamento(TDataSet *t);
    void VerificaDataEmissao(TDataSet *t);
    void VinculaNota(qint64 titulo, qint64 nota, qint64 pedido, bool comPedido);
    void VinculaParcelas();
    void GravaMarca(int modo);

    QString m_sqlOriginal;
    bool m_marcando = false;
    std::vector<qint64> m_parcelas;
};

extern QPointer<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;
