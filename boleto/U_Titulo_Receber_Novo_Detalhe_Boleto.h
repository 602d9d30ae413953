#pragma once
// "Impressão Boleto": the dialog through which a user generates, views, prints or e-mails the
// boleto of one receivable title. The user chooses the value (original, open or updated), a base
// date and a justification. Opened by the title editor's boleto actions and by the title list's
// batch boleto print (batch mode: shown once, the opener repeats the choices for the next titles).
#include "C_Print_Form5.h"

class TDateEdit;
class TMemo;
class TRadioGroup;
class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5 {
    Q_OBJECT
public:
    // `editor`: the title editor (its list receives the user's choices and the inconsistencies).
    TF_Titulo_Receber_Novo_Detalhe_Boleto(QObject *AOwner, TF_Titulo_Receber_Novo_Detalhe *editor);

    TDateEdit *edtDataBase;           // "Data Base"
    TMemo *mmJustificativa;           // "Justificativa"
    TRadioGroup *rdgValorDocumento;   // "Valor Documento"

    bool NovoBoletoGerado = false;
    double SequencialTitulo = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool VDivergenciaHomologacao = false;  // the last generation stopped at the homologation check

    // Stores the title and makes it the only key of list 10 (the single-title boleto list).
    void setSequencialTitulo(double vSequencialTitulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    // True: original value only (date cleared and locked, value option locked on item 0).
    void habilitaOpcaoValorDocumento(bool habilitar);
    // False: view-only (date, value option and justification locked).
    void HabilitaDesabilitaComponentes(bool habilitar);

    void FormShow(TObject *Sender) override;
    void B_VisualizaClick(TObject *Sender) override;
    void B_ImprimeClick(TObject *Sender) override;
    void B_EnviaClick(TObject *Sender);
    void rdgValorDocumentoClick(TObject *Sender);

private:
    void VisualizaImprime(bool visualizar);
    // TIPO_REMESSA of the title's account ("" without one).
    QString TipoRemessaTitulo() const;
    // Generates the title's boleto (Origem "M"); true when one was stored.
    bool GeraBoleto();
    void FechaLote();
    TF_Titulo_Receber_Novo_Detalhe *m_editor;
};
