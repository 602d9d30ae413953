#pragma once
// The conference in the incoming-invoice editor: the tab "Conferência" with the purchase orders
// the invoice delivers (added by document number, removed), the invoice's findings
// against its purchase orders ("Divergências Nota"; divergences in red) and "&Baixar Divergências",
// which settles the warnings of an invoice with a justification and closes it; the dialog
// "Detalhes Divergências" shown when closing finds open findings; the justification dialog.
#include "C_Filter.h"
#include "DBGrids.h"
#include "C_Single_Form.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <QObject>
#include <QPointer>

class TDBGrid;
class TLabel;
class TMemo;
class TSpeedButton;
class TTabSheet;
class TF_Nota_Entrada_Detalhe_Novo;

// "Detalhes Divergências": the invoice's open findings not sent to purchasing.
class TF_Consulta_Divergencia_Detalhe_Novo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consulta_Divergencia_Detalhe_Novo(QObject *AOwner);
    ~TF_Consulta_Divergencia_Detalhe_Novo() override;
    TQuery Q_Compra;
    TDataSource DS_Compra;
    TDBGrid *DBGrid1;
    void Abre(qint64 nota);
    void FormShow(TObject *Sender) override;
};

// "Informe uma Justificativa...": OK needs a text.
class TF_Consulta_Divergencia_Baixar : public TFilter {
    Q_OBJECT
public:
    explicit TF_Consulta_Divergencia_Baixar(QObject *AOwner);
    TMemo *Memo1;
    void B_OKClick(TObject *Sender) override;
    void B_CancelaClick(TObject *Sender) override;
};

class TConferenciaNotaEditor : public QObject {
    Q_OBJECT
public:
    explicit TConferenciaNotaEditor(TF_Nota_Entrada_Detalhe_Novo *editor);
    ~TConferenciaNotaEditor() override;

    TTabSheet *TabSheetConferencia;
    TQuery Q_Compra;
    TDataSource DS_Compra;
    TDBGrid *view_Compra;
    // "Divergências Nota", and through the purchasing console (utiliza_console_divergencia 1) the
    // divergences sent and not resolved ("Divergências Compra") and the resolved ones.
    class TPageControl *pgcConferencia;
    TTabSheet *tbsDivergenciaNota, *tbsDivergenciaCompra, *tbsDivergenciaResolvida;
    TQuery Q_DivergenciaCompra, Q_ItensOcorencias;
    TDataSource DS_DivergenciaCompra, DS_ItensOcorencias;
    TDBGrid *view_DivergenciaCompra, *view_ItensOcorencias;
    int UtilizaConsoleDivergencia() const;
    void TabSheetConferenciaShow();
    void pgcConferenciaChange();
    class TRecepcaoFisicaEditor *Recepcao;  // "Detalhes da Recepção Física"
    TSpeedButton *b_baixar;  // "&Baixar Divergências"
    TSpeedButton *b_reabrir;        // "Rea&brir Divergências" (workflow)
    TSpeedButton *b_EnviarAnalise;  // "Enviar para Análise" / "Desfazer Envio"
    TLabel *lbWorkflow;             // the approval request's state, with the workflow
    QWidget *Panel36;               // "Data da Baixa", "Usuário", "Justificativa" of a direct settlement
    // The invoice's newest approval request: "Data", "Usuário", "Situação", "Justificativa" (shown
    // with the workflow).
    QWidget *pnlWorkflow;
    TLabel *lblWorkflowData, *lblWorkflowUsuario, *lblWorkflowSituacao, *lblWorkflowJustificativa;
    // The workflow's state: a pending or endorsed request locks the invoice.
    void verificaWorkflow();
    void b_EnviarAnaliseClick();
    void b_reabrirClick();
    // The group "Ordem Compra": the purchase orders the invoice delivers.
    TQuery Q_Ordem_Compra_Entregue;
    TDataSource DS_Ordem_Compra_Entregue;
    TDBGrid *view_Ordem_Compra;
    TSpeedButton *b_add_ordem, *b_exclui_ordem;
    void AbreOrdensCompra();
    void b_add_ordemClick();
    void b_exclui_ordemClick();

    // Reopens the findings of the current invoice and enables the settle button.
    void AbreDivergencias();
    // Runs the conference before closing: true when the invoice may be closed; otherwise the
    // situation is recorded, the findings shown and the tab refreshed.
    bool VerificaDivergencia();
    // The last VerificaDivergencia ran the conference (false: the tax authority's situation of
    // the key refused the closing before it).
    bool Conferida = false;
    // Settles the warnings with a justification and closes the invoice.
    void b_baixarClick();

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    QPointer<TDBGrid> m_grade, m_gradeOrdens, m_gradeCompra, m_gradeResolvidas;
};
