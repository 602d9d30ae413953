#pragma once
// TF_Nota_Entrada_ExportarXml ("Exportar XML"): the incoming invoices of a company and entry
// period whose XML is stored, and "&Exportar", which writes the selected ones into the company's
// base folder (one folder per month of entry, one file per access key).
#include "C_Single_Form.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <QSet>

class TComboBox;
class TDBGrid;
class TDateEdit;
class TLabel;
class TSpeedButton;

class TF_Nota_Entrada_ExportarXml : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_ExportarXml(QObject *AOwner);
    ~TF_Nota_Entrada_ExportarXml() override;

    TComboBox *Combo_Empresa;
    TLabel *lbCaminho;
    TDateEdit *DataInicialEd, *DataFinalEd;
    TQuery Q_Nota_Entrada;
    TDataSource DS_Nota_Entrada;
    TDBGrid *view_NotasEntrada;
    TSpeedButton *B_Grava, *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;

    qint64 EmpresaInicial = 0;
    // The invoices marked for export (a double click or the space bar marks or unmarks the
    // current one; the three buttons all, none, or the inverse); marked rows show in blue.
    QSet<qint64> Marcadas;
    void MarcaAtual();
    // Reloads the companies (back to EmpresaInicial) and the invoices of the period.
    void AtualizaDados();
    void AbreNotas();
    qint64 Empresa() const;
    void B_GravaClick(TObject *Sender);
};

// "Exportar XML em pasta local" of the incoming-invoice list: the screen on the list's company,
// both dates on the server's day, shown modally.
void AbreExportacaoXmlNotas(QObject *owner, qint64 empresa);
