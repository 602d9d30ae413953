#pragma once
// TF_DistribuicaoMarchantDetalhe ("Detalhes Distribuição"): one item of the distribution by
// quantity, edited on the screen's item row: the product (F3 lists what is left of the order,
// composed products counted by their children) and its quantity within what is left plus what the
// item being modified already held; the unit price is the order's highest for the product.
#include "C_DetailGrid2.h"

class TDBEdit;
class TDBText;
class TDataSource;
class TQuery;
class TSpeedButton;
class TF_DistribuicaoMarchant;

class TF_DistribuicaoMarchantDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_DistribuicaoMarchantDetalhe(TF_DistribuicaoMarchant *AOwner, TDataSource *DS_ItemDistribuicao);
    ~TF_DistribuicaoMarchantDetalhe() override;

    TDBEdit *DBEdit_Produto;     // CODIGO_PRODUTO
    TSpeedButton *b_produto;
    TDBText *DBText_Descricao;   // DESCRICAO
    TDBEdit *DBEdit_Quantidade;  // QUANTIDADE
    TDBEdit *DBEdit_Valor;       // VALOR_UNITARIO (read-only)
    TQuery *Q_Produto;           // the product typed, with what is left of it

    void FormShow(TObject *Sender) override;
    void b_produtoClick(TObject *Sender);
    void DBEdit_ProdutoExit(TObject *Sender);
    void DBEdit_QuantidadeExit(TObject *Sender);

private:
    TQuery *Item() const;
    void AbreProduto(const QString &codigo);
    TF_DistribuicaoMarchant *m_tela;
    QString m_codigoLido;  // the product shown when the dialog opened
};
