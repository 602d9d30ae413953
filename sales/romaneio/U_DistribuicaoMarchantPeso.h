#pragma once
// TF_DistribuicaoMarchantPeso ("Distribuição"): the goods of the load list's marchant order handed
// out to clients by quantity and weight. The clients are those of any agent of the order's
// client, not blocked; each header carries a payment condition and a collection species; every
// item proposes a weight from the average chosen in "Distribuição por peso:". Items are edited in
// TF_DistribuicaoMarchantDetalhePeso, each saved in its own transaction.
#include "C_Single_Form.h"
#include "Currency.h"

#include <QPointer>

class TDBGrid;
class TDataSet;
class TDataSource;
class TEdit;
class TLabel;
class TQuery;
class TRadioGroup;
class TSpeedButton;
class TUpdateSQL;
class TF_DistribuicaoMarchantDetalhePeso;

namespace romaneio {

// Per product of an order (parameter SEQUENCIAL_PEDIDO) with something left to distribute:
// SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE, VALOR_UNITARIO, QUANTIDADE (left),
// QUANTIDADE_DISTRIBUICAO (ordered), PESO_DISTRIBUICAO (the order items' batches), PESO_A_DISTRIBUIR,
// PESO_MEDIO_PRODUTO, PESO_MEDIO_EMBARCADO, PESO_MEDIO_DISTRIBUIR.
extern const char *const SqlProdutoDistribuirPeso;
// The clients a weight distribution may go to (parameter SEQUENCIAL_PEDIDO): "Código" (entity),
// "Fantasia", "Razão Social", "CNPJ", CODIGO_CLIENTE.
extern const char *const SqlClientesDistribuicaoPeso;

// The client (entity code) is served by an agent of the order's client and is not blocked.
bool ClienteDoRepresentanteDoCliente(qint64 sequencialPedido, qint64 codigoEntidade);

// A collection species of type 'CO' must have a bank account in erp_fin.conta_corrente_especie.
bool EspecieCobrancaConfigurada(qint64 idEspecieCobranca);

}  // namespace romaneio

class TF_DistribuicaoMarchantPeso : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DistribuicaoMarchantPeso(QObject *AOwner);
    ~TF_DistribuicaoMarchantPeso() override;

    double quantidade = 0;              // quantity of the item being modified (0 when adding)
    double sequencial_condicao = 0;     // key of the payment condition
    double sequencial_distribuicao = 0; // key of the current distribution

    TEdit *Edit_Cliente, *Edit_Condicao, *Edit_Especie, *Edit_Distribuicao;
    TLabel *Label_Cliente, *Label_Condicao, *Label_especie, *Label_Distribuicao;
    TSpeedButton *b_distribuicao;  // lookup of the client's distributions
    TSpeedButton *b_cliente, *b_Condicao, *b_especie;  // lookups (F3 in their fields)
    void b_clienteClick(TObject *Sender);
    void b_CondicaoClick(TObject *Sender);
    void b_especieClick(TObject *Sender);
    void b_distribuicaoClick(TObject *Sender);
    TRadioGroup *RadioGroup1;      // "Distribuição por peso:"
    TSpeedButton *b_executa, *b_desfaz, *b_adiciona, *b_modifica, *b_exclui;
    TQuery *Q_Pedido, *Q_Produto, *Q_ItemDistribuicao;
    TDataSource *DS_Produto, *DS_ItemDistribuicao;
    TDBGrid *GridProduto, *GridItem;
    QPointer<TF_DistribuicaoMarchantDetalhePeso> F_Detalhe;  // owned by this form; empty once freed

    qint64 Pedido() const;
    void FormShow(TObject *Sender) override;
    void B_SairClick(TObject *Sender) override;
    void Edit_ClienteExit(TObject *Sender);
    void Edit_CondicaoExit(TObject *Sender);
    void Edit_EspecieExit(TObject *Sender);
    void Edit_DistribuicaoExit(TObject *Sender);
    void b_executaClick(TObject *Sender);
    void b_desfazClick(TObject *Sender);
    void b_adicionaClick(TObject *Sender);
    void b_modificaClick(TObject *Sender);
    void b_excluiClick(TObject *Sender);
    // Writes the header (a new one unless a distribution of the client is shown) in one
    // transaction; refused (EAbort) without a configured species.
    void Grava();
    void AbreProdutos();

private:
    qint64 ClienteAtual() const;
    void AbreItens();
    void VerificaItens();
    TUpdateSQL *Upd_ItemDistribuicao;
};

extern QPointer<TF_DistribuicaoMarchantPeso> F_DistribuicaoMarchantPeso;
