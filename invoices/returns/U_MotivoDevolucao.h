#pragma once
// The register of return reasons (erp_ven.motivo_devolucao_venda): TF_MotivoDevolucao ("Motivo
// Devolução", the list with its active/inactive filter) and TF_MotivoDevolucaoDetalhe ("Motivo
// Devolução Detalhe", the editor of the list's current row). Only the six columns edited here are
// written; the behaviour columns of a reason keep their stored values.
#include "C_DetailGrid2.h"
#include "C_EntryGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TRadioGroup;
class TF_MotivoDevolucaoDetalhe;

class TF_MotivoDevolucao : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucao(QObject *AOwner);
    ~TF_MotivoDevolucao() override;

    TQuery Q_MotivoDevolucao;
    TUpdateSQL Upd_MotivoDevolucao;
    TDataSource DS_MainTable;
    TRadioGroup *rdgAtivos;  // "Ativo" (1) / "Inativo" (0)
    TDBGrid *DBGrid1;
    QPointer<TF_MotivoDevolucaoDetalhe> F_MotivoDevolucaoDetalhe;

    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void FormDestroy(TObject *Sender) override;
    void B_NovoClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender) override;
    void B_ExcluiClick(TObject *Sender) override;
    void B_PrintClick(TObject *Sender) override;
    void rdgAtivosClick(TObject *Sender);
    void Q_MotivoDevolucaoAfterInsert(TDataSet *DataSet);
    void Q_MotivoDevolucaoBeforePost(TDataSet *DataSet);
    // Closes and opens the list with the filter's ATIVO value.
    void Reabre();
};

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_MotivoDevolucaoDetalhe(QObject *AOwner, TF_MotivoDevolucao *lista);
    ~TF_MotivoDevolucaoDetalhe() override;

    TF_MotivoDevolucao *Lista;
    TDBEdit *DBEdit1;        // "Código"
    TDBEdit *DBEdit2;        // "Descrição"
    TDBCheckBox *chkQuebraPeso, *chkConfirmarMotivo, *chkAtivo;
    TQuery qrySetorOcorrenciaDevolucao;
    TDataSource dsSetorOcorrenciaDevolucao;
    TDBLookupComboBox *cbSetorOcorrencia;  // "Setor Ocorrência"

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
};

extern QPointer<TF_MotivoDevolucao> F_MotivoDevolucao;
