#pragma once
// TF_Nota_Avulsa_Detalhe_Item ("Detalhes Serviços"): the editor of one line of a stand-alone
// invoice, the current row of the invoice editor's Q_Item_Servico. Quantity, weight, unit price
// and discount give the line's total and its ICMS, IPI, PIS and COFINS through the shared line
// computation (U_Nota_Avulsa_Impostos); the checks before the row is stored run in the invoice
// editor.
#include "C_DetailGrid2.h"

#include <QPointer>

class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TF_Nota_Avulsa_Detalhe;
class TPageControl;
class TTabSheet;

class TF_Nota_Avulsa_Detalhe_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe_Item(QObject *AOwner, TF_Nota_Avulsa_Detalhe *nota);

    TF_Nota_Avulsa_Detalhe *NotaDetalhe;

    TDBRadioGroup *AdrockDBRadioGroup1;  // "Produto" P / "Serviço" S
    TDBEdit *DBEditProduto;
    TDBMemo *DBMemo1;                    // description
    TDBEdit *DBEdit11;                   // unit (read-only)
    TDBEdit *DBEditQuantidade, *DBEditPeso, *DBEditValorUnitario;
    TDBEdit *DBEditDescontoPercentual, *DBEditDescontoValor, *DBEditValorTotal;
    TPageControl *PageControl1;
    TTabSheet *tsImpostos;
    TDBEdit *DBEditCFOP;                 // CODIGO_NATUREZA_OPERACAO
    TDBEdit *DBEditSituacao, *DBEditICMS, *DBEditReducao, *DBEditDiferido;
    TDBEdit *DBEditSituacaoIPI, *DBEditIPI;
    TDBEdit *DBEditSituacaoPIS, *DBEditAliquotaPIS, *DBEditAliquotaCOFINS;

    // --- public state ---
    QString campoDesconto;               // "PERC" or "VALOR": the discount typed last
    double valorTotalProdutosNota = 0;   // the invoice's products, to share its accessory expenses
    int v_lancar_item_valor_total = 0;
    int v_nota_complementar = 0;

    void FormShow(TObject *Sender) override;
    // The line's values from its quantity, weight, unit price and discount.
    void Valor_Total();
    // Moves to the page holding `campo` and focuses it (the refusals of the checks).
    void MostraCampo(QWidget *campo);
};

extern QPointer<TF_Nota_Avulsa_Detalhe_Item> F_Nota_Avulsa_Detalhe_Item;
