#pragma once
// "Detalhes Nota Fiscal": an outgoing invoice added or changed by hand from the invoiced-notes
// panel. The row edited is the panel's current Q_Nota_Fiscal row; saving writes
// erp_mat.nota_saida through the panel's Upd_Nota_Fiscal in one transaction (the detail-form save).
#include "C_DetailGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

class TDBEdit;
class TDBGrid;
class TSpeedButton;
class TF_Faturamento_Nota_Saida_Item;
class TDBMemo;
class TEdit;
class TLabel;
class TF_Nota_Faturada;

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Faturamento_Nota_Saida(QObject *AOwner, TF_Nota_Faturada *painel);

    TDBEdit *DBEdit1;  // NOTA_SAIDA
    TDBEdit *DBEdit_Especie, *DBEdit_Serie, *DBEdit_Cliente, *DBEdit_Emissao, *DBEdit_Saida, *DBEdit_Categoria,
        *DBEdit_Frete, *DBEdit_AliquotaFrete, *DBEdit_Volumes, *DBEdit_EspecieVolumes, *DBEdit_Marca,
        *DBEdit_PesoLiquido, *DBEdit_PesoBruto, *DBEdit_Transportadora, *DBEdit_Selo;
    TDBMemo *DBMemo_ObservacoesCorpo;

    // Items of the invoice (tab "&Itens"), written through Upd_Item_Saida.
    TQuery Q_Item_Saida;
    TDataSource DS_Item_Saida;
    TUpdateSQL Upd_Item_Saida;
    TDBGrid *DBGrid_Itens;
    TSpeedButton *b_AdicionaItem, *b_ModificaItem, *b_ExcluiItem;
    TF_Faturamento_Nota_Saida_Item *F_Faturamento_Nota_Saida_Item;
    // Discounts of the invoice (tab "&Valores"), each written as soon as it is posted.
    TQuery Q_Desconto_Nota;
    TDataSource DS_Desconto_Nota;
    TUpdateSQL Upd_Desconto_Nota;
    TDBGrid *DBGrid_Descontos;
    TSpeedButton *b_AdicionaDesconto, *b_ModificaDesconto, *b_ExcluiDesconto;
    void AbreDescontos();
    // Titles of the invoice (tab "Tít&ulos").
    TQuery Q_Titulos;
    TDataSource DS_Titulos;
    TDBGrid *DBGrid_Titulos;
    TEdit *Edit_EspecieCobranca, *Edit_Agente, *Edit_Condicao;
    TSpeedButton *b_GerarTitulos;
    void AbreTitulos();
    void b_GerarTitulosClick(TObject *Sender);
    void b_AdicionaDescontoClick(TObject *Sender);
    void b_ModificaDescontoClick(TObject *Sender);
    void b_ExcluiDescontoClick(TObject *Sender);

    // Tax lines of the invoice ("&Tributação de Impostos"), computed by the invoicing package ("Gerar").
    TQuery Q_Tributacao_Saida;
    TDataSource DS_Tributacao_Saida;
    TDBGrid *DBGrid_Tributacao;
    TSpeedButton *b_GerarTributacao;
    TDBEdit *DBEdit_CodigoNatureza, *DBEdit_DescricaoNatureza;
    void AbreTributacao();
    void b_GerarTributacaoClick(TObject *Sender);
    // Imposto_Debitado of the invoice's tax lines of one tax (and taxation, when given).

    void AbreItens();
    void b_AdicionaItemClick(TObject *Sender);
    void b_ModificaItemClick(TObject *Sender);
    void b_ExcluiItemClick(TObject *Sender);
    void Q_Item_SaidaAfterInsert(TDataSet *DataSet);
    void Q_Item_SaidaBeforePost(TDataSet *DataSet);
    void Q_Item_SaidaAfterDelete(TDataSet *DataSet);
    TF_Nota_Faturada *Painel() const { return m_painel; }
    // Shows why the invoice may not be changed and aborts, when its NF-e is authorised or pending.
    void RecusaSobNFe();

    // Header fields with their lookups (F3) and exit handlers.
    TDBEdit *DBEdit_Pedido;  // NUMERO_PEDIDO
    TDBEdit *DBEdit_NomeCliente, *DBEdit_DescricaoCategoria;
    TLabel *Label_Transportadora, *Label_Especie, *Label_Agente, *Label_Condicao;
    TSpeedButton *b_Pedido, *b_Cliente, *b_Categoria, *b_Transportadora, *b_EspecieCobranca, *b_Agente, *b_Condicao;
    TSpeedButton *b_AdicionarTitulos, *b_ModificarTitulos;
    TQuery Q_ValidaPedido;
    void DBEdit_PedidoExit(TObject *Sender);
    void DBEdit_ClienteExit(TObject *Sender);
    void DBEdit_CategoriaExit(TObject *Sender);
    void DBEdit_TransportadoraExit(TObject *Sender);
    void Edit_EspecieCobrancaExit(TObject *Sender);
    void Edit_AgenteExit(TObject *Sender);
    void Edit_CondicaoExit(TObject *Sender);
    void b_AdicionarTitulosClick(TObject *Sender);
    void b_ModificarTitulosClick(TObject *Sender);
    // True when the client's latest block-history entry (latest date, then highest id) is a block.
    static bool ClienteBloqueado(qint64 codigoCliente);

    double item_saida = 0;
    QString numero_pedido;

    // Works the invoice's totals out into the header being edited (products less discounts plus
    // the items' substitution and IPI and the freight charged); writes nothing.
    void Atualiza_Totais();
    // Inside the transaction of a save (header, item, discount): the items' values, their shares
    // of the freight and discounts and the invoice's total, from what is stored.
    void GravaTotais();
    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;

private:
    Currency FreteCobrado(Currency frete, bool frig) const;
    void CriaPesquisas(QWidget *corpo);
    void CriaPesquisasTitulos();
    TF_Nota_Faturada *m_painel;
};

// "Detalhes Item": an item of the invoice with its weighings ("Pesagens"). Each weighing is
// written at once and the invoice's net weight follows the stored weighings.
class TF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Faturamento_Nota_Saida_Item(QObject *AOwner, TF_Faturamento_Nota_Saida *detalhe);

    TDBEdit *DBEdit_Produto, *DBEdit_Quantidade, *DBEdit_ValorUnitario, *DBEdit_Desconto, *DBEdit_Peso, *DBEdit_Unidade;
    TQuery Q_Item_Lote;  // weighings of the item
    TDataSource DS_Item_Lote;
    TDBGrid *DBGrid_Pesagens;
    TSpeedButton *b_AdicionaPesagem, *b_ExcluiPesagem;

    void AbrePesagens();
    void b_AdicionaPesagemClick(TObject *Sender);
    void b_ExcluiPesagemClick(TObject *Sender);
    // Aborts (after the error message) when the stored weighings disagree with the quantity.
    void Verifica_Pesagens();
    void AtualizaPesoNota();
    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;

private:
    TF_Faturamento_Nota_Saida *m_detalhe;
};
