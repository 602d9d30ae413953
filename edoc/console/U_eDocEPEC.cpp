// The EPEC contingency control: while the console works in normal mode, an alert bar counts the
// company's NF-e issued in EPEC (emission form 4) that are still in processing, recounted on a
// timer whose interval (minutes) is an NF-e parameter. The count only informs: the invoices are
// transmitted again by the user.
#include "U_eDoc.h"
#include "U_eDocContingenciaEPEC.h"

#include "Buttons.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"

#include <QHBoxLayout>

namespace {

// Q_Parametros opened for the company of the active tab when it is not open.
void parametrosDaEmpresa(TF_eDoc *f)
{
    // An open query is kept as it is, so a timer tick costs no extra read. setarParametrosEDoc is
    // the method that closes it and opens it again for a company.
    if (f->Q_Parametros->Active())
        return;
    TQuery *q = f->queryAtual();
    // With no row in the active tab there is no company to ask for. The query then stays closed
    // and parametro() answers 0, which both callers read as "control off".
    if (!q || !q->Active() || q->IsEmpty())
        return;
    f->Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsLargeInt(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    f->Q_Parametros->Open();
}

// Returns 0 for a closed query, an empty one and a column that does not exist alike, so callers
// can test the value without checking the query first.
int parametro(TQuery *p, const char *nome)
{
    if (!p->Active() || p->IsEmpty())
        return 0;
    TField *f = p->FindField(QString::fromLatin1(nome));
    return f ? f->AsInteger() : 0;
}

}  // namespace

void TF_eDoc::HabilitarControleContingenciaEPEC(bool Habilitar)
{
    parametrosDaEmpresa(this);
    if (parametro(Q_Parametros, "ATIVA_CONTROLE_EPEC") != 1) {
        TimerStandBy->SetEnabled(false);
        return;
    }
    const int intervalo = parametro(Q_Parametros, "CONTROLE_EPEC_INTERVALO");
    if (intervalo == 0) {
        // The timer is stopped before the dialog, because a modal dialog keeps handling events and
        // a tick could still arrive behind it.
        TimerStandBy->SetEnabled(false);
        MessageDlg(QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
                                  "Por favor Verique!"),
                   mtWarning, {mbOK});
        Abort();
    }
    // Minutes to milliseconds: a parameter of 5 gives 300000.
    TimerStandBy->SetInterval(intervalo * 60000);
    TimerStandBy->SetEnabled(Habilitar);
}

void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao &Forma_Emissao)
{
    parametrosDaEmpresa(this);
    if (Forma_Emissao.codigo != 1 || parametro(Q_Parametros, "ATIVA_CONTROLE_EPEC") != 1)
        return;
    // The label and button are built on the first tick that needs them and reused afterwards. A
    // widget takes only one layout, so this block must not run twice for the same panel.
    if (!lblTextoDocumentosPendentes) {
        auto *l = new QHBoxLayout(pnlAlerta);
        l->setContentsMargins(4, 2, 4, 2);
        lblTextoDocumentosPendentes = new TLabel(pnlAlerta, QStringLiteral("lblTextoDocumentosPendentes"));
        lblTextoDocumentosPendentes->SetFontColor(clRed);
        btnContingencia = new TSpeedButton(pnlAlerta, QStringLiteral("btnContingencia"), QStringLiteral("Transmitir"));
        btnContingencia->SetHint(QStringLiteral("Visualizar e Transmitir Documentos EPEC não Autorizados"));
        btnContingencia->OnClick = Handler(this, &TF_eDoc::btnContingenciaClick);
        l->addWidget(lblTextoDocumentosPendentes, 1);
        l->addWidget(btnContingencia);
    }
    TQuery q;
    // Characters 21 and 22 of the access key hold the document model, and 55 is the NF-e. SUBSTR
    // counts from 1.
    q.SQL.SetText(QStringLiteral(
        "SELECT COUNT(*) FROM ERP_NFE.NOTA_FISCAL\n"
        " WHERE CODIGO_EMPRESA = :EMPRESA AND SUBSTR(CHAVE_ACESSO, 21, 2) = '55' AND CHAVE_ACESSO IS NOT NULL\n"
        "   AND SITUACAO = 'P' AND FORMA_EMISSAO = 4"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(parametro(Q_Parametros, "CODIGO_EMPRESA"));
    q.Open();
    // COUNT returns one row even when nothing matches, so the field can be read without an IsEmpty
    // test.
    const int quantidade = q.Fields[0]->AsInteger();
    lblTextoDocumentosPendentes->SetCaption(
        QStringLiteral("Documentos em Contingência não Autorizados: %1 (Transmitir)").arg(quantidade));
    pnlAlerta->SetVisible(quantidade > 0);
    pnlAlerta->SetEnabled(quantidade > 0);
}

void TF_eDoc::TimerStandByTimer(TObject *) { TrataIndicadoresContingencia(formaEmissaoNFe()); }

void TF_eDoc::btnContingenciaClick(TObject *)
{
    // Compared in upper case. Abort leaves the handler here, before the form is created.
    if (formaEmissaoNFe().descricao.toUpper() != QLatin1String("NORMAL")) {
        MessageDlg(QStringLiteral("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor "
                                  "Verifique"),
                   mtWarning, {mbOK});
        Abort();
    }
    F_eDocContingenciaEPEC = CreateForm<TF_eDocContingenciaEPEC>(this);
    // Frees the form on every way out, including an exception from ShowModal. The test skips the
    // call when the global pointer has been cleared in the meantime.
    struct Libera {
        ~Libera()
        {
            if (F_eDocContingenciaEPEC)
                F_eDocContingenciaEPEC->Free();
        }
    } libera;
    F_eDocContingenciaEPEC->ShowModal();
}
