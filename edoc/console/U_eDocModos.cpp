// The console's "Gerenciador e-Doc" group: the service settings of the issuer, the emission mode
// on screen, the service status ("Atualiza", then three minutes without it), the mode change, and
// the check made when the console shows (a service that does not answer leaves the console
// without control: nothing is sent, resolved or cancelled).
#include "U_eDoc.h"

#include "Buttons.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_CTeTransmissao.h"
#include "U_NFSe.h"
#include "U_eDocServico.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// The text from `inicio` (exclusive) up to `fim`, with "|" and ";" as blanks, trimmed.
QString trecho(const QString &texto, const QString &fim)
{
    // An empty or absent `fim` takes the whole text. For example "A;B|SCAN=x" with `fim` "SCAN="
    // is cut to "A;B|" and comes back as "A B".
    const int p = fim.isEmpty() ? -1 : texto.indexOf(fim);
    QString t = p < 0 ? texto : texto.left(p);
    t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    return t.trimmed();
}

// Everything after the first `marca` (and `pular` characters more); empty when absent.
QString depois(const QString &texto, const QString &marca, int pular = 0)
{
    // For "SCAN=123;OK", the marker "SCAN=" and 4 more characters, the result starts at index 0 +
    // 5 + 4 = 9 and is "OK". A position past the end gives an empty text, not an error.
    const int p = texto.indexOf(marca);
    return p < 0 ? QString() : texto.mid(p + marca.size() + pular);
}

// A setting that is missing or not a number converts to 0, which leaves the status queries on.
bool paisSemStatus() { return RetornaConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt() == 5860; }

}  // namespace

// Loads the parameters of the active tab's company and hands them to the service client. An error
// is shown and goes no further, so the caller carries on with whatever was configured before it.
void TF_eDoc::setarParametrosEDoc(const QVariant &cnpj)
{
    try {
        TQuery *q = queryAtual();
        if (!q || !q->Active() || q->IsEmpty())
            return;
        const qint64 empresa = q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
        // Closed first because parametrosDaEmpresa leaves an open query alone; this is where a
        // change of company takes effect.
        Q_Parametros->Close();
        Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresa);
        Q_Parametros->Open();
        const edoc::TParametrosEDoc p = edoc::LerParametrosEDoc(empresa, cnpj);
        Servico().Configura(p);
        // Read back only after Configura, since both values come from the client. validarModo cuts
        // the service's answers with this delimiter.
        ServerURL = Servico().ServerURL();
        delimitador = Servico().delimitador();
    } catch (const Exception &e) {
        MessageBox(QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r")
                       + e.Message(),
                   Caption(), MB_OK | MB_ICONERROR);
    }
}

// ---- the mode on screen ----------------------------------------------------------------------

void TF_eDoc::carregarModosNFe()
{
    // The positions are a contract: 0 Normal, 1 FS-DA, 2 SVC, 3 EPEC. validarStatus selects by
    // these indexes, and formaEmissaoNFe tests index 1, so the order of the Add calls must not
    // change.
    comboModo->Items->Clear();
    comboModo->Items->Add(QStringLiteral("Normal"));
    comboModo->Items->Add(vPermiteContigenciaFSDA ? QStringLiteral("FS-DA") : QStringLiteral("FS-DA (Desabilitado)"));
    comboModo->Items->Add(Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                              ? Q_Parametros->FieldByName(QStringLiteral("SVC"))->AsString() : QStringLiteral("SVC-RS"));
    comboModo->Items->Add(QStringLiteral("EPEC"));
    // Nothing is selected until validarStatus has read the mode from the service's answer.
    comboModo->SetItemIndex(-1);
}

