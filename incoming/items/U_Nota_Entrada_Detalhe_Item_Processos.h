#pragma once
// TF_Nota_Entrada_Detalhe_Item_Processos ("Valores não retidos por Processos
// Administrativos/Judiciais"): the suspension processes under which part of one kind of an incoming
// item's social-security retention ("P" principal, "A" additional) is not withheld, with the amount
// of each. Each row is written to the database when posted or deleted; the item editor takes the
// total into the item.
#include "C_Single_Form5.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

class TDBGrid;
class TLabel;
class TSpeedButton;

class TF_Nota_Entrada_Detalhe_Item_Processos : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Item_Processos(QObject *AOwner, double pSequencialItemEntrada, const QString &pTipo,
                                           double pCodigoEmpresa);

    double FCodigoEmpresa = 0;
    QString FTipo;
    double FSequencialItemEntrada = 0;

    TQuery qryItemProcesso;
    TUpdateSQL updItemProcesso;
    TDataSource dsItemProcesso;
    TDBGrid *grdProcessosItemEntrada;
    TSpeedButton *b_add_obj_custo_empenho, *b_exc_obj_custo_empenho, *btnProcesso;
    TLabel *lbTotal;

    // The sum of the amounts of every row.
    double valorTotalDosProcessos();

    void FormShow(TObject *Sender) override;
    void B_SairClick(TObject *Sender) override;
    void b_add_obj_custo_empenhoClick(TObject *Sender);
    void b_exc_obj_custo_empenhoClick(TObject *Sender);
    // The process lookup of the current row.
    void grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(TObject *Sender);

private:
    qint64 ProximoSequencialProcesso();
    void Grava();
    void MostraTotal();
};
