#pragma once
// TF_DistribuicaoMarchant ("Distribuição"): the goods of the load list's marchant order handed out
// to the agent's clients by quantity. The client (entity code) must be the agent's and not
// blocked; items are added for the client's distribution (created once per order and client)
// within what remains; leaving asks while goods remain and drops distributions without items.
#include "C_Single_Form.h"

#include <QPointer>

class TDBGrid;
class TDataSource;
class TEdit;
class TLabel;
class TQuery;
class TSpeedButton;
class TUpdateSQL;
class TF_DistribuicaoMarchantDetalhe;

class TF_DistribuicaoMarchant : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DistribuicaoMarchant(QObject *AOwner);
    ~TF_DistribuicaoMarchant() override;

    double sequencial_distribuicao = 0;
    double quantidade = 0;  // quantity of the item being modified (0 when adding)
    TSpeedButton *b_adiciona, *b_modifica;  // "&Adiciona", "&Modifica": the item dialog
    QPointer<TF_DistribuicaoMarchantDetalhe> F_Detalhe;  // owned by this form; empty once freed
    qint64 PedidoAtual() const { return Pedido(); }
    void b_adicionaClick(TObject *Sender);
    void b_modificaClick(TObject *Sender);
    TEdit *Edit_Cliente, *Edit_Condicao, *Edit_Distribuicao;
    TLabel *Label_Cliente, *Label_Condicao;
    TSpeedButton *b_cliente, *b_Condicao, *b_distribuicao;  // lookups (F3 in their fields)
    void b_clienteClick(TObject *Sender);
    void b_CondicaoClick(TObject *Sender);
    void b_distribuicaoClick(TObject *Sender);
    TSpeedButton *b_desfaz, *b_exclui;
    TQuery *Q_Pedido, *Q_Produto, *Q_ItemDistribuicao;
    TDataSource *DS_Produto, *DS_ItemDistribuicao;
    TDBGrid *GridProduto, *GridItem;

    void FormShow(TObject *Sender) override;
    void B_SairClick(TObject *Sender) override;
    bool Edit_ClienteExit();
    // Leaving the payment condition: one the client's situation allows. Leaving the distribution
    // number: that distribution of the order loaded.
    void Edit_CondicaoExit(TObject *Sender);
    void Edit_DistribuicaoExit(TObject *Sender);
    double sequencial_condicao = 0;
    // "&Adiciona" with the product chosen in the item dialog and its quantity.
    bool AdicionaItem(const QString &codigoProduto, double quantidade);
    void b_excluiClick(TObject *Sender);
    void b_desfazClick(TObject *Sender);

private:
    qint64 Pedido() const;
    qint64 ClienteAtual() const;
    void Atualiza();
    // The client's header (created when missing) before an item operation; false without a client.
    bool GravaCabecalho();
    // After an item operation: a distribution left without items is reported.
    void VerificaItens();
    TUpdateSQL *Upd_ItemDistribuicao;
};

extern QPointer<TF_DistribuicaoMarchant> F_DistribuicaoMarchant;