// Turns the selected entry into the emission form. FS-DA is recognised by its position because its
// text may carry "(Desabilitado)"; the others are recognised by their text, since entry 2 can be
// SVC-AN (6) or SVC-RS (7). Any other case, no selection included, returns TFormaEmissao as it is
// constructed.
TFormaEmissao TF_eDoc::formaEmissaoNFe() const
{
    TFormaEmissao f;
    const int i = comboModo->ItemIndex();
    const QString texto = i >= 0 ? comboModo->Items->Strings(i) : QString();
    if (i == 1)
        f = {5, QStringLiteral("FS-DA"), {}};
    else if (texto == QLatin1String("SVC-AN"))
        f = {6, texto, {}};
    else if (texto == QLatin1String("SVC-RS"))
        f = {7, texto, {}};
    else if (texto == QLatin1String("EPEC"))
        f = {4, texto, {}};
    return f;
}

QString TF_eDoc::motivoContingenciaSelecionado() const
{
    // The selection decides, not the text: without a selected entry the reason is empty, whatever
    // the box displays.
    return ComboBoxMotivoContingencia->ItemIndex() < 0 ? QString() : ComboBoxMotivoContingencia->Text();
}

bool TF_eDoc::permiteContingenciaFSDA(qint64 empresa)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT NVL(PERMITE_CONTIGENCIA_FSDA, 1) FROM ERP_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    q.Open();
    // FS-DA is allowed unless the company's parameter says otherwise: a missing row counts as
    // permitted, and NVL turns a null into 1.
    return q.IsEmpty() || q.Fields[0]->AsInteger() == 1;
}

// ---- reachability, status --------------------------------------------------------------------

void TF_eDoc::consultarModoServico()
{
    try {
        // Only reachability is tested here. The answer's content is not looked at; any answer that
        // does not raise hides the failure panel.
        Servico().Get(QStringLiteral("/DizadazAVODoz/nfe/modo"));
        exibeFalhaComunicacao(false);
    } catch (const Exception &) {
        FSemControle = true;
        exibeFalhaComunicacao(true, QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele "
                                                   "está ativo."));
        // Without a connection the status query is skipped, as it would go to the same service.
        return;
    }
    consultarStatusServico();
}

