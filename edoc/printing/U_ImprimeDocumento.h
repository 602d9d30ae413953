#pragma once
// TF_ImprimeDocumento ("Impressão de Documentos"): prints a document model of the database
// (erp.modelo_documento) that the user's document groups allow. An office model is an
// OpenDocument text whose "<<COLUMN>>" marks take the values of the model's data queries: one
// document per row of each top-level data query (the model unchanged when it has none). The
// documents are filled here, written to a private temporary folder and converted to PDF by
// LibreOffice run headless with a profile of its own; the PDFs are then opened (preview) or
// printed. No macro of a model is ever run.
//
// The model's queries are the installation's own SQL: they run with the parameters bound (never
// spliced), inside a read-only transaction when the caller has none open.
#include "Forms.h"

#include <QList>
#include <QPointer>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TButton;
class TEdit;
class TLabel;
class TPrintDialog;

// A parameter handed to a headless run: name (a parameter of the model) and value; a list
// parameter takes one value per line of the text.
using TParametrosDocumento = QList<QPair<QString, QVariant>>;

class TF_ImprimeDocumento : public TForm {
    Q_OBJECT
public:
    explicit TF_ImprimeDocumento(QObject *AOwner);

    TEdit *edtDocumento;
    TLabel *lblDocumento;
    TButton *B_Visualiza, *B_Imprime, *B_Sair;
    TPrintDialog *PrintDialog1;

    // Runs model `ID` without showing the dialog; `Sender` is the button whose press is simulated.
    void VisualizaDocumentoSemTela(qint64 ID, const TParametrosDocumento &Params, QObject *Sender);
    void ImprimeDocumentoSemTela(qint64 ID, const TParametrosDocumento &Params, QObject *Sender);

    void B_VisualizaClick(TObject *Sender);

    // The PDFs of the last run, in document order.
    QStringList documentosGerados() const { return m_pdfs; }
    // The LibreOffice program; "soffice" on the path unless set (tests).
    static void DefineProgramaOffice(const QString &programa);

private:
    void executa(qint64 id, const TParametrosDocumento &params, bool imprimir);
    QStringList geraDocumentos(qint64 id, const QString &nomeArquivo, const QByteArray &modelo,
                               const TParametrosDocumento &params);
    QStringList m_pdfs;
};

extern QPointer<TF_ImprimeDocumento> F_ImprimeDocumento;
