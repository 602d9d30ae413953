#pragma once
// Cargo manifests: the invoices carried under one freight bill, with their own number, issue
// date, observation and state ("G" generated, "I" printed, "C" cancelled). The freight-bill list's
// "&Manifesto" creates the manifest list (TF_ManifestoCarga, not shown) on the focused bill and
// opens the editor (TF_ManifestoCargaDetalhe) on a new manifest; the editor adds the invoices the
// bill lists in NOTAS_MANIFESTO.
#include "C_DetailGrid2.h"
#include "C_EntryGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

class TDBEdit;
class TDBGrid;
class TDBMemo;
class TF_Fretes_CTRC;
class TF_ManifestoCargaDetalhe;

class TF_ManifestoCarga : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_ManifestoCarga(QObject *AOwner);

    TQuery Q_ManifestoCarga;
    TUpdateSQL UpdateSQL1;
    TDataSource DS_ManifestoCarga;
    bool frete = false;          // opened from the freight-bill list
    int CodigoEmpresa = 0;       // the freight-bill list's company
    QVariant NumeroCtrcFrete;    // the focused bill's number
    QPointer<TF_ManifestoCargaDetalhe> F_ManifestoCargaDetalhe;

    void B_NovoClick(TObject *Sender);
    void Q_ManifestoCargaAfterInsert(TDataSet *DataSet);
    void Q_ManifestoCargaBeforePost(TDataSet *DataSet);
    // Opens the list empty: it only serves to insert the new manifest.
    void AbreVazio();
};

class TF_ManifestoCargaDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_ManifestoCargaDetalhe(QObject *AOwner, TF_ManifestoCarga *lista);

    TF_ManifestoCarga *Lista;
    QString notas;  // NOTAS_MANIFESTO of the bill last read
    TDBEdit *DBEdit1;                 // "Número Manifesto"
    TDBEdit *AdrockDBDateTimeEdit1;   // "Data Emissão"
    TDBMemo *DBMemo1;                 // "Observação"
    TDBEdit *DBNumEdit2;              // "Frete CTRC"
    TSpeedButton *SpeedButton1;       // lookup of the freight bills (F3 in "Frete CTRC")
    TSpeedButton *SpeedButton2;       // add the bill's invoices (F8)
    TSpeedButton *b_Exclui;
    TDBGrid *DBGrid1;
    TQuery Q_ManifestoCargaItem;
    TUpdateSQL UpdateItem;
    TDataSource DS_ManifestoCargaItem;

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    // Reads NOTAS_MANIFESTO and the key of the bill typed in "Frete CTRC".
    void DBNumEdit2Exit();
    // Every freight bill, word search; the chosen one's number goes into "Frete CTRC".
    void SpeedButton1Click(TObject *Sender);
    // Saves the manifest and adds the bill's invoices not yet in it (while it is "G").
    void SpeedButton2Click(TObject *Sender);
    void b_ExcluiClick(TObject *Sender);
    void ReabreItens();
    // The outgoing invoices whose numbers the text lists (comma separated; parts that are not
    // whole numbers are left out): SEQUENCIAL_NOTA_SAIDA and VALOR_TOTAL.
    QList<QPair<qint64, double>> NotasDoFrete() const;
};

namespace frete {
// "&Manifesto" of the freight-bill list: a new manifest of the focused bill.
void NovoManifestoFrete(TF_Fretes_CTRC *lista);
}  // namespace frete