void TF_eDoc::consultarStatusServico()
{
    if (paisSemStatus())
        return;
    // The active tab picks the document type, with the NF-e as the fallback when none of the three
    // tests applies. Errors from any of them end as a red line in the log instead of reaching the
    // caller.
    try {
        if (abaMDFeAtiva()) {
            consultarStatusServicoMDFe();
            return;
        }
        if (abaCTeAtiva()) {
            edoc::TControleCTe::De(*this).consultarStatusServicoCTe();
            return;
        }
        if (abaNFSeAtiva()) {
            edoc::TControleNFSe::De(*this).consultarStatusServicoNFSe();
            return;
        }
        consultarStatusServicoNFe();
    } catch (const Exception &e) {
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::consultarStatusServicoNFe()
{
    // The disabled button doubles as the lock: while an earlier query keeps it off, a further call
    // returns without asking the service, whether it comes from a click or from the code.
    if (paisSemStatus() || !btnAtualizaStatus->Enabled())
        return;
    // In FS-DA and EPEC no status is asked for. The index test keeps an empty selection, as at the
    // first call, from being taken for one of these modes.
    const QString modo = formaEmissaoNFe().descricao;
    if (comboModo->ItemIndex() >= 0 && (modo == QLatin1String("FS-DA") || modo == QLatin1String("EPEC")))
        return;
    btnAtualizaStatus->SetEnabled(false);
    exibirLog(QStringLiteral("Consultando Status do Serviço..."));
    const QString retorno = Servico().Get(QStringLiteral("/DizadazAVODoz/nfe/status"));
    if (!verificaCertificadoVencido(retorno)) {
        // Hiding the failure panel enables the operation buttons: "Atualiza" stays off until the
        // timer fires.
        btnAtualizaStatus->SetEnabled(false);
        // The list must be rebuilt before validarStatus, because rebuilding clears the selection
        // that validarStatus then sets from the answer.
        carregarModosNFe();
        const QString palavra = validarStatus(retorno);
        if (palavra != QLatin1String("EPEC")) {
            Servico().validaException(retorno);
            // Switching off and on again restarts the interval from zero, so the wait counts from
            // this answer and not from an earlier one.
            TimerAtualizaStatus->SetEnabled(false);
            TimerAtualizaStatus->SetEnabled(true);
        } else {
            TimerAtualizaStatus->SetEnabled(false);
        }
        limparLog();
    }
}

// Reads the answer from left to right, throwing away the text before each marker: AMBIENTE=,
// MODOATUAL=, SCAN=, NORMAL=. The steps therefore have to follow the order of the markers in the
// answer. A missing marker empties the rest, and the labels filled after it become blank.
QString TF_eDoc::validarStatus(const QString &retorno)
{
    QString t = retorno;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t = t.trimmed();
    t = depois(t, QStringLiteral("AMBIENTE="));
    lblAmbiente->SetCaption(trecho(t, QStringLiteral("MODOATUAL")));
    t = depois(t, QStringLiteral("MODOATUAL="));
    const QString palavra = trecho(t, QStringLiteral("SCAN="));
    // A word that is not listed leaves the selection as carregarModosNFe set it, at -1. Both SVC
    // words select entry 2, since the list holds a single SVC entry.
    if (palavra == QLatin1String("Normal"))
        comboModo->SetItemIndex(0);
    else if (palavra == QLatin1String("FSDA") || palavra == QLatin1String("FS"))
        comboModo->SetItemIndex(1);
    else if (palavra == QLatin1String("SVCAN") || palavra == QLatin1String("SVCRS"))
        comboModo->SetItemIndex(2);
    else if (palavra == QLatin1String("EPEC"))
        comboModo->SetItemIndex(3);
    GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() != 0);
    // Tag remembers the mode the service reported; comboModoCloseUp returns to it when the user
    // does not confirm a change.
    comboModo->Tag = comboModo->ItemIndex();
    t = depois(t, QStringLiteral("SCAN="), 4);
    lblScan->SetCaption(trecho(t, QStringLiteral("NORMAL=")));
    t = depois(t, QStringLiteral("NORMAL="), 4);
    lblSefaz->SetCaption(trecho(t, QStringLiteral("[Estatística]")));
    return palavra;
}

void TF_eDoc::btnAtualizaStatusClick(TObject *) { consultarStatusServico(); }

// Works as a one-shot: it gives the button back and stops itself until the next status query
// starts it again.
void TF_eDoc::TimerAtualizaStatusTimer(TObject *)
{
    btnAtualizaStatus->SetEnabled(true);
    TimerAtualizaStatus->SetEnabled(false);
}

// ---- changing the mode -----------------------------------------------------------------------

void TF_eDoc::comboModoCloseUp(TObject *)
{
    if (!vPermiteContigenciaFSDA && comboModo->ItemIndex() == 1) {
        comboModo->SetItemIndex(0);
        MessageDlg(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."), mtWarning, {mbOK});
        Abort();
    }
    if (MessageDlg(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
        alterarModoEmissao();
        return;
    }
    // Not changed at the service: the combo goes back to the service's mode, so that nothing is
    // stamped with a mode the service is not in.
    comboModo->SetItemIndex(comboModo->Tag);
    GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() > 0);
}

void TF_eDoc::alterarModoEmissao()
{
    // The MDF-e and CT-e branches return early, so the EPEC control is set up again only after an
    // NF-e mode change.
    if (abaMDFeAtiva()) {
        alterarModoMDFe(formaEmissaoMDFe().descricao);
        return;
    }
    if (abaCTeAtiva()) {
        edoc::TControleCTe &cte = edoc::TControleCTe::De(*this);
        cte.alterarModoCTe(cte.formaEmissaoCTe().descricao);
        return;
    }
    // alterarModoNFe handles its own exceptions, so the line after it also runs when the service
    // refused the change.
    alterarModoNFe(formaEmissaoNFe().descricao);
    HabilitarControleContingenciaEPEC(true);
}

void TF_eDoc::alterarModoNFe(const QString &modo)
{
    // The service's words have no hyphen: "SVC-AN" is sent as "SVCAN", while "Normal" and "EPEC"
    // pass unchanged. They are the same words that validarStatus recognises in the answer.
    QString palavra = modo;
    palavra.replace(QStringLiteral("FS-DA"), QStringLiteral("FSDA"))
        .replace(QStringLiteral("SVC-AN"), QStringLiteral("SVCAN"))
        .replace(QStringLiteral("SVC-RS"), QStringLiteral("SVCRS"));
    try {
        limparLog();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."));
        const QString retorno = Servico().Get(QStringLiteral("/DizadazAVODoz/nfe/modo?Modo=")
                                              + QString::fromLatin1(QUrl::toPercentEncoding(palavra)));
        exibirLog(QStringLiteral("recuperando retorno ..."));
        // Checked before Tag is updated, so a refused mode is never remembered as the service's
        // mode.
        Servico().validaException(retorno);
        validarModo(retorno);
        comboModo->Tag = comboModo->ItemIndex();
        if (modo.toUpper() != QLatin1String("NORMAL")) {
            GroupBoxMotivoContingencia->SetVisible(true);
            MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo
                           + QStringLiteral("\rInforme o Motivo da Contingência."),
                       mtInformation, {mbOK});
        } else {
            GroupBoxMotivoContingencia->SetVisible(false);
            MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo, mtInformation, {mbOK});
        }
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r")
                       + e.Message(),
                   mtError, {mbOK});
        // Enabled first, because consultarStatusServicoNFe returns at once while the button is
        // off.
        btnAtualizaStatus->SetEnabled(true);
        consultarStatusServicoNFe();
    }
}

