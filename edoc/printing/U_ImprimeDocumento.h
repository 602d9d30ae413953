#pragma once
// TF_ImprimeDocumento ("Impressão de Documentos"): prints a document model of the database
// (erp.modelo_documento) that the user's document groups allow. An office model is an
// OpenDocument text whose "<<COLUMN>>" marks take the values of the model's data queries: one
// document per row of each top-level data query (the model unchanged when it has none). The
// documents are filled here, written to a private temporary folder and converted to PDF by
// LibreOffice run headless with a profile of its own; the PDFs are then opened (preview) or
// printed. No macro of a model is ever run.
//
// A report model ("R") is a report template of the program's own template text (U_RelatorioModelo):
// its data queries become the pipelines the template names by the queries' names; it is shown in
// the preview window or printed through the print dialog.
//
// The model's queries are the installation's own SQL: they run with the parameters bound (never
// spliced), inside a read-only transaction when the caller has none open. The parameters come from
// fields built for the model when its number is entered (`criaParametros`), one per visible
// parameter in its order: an edit for "Caracter" and "Numérico", a date field for "Data", a
// multi-line box for "Lista de Valores" (its lines go to the key list of the parameter's order).
#include "Forms.h"

#include <QList>
#include <QPointer>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TButton;
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TPrintDialog;
namespace edoc::modelo {
struct TPipeline;
}

// A parameter handed to a headless run: name (a parameter of the model) and value; a list
// parameter takes one value per line of the text.
using TParametrosDocumento = QList<QPair<QString, QVariant>>;

class TF_ImprimeDocumento : public TForm {
    Q_OBJECT
public:
    explicit TF_ImprimeDocumento(QObject *AOwner);

    TEdit *edtDocumento;
    TLabel *lblDocumento;
    TGroupBox *gbParametros;  // "Parâmetros": the fields of the model's parameters
    QString NovoDocumento, AntigoDocumento;
    TButton *B_Visualiza, *B_Imprime, *B_Sair;
    TPrintDialog *PrintDialog1;

    // Runs model `ID` without showing the dialog; `Sender` is the button whose press is simulated.
    void VisualizaDocumentoSemTela(qint64 ID, const TParametrosDocumento &Params, QObject *Sender);
    void ImprimeDocumentoSemTela(qint64 ID, const TParametrosDocumento &Params, QObject *Sender);

    void B_VisualizaClick(TObject *Sender);
    // Takes the typed model number: a new one removes the fields of the previous model; a model
    // the user may use gets its description and parameter fields, any other number the warning
    // "Atenção! Documento não localizado. ..." (and a silent stop).
    void edtDocumentoExit(TObject *Sender);
    // The parameter field named `nome` (an edit, a date field or a list box), or nullptr.
    QWidget *campoParametro(const QString &nome) const;
    // Searches of a parameter with a search button ("psq" + name, F3 in the field): on the
    // parameter's lookup query, whose placeholders take the fields' values, bound. An edit takes
    // the chosen code and shows its description ("lblPsq" + name); a list gets it as a new line.
    void btnPesquisaParametroClick(TEdit *edit);
    void btnPesquisaListaClick(TMemo *lista);
    void edtParametroExit(TEdit *edit);

    // Runs model `id` for another dialog that prints documents of its own (the CT-e documents):
    // no parameters, printed once on the current printer without the print dialog, no closing
    // message.
    void ExecutaModeloSemDialogos(qint64 id, bool imprimir);

    // The PDFs of the last run, in document order.
    QStringList documentosGerados() const { return m_pdfs; }
    // The LibreOffice program; "soffice" on the path unless set (tests).
    static void DefineProgramaOffice(const QString &programa);

private:
    void executa(qint64 id, const TParametrosDocumento &params, bool imprimir);
    QStringList geraDocumentos(qint64 id, const QString &nomeArquivo, const QByteArray &modelo,
                               const TParametrosDocumento &params);
    // Rows of the model's data queries (top-level ones only, or all of them for a report).
    QList<edoc::modelo::TPipeline> leConsultas(qint64 id, const TParametrosDocumento &params, bool apenasPrincipais);
    void relatorio(qint64 id, const QString &descricao, const QByteArray &modelo, const TParametrosDocumento &params,
                   bool imprimir);
    void criaParametros(qint64 id);
    void removeParametros();
    void preencheCampos(const TParametrosDocumento &params);
    TParametrosDocumento valoresCampos() const;
    void semTela(qint64 ID, const TParametrosDocumento &Params, bool imprimir);
    QString retornaSQLParametro(const QString &nome) const;
    QList<QPair<QString, QVariant>> valoresPesquisa(const QString &sql) const;
    QStringList m_pdfs;
    QList<QWidget *> m_campos;
    bool m_semDialogos = false;
};

extern QPointer<TF_ImprimeDocumento> F_ImprimeDocumento;
