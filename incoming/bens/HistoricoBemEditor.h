#pragma once
// The tab "Histórico do Bem" of the incoming-invoice editor: a free-text note per fixed asset the
// invoice's goods or services went to, for the assets its items' cost distribution names; rows
// edited in "Detalhes Histórico do Equipamento".
#include "C_DetailGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QObject>
#include <QPointer>

class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBText;
class TSpeedButton;
class TTabSheet;
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(QObject *AOwner, TDataSource *ds);
    TDBEdit *DBEdit_Bem;
    TSpeedButton *b_bem;  // the lookup of the invoice's assets (F3 in the asset field)
    TDBText *DBText_Descricao;
    TDBMemo *DBMemo_Observacoes;
    qint64 SequencialNotaEntrada = 0;
    // Leaving the asset field: the asset must be named by the invoice's item cost distribution.
    bool DBEdit_BemExit();
    void b_bemClick();
};

class THistoricoBemEditor : public QObject {
    Q_OBJECT
public:
    explicit THistoricoBemEditor(TF_Nota_Entrada_Detalhe_Novo *editor);
    ~THistoricoBemEditor() override;

    TTabSheet *TabSheetEquipamento;
    TQuery Q_HistoricoEquip;
    TUpdateSQL Upd_HistoricoEquip;
    TDataSource DS_HistoricoEquip;
    TDBGrid *view_HistoricoEquip;
    TSpeedButton *b_AdicionaHistorico, *b_ModificaHist, *b_ExcluiHistorico;
    QPointer<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo> F_Historico;

    void AbreHistorico();
    void b_AdicionaHistoricoClick();
    void b_ModificaHistClick();
    void b_ExcluiHistoricoClick();

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    QPointer<TDBGrid> m_grade;
};
