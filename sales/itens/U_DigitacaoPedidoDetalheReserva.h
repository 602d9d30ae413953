#pragma once
// The reservation dialogs of the order item editor: TF_DigitacaoPedidoDetalheReservaCaixa
// ("Detalhe - Seleção de Caixas") lists the free boxes of the item's product and reserves the ones
// ticked; TF_DigitacaoPedidoDetalheReservaPallet ("Detalhe - Seleção de Pallet") lists the free
// boxes grouped per pallet and reserves the ticked pallets until the item's quantity is covered.
// A box is free when it rested its incubation time, lies in a chamber available for sale (not the
// separation chamber of its warehouse's company) on a closed or stocked pallet without an open
// separation occurrence, was neither shipped nor cancelled, and neither it nor its pallet is
// reserved. Both refresh the item editor's reservation totals after reserving.
#include "C_DetailGrid5.h"

class TDBGrid;
class TDataSource;
class TEdit;
class TF_DigitacaoPedidoDetalheProduto;
class TQuery;
class TSpeedButton;

class TF_DigitacaoPedidoDetalheReserva : public TF_DetailGrid5 {
    Q_OBJECT
public:
    ~TF_DigitacaoPedidoDetalheReserva() override;

    TEdit *Word_Search;
    TSpeedButton *B_Pesquisa;
    TDBGrid *grd_Selecao;
    TSpeedButton *b_SelecionarTodos, *b_DesmarcarTodos;
    TQuery *Q_Selecao;  // cached: the ticks stay in memory
    TDataSource *DS_Selecao;
    QString SQL_Original;  // the selection as designed, without the search filter

    // Lists the free boxes or pallets of the product (the item's SEQUENCIAL_PRODUTO), filtered by
    // the search text (box number or pallet containing it).
    void Pesquisa();
    // Ticks (1) or unticks (0) every row listed.
    void MarcaTodos(int valor);

    void B_PesquisaClick(TObject *Sender);
    void B_SairClick(TObject *Sender) override;

protected:
    TF_DigitacaoPedidoDetalheReserva(QObject *AOwner, TF_DigitacaoPedidoDetalheProduto *item, const QString &nome,
                                     const QString &titulo, const QString &pesquisa);
    TF_DigitacaoPedidoDetalheProduto *m_item;
    qint64 ItemPedido() const;
};

class TF_DigitacaoPedidoDetalheReservaCaixa : public TF_DigitacaoPedidoDetalheReserva {
    Q_OBJECT
public:
    TF_DigitacaoPedidoDetalheReservaCaixa(QObject *AOwner, TF_DigitacaoPedidoDetalheProduto *item);
    ~TF_DigitacaoPedidoDetalheReservaCaixa() override;
    void B_GravaClick(TObject *Sender) override;
};

class TF_DigitacaoPedidoDetalheReservaPallet : public TF_DigitacaoPedidoDetalheReserva {
    Q_OBJECT
public:
    TF_DigitacaoPedidoDetalheReservaPallet(QObject *AOwner, TF_DigitacaoPedidoDetalheProduto *item);
    ~TF_DigitacaoPedidoDetalheReservaPallet() override;
    void B_GravaClick(TObject *Sender) override;
};

extern TF_DigitacaoPedidoDetalheReservaCaixa *F_DigitacaoPedidoDetalheReservaCaixa;
extern TF_DigitacaoPedidoDetalheReservaPallet *F_DigitacaoPedidoDetalheReservaPallet;
