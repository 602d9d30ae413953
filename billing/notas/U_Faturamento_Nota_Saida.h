#pragma once
// "Detalhes Nota Fiscal": an outgoing invoice added or changed by hand from the invoiced-notes
// panel. The row edited is the panel's current Q_Nota_Fiscal row; saving writes
// erp_mat.nota_saida through the panel's Upd_Nota_Fiscal in one transaction (the detail-form save).
#include "C_DetailGrid2.h"

class TDBEdit;
class TDBMemo;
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

    double item_saida = 0;
    QString numero_pedido;

    // Recomputes the invoice totals (products less discounts plus freight and IPI) into the header.
    void Atualiza_Totais();
    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;

private:
    TF_Nota_Faturada *m_painel;
};
