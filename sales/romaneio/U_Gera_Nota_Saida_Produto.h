#pragma once
// TF_Gera_Nota_Saida_Produto ("Detalhes do Produto"): one product at a time for the invoice that
// TF_Gera_Nota_Saida builds. Leaving the code shows the product of the load list with its balance
// (shipped quantity minus what its invoices already hold) proposed as the quantity; "Gravar" adds
// the item through the owner's AdicionaProduto (batches, balance, ICMS group, one transaction) and
// clears the fields for the next one. F3 or the button lists the load list's products.
#include "C_Single_Form5.h"

#include <QString>

class TEdit;
class TLabel;
class TNumEdit;
class TSpeedButton;
class TF_Gera_Nota_Saida;

namespace romaneio {

struct ProdutoRomaneio {
    bool encontrado = false;
    qint64 sequencialProduto = 0;
    QString nome;
    double quantidade = 0;     // shipped (or to invoice) on the load list
    double quantidadeNota = 0; // already on invoices of the load list
    double saldo() const { return quantidade - quantidadeNota; }
};

// The product `codigo` on load list `sequencialRomaneio`: normal load lists count only order items
// that have batches; a distributed load list counts every item of the product.
ProdutoRomaneio ProdutoDoRomaneio(qint64 sequencialRomaneio, const QString &codigo, bool distribuido);

}  // namespace romaneio

class TF_Gera_Nota_Saida_Produto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Gera_Nota_Saida_Produto(QObject *AOwner);

    bool sair = false;  // True once Sair was pressed

    TEdit *DBEdit1;            // product code
    TSpeedButton *b_produto;   // lookup of the load list's products (F3)
    TLabel *txtDescricao;
    TNumEdit *edtQuantidade;
    TLabel *txtSaldo;
    TSpeedButton *B_Grava;     // "&Gravar"

    void FormShow(TObject *Sender) override;
    void B_SairClick(TObject *Sender) override;
    void DBEdit1Exit(TObject *Sender);
    void b_produtoClick(TObject *Sender);
    void B_GravaClick(TObject *Sender);

private:
    TF_Gera_Nota_Saida *Nota() const;
    qint64 Romaneio() const;
    bool Distribuido() const;
    QString m_codigoLido;
};
