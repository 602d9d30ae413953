#pragma once
// The freight-bill list "Conhecimento de Transportes Rodoviário de Cargas" (TF_Fretes_CTRC): the
// bills of one company and issue period, filtered by state. From it the user creates, edits and
// deletes bills (TF_Fretes_CTRC_Detalhe), returns them to pending, cancels them, releases them
// for CT-e issue or back to alteration, prints or previews them, starts a cargo manifest and
// prints the bill's manifests. Printing and release generate the freight's documents and titles
// through erp_pec.pkg_frete_ctrc, after the title dialog (TF_Fretes_CTRC_Titulo) gathered the
// data each bill needs.
//
// Selection: a plain click on a row selects it alone, a click with Ctrl adds it to the selection
// or takes it out (Selecionados, bill keys in the order they were selected); the focused bill is
// the current row of Q_Fretes.
#include "C_EntryGrid2.h"
#include "Frete.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "TUpdateSQL.h"

#include <QList>
#include <QPointer>
#include <functional>

class TCheckBox;
class TDateEdit;
class TDBGrid;
class TDBLookupComboBox;
class TF_Fretes_CTRC_Detalhe;
class TF_Fretes_CTRC_Titulo;

class TF_Fretes_CTRC : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC(QObject *AOwner);
    ~TF_Fretes_CTRC() override;

    // --- queries ---
    TQuery Q_Fretes;  // the list (cached updates through upd_Fretes)
    TUpdateSQL upd_Fretes;
    TDataSource DS_Fretes;
    TQuery Q_Empresa;  // companies the user may act for
    TDataSource DS_Empresa;
    TQuery Q_Parametros;  // freight parameters of the chosen company (no row without a freight supplier)
    TQuery Q_PropriedadeRural;  // one rural property (parameter Propriedade)
    TQuery Q_Relatorio;  // the invoices of the bill's cargo manifests (parameter ID_FRETE_CTRC)

    // --- printers ---
    TRDprint RDprint1;  // the freight bill
    TRDprint RDprint;   // the cargo manifest

    // --- controls ---
    TDBLookupComboBox *DBLookupComboBox1;  // company
    TDateEdit *AdrockDateTimeEdit1, *AdrockDateTimeEdit2;  // issue period
    TCheckBox *cbPendentes, *cbImpressos, *cbCancelados;
    TDBGrid *DBGrid1;
    TSpeedButton *B_Visualiza;        // "&Visualiza"
    TSpeedButton *B_Cancela;          // "&Cancelar"
    TSpeedButton *B_Libera;           // "&Liberar" (back to pending)
    TSpeedButton *SpeedButton1;       // "&Manifesto"
    TSpeedButton *SpeedButton2;       // "&Imprime Manifesto"
    TSpeedButton *b_liberar_emissao;  // "Libera&r p/ Emissão" / "Libera&r p/ Alteração"

    // --- public fields ---
    bool editar_frete = false;  // the opener preset company, period and states
    bool Imprimir = false;      // printing (true) or previewing
    // Title data of the freight, written by the title dialog.
    QString objeto_custo, observacao, empenho_pagar;
    TDateTime vencimento_pagar = 0;
    QString objeto_custo_receber, especie_cobranca_receber, observacao_receber, empenho_receber;
    TDateTime vencimento_receber = 0;
    QList<qint64> Selecionados;  // ID_FRETE_CTRC of the selected bills

    QPointer<TF_Fretes_CTRC_Detalhe> F_Fretes_CTRC_Detalhe;

    // --- handlers ---
    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void B_NovoClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender) override;
    void B_ExcluiClick(TObject *Sender) override;
    void B_PrintClick(TObject *Sender) override;  // print (B_Print) and preview (B_Visualiza)
    void B_CancelaClick(TObject *Sender);
    void B_LiberaClick(TObject *Sender);
    void b_liberar_emissaoClick(TObject *Sender);
    void SpeedButton1Click(TObject *Sender);  // new cargo manifest of the focused bill
    void SpeedButton2Click(TObject *Sender);  // print the focused bill's manifests
    void Q_FretesAfterInsert(TDataSet *DataSet);
    void Q_FretesBeforePost(TDataSet *DataSet);
    void Q_FretesAfterScroll(TDataSet *DataSet);

    // --- methods ---
    // Reopens the list with the chosen company, period and states.
    void FiltrarTipo();
    // Reopens the company's parameters; shows the CT-e release button when the company uses CT-e.
    void AbreParametros();
    void ExcluirFretes();
    // Asks for the title data the bill needs (the dialog, when it needs any) and checks what came
    // back; a refusal or cancel ends the action silently. Returns the bill's rule and data.
    struct Titulo {
        frete::RegraTitulo regra;
        frete::DadosTitulo dados;
    };
    Titulo PassoTitulo(qint64 idFreteCtrc);
    // The selected bills in selection order; empty when none.
    QList<qint64> FretesSelecionados() const;
    bool Selecionado(qint64 id) const { return Selecionados.contains(id); }
    // Moves the list to the bill; false when it is not listed.
    bool VaiPara(qint64 id);
    int EmpresaEscolhida() const;
    int Parametro(const char *coluna) const;  // 0 without a parameter row

    // Printing (U_Fretes_CTRC_Impressao.cpp).
    void ImprimeFrete();  // the current bill on RDprint1
    void ImprimeManifesto();

    // Opens the cargo-manifest editor for a new manifest of the focused bill (set by the
    // manifest unit; the button reports when it is missing).
    std::function<void(TF_Fretes_CTRC *)> NovoManifesto;

private:
    void AtualizaBotoes();
    QString MensagemSemSelecao() const;
};

extern QPointer<TF_Fretes_CTRC> F_Fretes_CTRC;

namespace frete {
// The list opened on its own (current company and server date), shown modally and released.
void AbreFretes(QObject *owner);
// The list opened for the bills of one load list (the billing desk's "Editar CTRC"): the company
// and issue date of the load list's first bill to the server date, all three states. Nothing is
// shown when the load list has no bill.
void AbreFretesRomaneio(QObject *owner, qint64 sequencialRomaneio);
}  // namespace frete
