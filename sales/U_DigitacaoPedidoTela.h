#pragma once
// The order list as a screen ("Digitação Pedido Venda"): the search controls, the grid of the
// company's orders with the items of the current order, the marks, the totals and the buttons.
// The rows, the search and the actions belong to the list object TF_DigitacaoPedido (the order
// editor edits its MainTable and reads its fields), which the screen owns and shows: while the
// screen acts, that object is the single instance F_DigitacaoPedido.
#include "C_EntryGrid5.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>

class TCheckBox;
class TComboBox;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TF_DigitacaoPedido;
class TGroupBox;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;

// What the list hands to the add-order screens of the load lists. Those screens live in the
// load-list library, which builds on this one: it installs the opener (DefineAdicionaPedidoRomaneio).
struct TChamadaAdicionaPedidoRomaneio {
    bool carregamento = false;  // the variant with one loading order per call
    TF_DigitacaoPedido *lista = nullptr;
    QString vFiltro_digitacao_pedido;
    qint64 codigoEmpresa = 0;
    QDate data, dataFinal;
    QString eqpVenda;
    int regVenda = 0;
    int alterarPedidos = 0;
    int visualizaPedidosUsuario = 0;
};
using TAbreAdicionaPedidoRomaneio = std::function<void(const TChamadaAdicionaPedidoRomaneio &)>;
void DefineAdicionaPedidoRomaneio(TAbreAdicionaPedidoRomaneio abre);

class TF_DigitacaoPedidoTela : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoTela(QObject *AOwner);
    ~TF_DigitacaoPedidoTela() override;

    // The list's rows, search values and actions.
    TF_DigitacaoPedido *Lista;
    TQuery *Q_ItemPedido;  // the items of the current order
    TDataSource *DS_ItemPedido;
    TDataSource *DS_Empresa;

    // --- search ---
    TDBLookupComboBox *ComboEmpresa;
    TComboBox *ComboCampo, *ComboOperador;
    TEdit *Word_Search;
    TSpeedButton *B_PesquisaCampo;  // lookup of the client, sales team or region (also F3)
    TLabel *lblNomeCampo;           // name of the client, team or region typed
    TComboBox *ComboTipoData;       // "Emitidos", "Faturados"
    TComboBox *ComboPeriodo;
    TDateEdit *DataInicial, *DataFinal;
    TGroupBox *gbSituacoes;
    TCheckBox *chkTodasSituacoes;
    std::array<TCheckBox *, 8> chkSituacao;  // in the order of TF_DigitacaoPedido::SituacoesLista
    TPanel *pnlLiberacao;  // shown to users who release prices
    TCheckBox *chkAguardandoLiberacao;  // "Somente Pedidos aguardando li&beração de preço"

    // --- toolbar additions ---
    TSpeedButton *B_Cancela;       // "&Cancela"
    TSpeedButton *B_MoverPedido;   // "&Mover"
    TSpeedButton *B_Carregamento;  // "&Gerar Romaneio"

    // --- grids and bottom bar ---
    TDBGrid *grd_Pedido;
    TDBGrid *grd_Itens;
    TSpeedButton *B_SelecionarTodos, *B_DesmarcarTodos, *B_InverterSelecao;
    TSpeedButton *B_ExpandirItens, *B_RetrairItens, *B_ExportarExcel;
    TLabel *lblTotalPeso, *lblTotalDesconto, *lblTotalValor, *lblQtdPedidos;
    TLabel *lblTotalItens;

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void B_LocalizaClick(TObject *Sender) override;
    void B_NovoClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender) override;
    void B_CancelaClick(TObject *Sender);
    void B_MoverPedidoClick(TObject *Sender);
    void B_CarregamentoClick(TObject *Sender);
    void B_PrintClick(TObject *Sender) override;
    void B_Pesquisa_PrincipalClick(TObject *Sender);
    void B_PesquisaCampoClick(TObject *Sender);
    void B_ExportarExcelClick(TObject *Sender);
    void ComboCampoChange(TObject *Sender);
    void ComboPeriodoChange(TObject *Sender);
    void ComboEmpresaCloseUp(TObject *Sender);
    void Word_SearchExit(TObject *Sender);
    void Word_SearchKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    void chkTodasSituacoesClick(TObject *Sender);
    void chkSituacaoClick(TObject *Sender);
    void MainTableAfterOpen(TDataSet *DataSet) override;
    // The buttons of the focused order and its items.
    void PedidoFocado();
    // The period, date and situation controls off while an order or load-list number is typed.
    void HabilitaFiltrosPeriodo();
    // Text colour of a row of the grid by its list situation (clDefault when none matches).
    static TColor CorSituacao(const QString &situacao);

private:
    void CopiaPesquisa();
    void Pesquisa(qint64 voltaPara = 0);
    void AbreItens();
    void Totais();
    template <class F> void ComLista(F &&acao);
    TQuery *m_mainTableBase;
    TDataSource *m_dsBase;
    TUpdateSQL *m_updBase;
    bool m_editorAberto = false;
    bool m_marcandoTodas = false;
    bool m_emAcao = false;
};