void TF_eDoc::validarModo(const QString &retorno)
{
    // Logs what follows the first delimiter, or the whole answer when there is no delimiter. With
    // "|" the answer "1|Modo" is logged as "Modo".
    const int p = delimitador.isEmpty() ? -1 : retorno.indexOf(delimitador);
    exibirLog((p < 0 ? retorno : retorno.mid(p + delimitador.size())).trimmed());
}

// Asks the service for its configuration and returns the value of NumeroAutomatico, or an empty
// text when the type is not listed or the entry is absent. enviarLote refuses to send when the
// value is "1".
QString TF_eDoc::consultarNumeroAutomatico(const QString &tipo)
{
    static const QStringList kTipos = {QStringLiteral("NFCE"), QStringLiteral("NFE"), QStringLiteral("MDFE"),
                                       QStringLiteral("CTE")};
    if (!kTipos.contains(tipo))
        return {};
    const QString retorno =
        Servico().Get(QStringLiteral("/DizadazAVODoz/") + tipo.toLower() + QStringLiteral("/modo?GetConfig=1"));
    for (const QString &linha : retorno.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        const int igual = linha.indexOf(QLatin1Char('='));
        // The name must match exactly once trimmed, so " NumeroAutomatico = 1" gives "1". A line
        // without "=", or starting with it, is skipped.
        if (igual > 0 && linha.left(igual).trimmed() == QLatin1String("NumeroAutomatico"))
            return linha.mid(igual + 1).trimmed();
    }
    return {};
}

// Needs both the word and the status code, because three digits alone may also occur inside a key
// or a protocol number. SEFAZ uses 108 for a short stop and 109 for one with no forecast.
bool TF_eDoc::verificarServicoParalisado(const QString &retorno)
{
    const bool paralisado = retorno.toUpper().contains(QStringLiteral("PARALISADO"));
    if (paralisado && retorno.contains(QStringLiteral("108"))) {
        exibirLog(QStringLiteral("SEFAZ: Serviço paralizado Momentaneamente"), clRed);
        return true;
    }
    if (paralisado && retorno.contains(QStringLiteral("109"))) {
        exibirLog(QStringLiteral("SEFAZ: Serviço paralizado sem Previsão"), clRed);
        return true;
    }
    return false;
}
