#pragma once
// Product cuts of the order editor: the dialog that cuts part of the current item
// (TF_DigitacaoPedidoCorteProduto) and the list of the client's pending and discarded cuts, from
// which cuts are taken back into the order or discarded (TF_DigitacaoPedidoListaCortesProdutos).
// Cutting, taking back and discarding commit at once, outside the order's own save.
#include "C_Single_Form5.h"

class TDBGrid;
class TDataSource;
class TMemo;
class TNumEdit;
class TPageControl;
class TQuery;
class TRadioGroup;
class TSpeedButton;
class TF_DigitacaoPedidoDetalhe;

class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoCorteProduto(QObject *AOwner, TF_DigitacaoPedidoDetalhe *editor);

    TNumEdit *nedtQtdeCortar;
    TMemo *mmJustificativa;
    TSpeedButton *btnCortarProduto;

    void FormShow(TObject *Sender) override;
    void btnCortarProdutoClick(TObject *Sender);

private:
    TF_DigitacaoPedidoDetalhe *m_editor;
};

class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoListaCortesProdutos(QObject *AOwner, TF_DigitacaoPedidoDetalhe *editor);
    ~TF_DigitacaoPedidoListaCortesProdutos() override;

    TSpeedButton *btnRecuperar;
    TSpeedButton *btnDescartar;
    TRadioGroup *rdgTipoFiltro;  // "Todos" (0), "Meu Pedido" (1)
    TPageControl *PageControl1;
    TDBGrid *cxGridPendentes;
    TDBGrid *cxGridDescartados;
    TSpeedButton *btnSelecionarTodos, *btnDesmarcarTodos, *btnInverterSelecao;
    TQuery *Q_Pendentes;
    TQuery *Q_Descartados;

    void FormShow(TObject *Sender) override;
    void Reabre();
    void btnSelecionarTodosClick(TObject *Sender);
    void btnDesmarcarTodosClick(TObject *Sender);
    void btnInverterSelecaoClick(TObject *Sender);
    void btnDescartarClick(TObject *Sender);
    void btnRecuperarClick(TObject *Sender);

private:
    void Marca(int modo);  // 1 all, 0 none, -1 invert
    QList<qint64> Marcados(bool comEstoque, double *valor, int *marcados);
    TF_DigitacaoPedidoDetalhe *m_editor;
    TDataSource *m_dsPendentes;
    TDataSource *m_dsDescartados;
};
