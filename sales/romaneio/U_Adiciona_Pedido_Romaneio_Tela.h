#pragma once
// TF_AdicionaPedidoRomaneio ("Adiciona Pedido ao Romaneio"): the approved orders that may still
// be shipped beside the load list being assembled. ">" and ">>" attach orders (creating the load
// list on the first add) through IncluiPedidosRomaneio, so every order passes the overdue-client
// check and records who accepted it; "<" and "<<" take orders off; "Enviar Expedição" sends the
// load list. The order list sets the public fields before showing it.
#include "C_Single_Form5.h"
#include "U_Adiciona_Pedido_Romaneio.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

class TCheckBox;
class TRadioGroup;
class TColumn;
class TDateEdit;
class TDBGrid;
class TDataSource;
class TF_DigitacaoPedido;
class TEdit;
class TGroupBox;
class TNumEdit;
class TLabel;
class TQuery;
class TSpeedButton;

class TF_AdicionaPedidoRomaneio : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_AdicionaPedidoRomaneio(QObject *AOwner);
    ~TF_AdicionaPedidoRomaneio() override;

    // From the order list.
    QString vFiltro_digitacao_pedido = QStringLiteral("R");
    qint64 codigoEmpresa = 0;
    QDate DATA, DATA_FINAL;
    QString EqpVenda = QStringLiteral("0");
    int RegVenda = 0;
    int alterarPedidos = 0;  // ALTERAR_PEDIDOS of the user's permissions
    int visualizaPedidosUsuario = 0;  // VISUALIZA_PEDIDOS_USUARIO of the user's permissions
    // The order list itself, for its freight-modality check before sending (none: no check).
    TF_DigitacaoPedido *digitacaoPedido = nullptr;

    QString sequencial_romaneio;
    int existe_romaneio = 0;

    TQuery *Q_Pedidos;
    TQuery *Q_Pedido_Romaneio;
    TDataSource *DS_Pedidos, *DS_Pedido_Romaneio;
    TDBGrid *DBGrid1, *DBGrid2;
    TGroupBox *GroupBox2;
    TLabel *Label4, *Label5;
    // Why no order is available (shown only while the list of available orders is empty).
    TLabel *LblSemPedidos;
    TEdit *Edit1;
    TSpeedButton *b_Adiciona, *b_Adiciona_Todos, *b_Remove, *b_Remove_Todos, *b_enviar;
    TSpeedButton *b_Sobe, *b_Desce, *B_Filtrar;
    TCheckBox *chkMeusPedidos;  // "Visualizar Somente  meus Pedidos"
    TRadioGroup *rdgNomeSocialRazaoSocial;  // "Identificar clientes por": "Nome Fantasia" / "Razão Social"
    void rdgNomeSocialRazaoSocialPropertiesChange();
    TCheckBox *CHK_FiltroData;  // "Data Entrega"
    TDateEdit *DataInicialFiltro, *DataFinalFiltro;
    // The available orders' SQL as set at show time (the delivery-date filter switched off).
    QString FSQLRomaneio;

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action);
    // The text of LblSemPedidos: what keeps the company's orders of the period (or of the order
    // list's orders) off a load list, counted by reason.
    QString MotivoSemPedidos();
    void b_AdicionaClick(TObject *Sender);
    void b_Adiciona_TodosClick(TObject *Sender);
    void b_RemoveClick(TObject *Sender);
    void b_Remove_TodosClick(TObject *Sender);
    void b_EnviarClick(TObject *Sender);
    void b_SobeClick(TObject *Sender);
    void b_DesceClick(TObject *Sender);
    void chkMeusPedidosClick(TObject *Sender);
    void CHK_FiltroDataClick(TObject *Sender);
    void B_FiltrarClick(TObject *Sender);
    TSpeedButton *b_Romaneio;  // "Romaneio": one of the user's load lists not sent to shipping yet
    void b_RomaneioClick(TObject *Sender);
    // b_Romaneio shows only while the user has a load list not sent to shipping.
    void AtualizaBotaoRomaneio();
    // Title click on the available orders: sorts them by the clicked column.
    void CliqueTitulo(TColumn *Column);
    // Re-reads the load list and returns to the order `pedido`.
    void ReposicionaRegistro(qint64 pedido);
    // Remove and move buttons of the current load-list row.
    void Q_Pedido_RomaneioAfterScroll();

    // The keys of the rows selected in a grid, in grid order.
    static QList<qint64> Selecionados(TDBGrid *grid, TQuery *query);

protected:
    virtual void Adiciona(const QList<qint64> &linhas);
    // The orders to attach of a selection, after the marchant rules (empty: stop).
    QList<romaneio::PedidoRomaneio> Classifica(const QList<qint64> &chaves, int &marchant);
    void AbreRomaneio();
    void FechaRomaneio();
    void AbrePedidos();
    void AtualizaPeso();
    void MoveOrdem(bool adianta);
    int filtrarData = 1;  // emission period applies (0: the order list handed over its orders)
    // "No" to a new load list: the selection dialog; false when nothing usable was chosen.
    bool EscolheRomaneio();
    // ">>", ">", "<<", "<" and the loading-order buttons, off for a load list integrated by a route
    // planner when the user may not change it.
    void HabilitaBotoesRoteirizacao();
};

// The variant used when the company's sales parameter UTILIZA_ORDEM_CARREGAMENTO is not 0: every
// order of one add gets the same loading order, the categories' cost object must be the load
// list's, a marchant order always travels alone, and the screen does not close while its load
// list has orders.
class TF_AdicionaPedidoRomaneioCarregamento : public TF_AdicionaPedidoRomaneio {
    Q_OBJECT
public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(QObject *AOwner);
    void FormCloseCarregamento(TObject *Sender, TCloseAction &Action);

protected:
    void Adiciona(const QList<qint64> &linhas) override;
};

// TF_DigitacaoPedidoSelecionaRomaneio ("Selecione o Romaneio"): an open load list (no seal, at
// most 90 days old) of a creator of the same sales team ("E") or region ("R").
class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoSelecionaRomaneio(QObject *AOwner, TF_AdicionaPedidoRomaneio *tela);

    QString vFiltroDigitacaoPedido = QStringLiteral("R");
    int cancela = 0;
    TNumEdit *NumEdit1;
    TSpeedButton *SpeedButton1;  // lookup of the open load lists
    TSpeedButton *SpeedButton3;  // "&Cancel"

    void B_SairClick(TObject *Sender) override;  // "&Ok"
    void SpeedButton1Click(TObject *Sender);
    void SpeedButton3Click(TObject *Sender);
    QString SqlRomaneios() const;

private:
    TF_AdicionaPedidoRomaneio *m_tela;
};

extern QPointer<TF_AdicionaPedidoRomaneio> F_AdicionaPedidoRomaneio;
extern QPointer<TF_AdicionaPedidoRomaneioCarregamento> F_AdicionaPedidoRomaneioCarregamento;
