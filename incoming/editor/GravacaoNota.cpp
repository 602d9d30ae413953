// The incoming-invoice editor's "Grava" and "Novo", which close an invoice not yet closed through
// "Fechar Nota" first; the placeholders of the party fields; and what opening the editor and
// activating a tab do for the tabs of the other units (purchase orders, conference, attachments,
// asset history, access key, workflow, analysis lock).
#include "AnexosNotaEditor.h"
#include "Buttons.h"
#include "ChaveEditor.h"
#include "ComCtrls.h"
#include "Menus.h"
#include "ConferenciaEditor.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "HistoricoBemEditor.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

namespace {

bool Trava(const QString &situacao)
{
    return situacao == QLatin1String("F") || situacao == QLatin1String("C") || situacao == QLatin1String("R");
}

}  // namespace

bool TF_Nota_Entrada_Detalhe_Novo::FechaAoGravar() const
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (!h.Active() || h.IsEmpty())
        return false;
    return !Trava(h.FieldByName(QStringLiteral("SITUACAO"))->AsString()) &&
           h.FieldByName(QStringLiteral("DATA_BAIXA_DIVERGENCIA"))->IsNull() && b_conferir_nota->Enabled() &&
           b_conferir_nota->Caption() == QLatin1String("&Fechar Nota");
}

void TF_Nota_Entrada_Detalhe_Novo::ReabreNotaMantendoPosicao(qint64 nota)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    h.Refresh();
    if (!h.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota))
        Lista->AbreNota(nota);
}

void TF_Nota_Entrada_Detalhe_Novo::B_GravaClick(TObject *Sender)
{
    bool fechou = false;
    if (!Trava(H("SITUACAO")->AsString())) {
        // The party field's pending exit runs before the invoice is closed.
        ExecutaOnExit();
        if (isVisible() && DBEdit_Codigo->isEnabled() && DBEdit_Codigo->isVisible())
            DBEdit_Codigo->SetFocus();
        if (FechaAoGravar()) {
            if (!b_conferir_notaClick(b_conferir_nota))
                Abort();
            fechou = H("SITUACAO")->AsString() == QLatin1String("F");
        }
    }
    TF_DetailGrid2::B_GravaClick(Sender);
    // The save closed the invoice and booked its payables: the clerk is told, as "Fechar Nota" tells.
    if (fechou)
        MessageDlg(QStringLiteral("Nota fechada com sucesso."), mtInformation, {mbOK});
}

void TF_Nota_Entrada_Detalhe_Novo::B_NovoClick(TObject *Sender)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (!Trava(h.FieldByName(QStringLiteral("SITUACAO"))->AsString())) {
        ExecutaOnExit();
        DBEdit_Codigo->setEnabled(true);
        DBEdit_CNPJ->setEnabled(true);
        if (isVisible() && DBEdit_CNPJ->isVisible())
            DBEdit_CNPJ->SetFocus();
        Edit1->SetText(QString());
        if (FechaAoGravar()) {
            if (!b_conferir_notaClick(b_conferir_nota))
                Abort();
            // An invoice left with divergences stays on the screen to be put right.
            if (h.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("D")) {
                EditaCabecalho();
                return;
            }
            if (h.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("F"))
                MessageDlg(QStringLiteral("Nota fechada com sucesso."), mtInformation, {mbOK});
        }
    }
    ativaDesativaTela(true);
    PreparaNovo();
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Nota_Entrada_Detalhe_Novo::AlternaCamposTransparentes(bool propriedade)
{
    // The hint sits in the fields themselves: it shows exactly while they are both empty and
    // neither has the focus, as the placeholder boxes in front of them would.
    const bool vazios = DBEdit_Codigo->Text().trimmed().isEmpty() && DBEdit_CNPJ->Text().trimmed().isEmpty();
    const bool foco = DBEdit_Codigo->hasFocus() || DBEdit_CNPJ->hasFocus();
    const bool mostra = vazios && !foco;
    DBEdit_Codigo->setPlaceholderText(mostra ? QStringLiteral("Código") : QString());
    DBEdit_CNPJ->setPlaceholderText(mostra ? QStringLiteral("CNPJ") : QString());
    if (propriedade)
        VerificaPropriedadeRural();
}

void TF_Nota_Entrada_Detalhe_Novo::AbreAbasComplementares()
{
    const QString situacao = H("SITUACAO")->AsString();
    // The purchase orders the invoice delivers and its attachments.
    Conferencia->AbreOrdensCompra();
    Anexos->AbreAnexos();
    // Conference buttons: settling only for warnings; reopening divergences belongs to the workflow.
    Conferencia->b_baixar->SetEnabled(situacao == QLatin1String("V"));
    Conferencia->b_reabrir->SetEnabled(false);
    if (TSpeedButton *protocolo = findChild<TSpeedButton *>(QStringLiteral("btnProtocolo")))
        protocolo->SetEnabled(situacao == QLatin1String("F"));
    FecharNota1->SetEnabled(situacao != QLatin1String("C") && situacao != QLatin1String("R"));
    BaixarDivergncias1->SetEnabled(situacao == QLatin1String("V"));
    ReabrirDivergncias1->SetEnabled(false);
    Protocolo1->SetEnabled(situacao == QLatin1String("F"));
    AlternaCamposTransparentes();
    Conferencia->verificaWorkflow();
    // The access key is checked again for this opening: no verdict, no key asked, no marks.
    ErroChaveAcessoSefaz = QStringLiteral("N");
    ConsultaChave->v_ChaveAcessoNfe.clear();
    ConsultaChave->SBResultadoSefazOk->setVisible(false);
    ConsultaChave->SBResultadoSefazErro->setVisible(false);
    ConsultaChave->SBSinconizaSEFAZ->SetEnabled(false);
    ConsultaChave->SBConsultaSEFAZ->SetEnabled(false);
    ConsultaChave->ExibeConsultaChaveAcesso();
    // (The purchase-order history button comes with the order history window.)
    // An invoice whose divergences are under analysis: only the conference stays usable.
    if (situacao == QLatin1String("O")) {
        B_Grava->SetEnabled(false);
        b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
        b_conferir_nota->SetEnabled(false);
        if (TSpeedButton *protocolo = findChild<TSpeedButton *>(QStringLiteral("btnProtocolo")))
            protocolo->SetEnabled(false);
        Protocolo1->SetEnabled(false);
        Conferencia->b_EnviarAnalise->SetEnabled(true);
    } else {
        B_Grava->SetEnabled(true);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::AtivaAbasComplementares()
{
    QWidget *ativa = PageControl1->ActivePage();
    const QString situacao = H("SITUACAO")->AsString();
    if (ativa == Conferencia->TabSheetConferencia) {
        Conferencia->TabSheetConferenciaShow();
        Conferencia->AbreDivergencias();
    }
    if (ativa == HistoricoBem->TabSheetEquipamento)
        HistoricoBem->AbreHistorico();
    // Attachments: only the user's own (kind "N") are changed or deleted, on an invoice still open.
    if (ativa == Anexos->TabSheetAnexos) {
        Anexos->AbreAnexos();
        if (situacao == QLatin1String("O")) {
            Anexos->B_ModificaAnexos->SetEnabled(false);
            Anexos->B_ExcluiAnexos->SetEnabled(false);
        }
    }
    // (The cost distribution, the related documents and the freight letter refresh here once
    // their tabs exist.)
    Conferencia->verificaWorkflow();
}
