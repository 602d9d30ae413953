#pragma once
// TF_DistribuicaoMarchantDetalhePeso ("Detalhes Distribuição"): one item of the weight
// distribution, edited on the screen's item row: product (F3 lists what is left of the order),
// quantity within what is left, unit price (the order's when not typed) and the weight, proposed
// from the average chosen on the screen once the product already has weight distributed.
#include "C_DetailGrid2.h"

class TDBEdit;
class TDBText;
class TDataSource;
class TQuery;
class TSpeedButton;
class TF_DistribuicaoMarchantPeso;

class TF_DistribuicaoMarchantDetalhePeso : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_DistribuicaoMarchantDetalhePeso(TF_DistribuicaoMarchantPeso *AOwner, TDataSource *DS_ItemDistribuicao);
    ~TF_DistribuicaoMarchantDetalhePeso() override;

    TDBEdit *DBEdit_Produto;     // CODIGO_PRODUTO
    TSpeedButton *b_produto;
    TDBText *DBText_Descricao;   // DESCRICAO
    TDBEdit *DBEdit_Quantidade;  // QUANTIDADE
    TDBEdit *DBEdit_Valor;       // VALOR_UNITARIO
    TDBEdit *DBEdit_Peso;        // PESO_MARCHANT
    TQuery *Q_Produto;           // the product typed, with what is left of it

    void FormShow(TObject *Sender) override;
    void b_produtoClick(TObject *Sender);
    void DBEdit_ProdutoExit(TObject *Sender);
    void DBEdit_QuantidadeExit(TObject *Sender);

private:
    TF_DistribuicaoMarchantPeso *Tela() const { return m_tela; }
    TQuery *Item() const;
    void AbreProduto(const QString &codigo);
    TF_DistribuicaoMarchantPeso *m_tela;
    QString m_codigoLido;  // the item's product when the dialog opened
};
