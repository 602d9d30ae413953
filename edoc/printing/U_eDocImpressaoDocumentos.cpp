// The documents of the selected CT-e.
#include "U_eDocImpressaoDocumentos.h"

#include "Buttons.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_CTeTransmissao.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ImprimeDocumento.h"
#include "U_eDoc.h"

#include <QVBoxLayout>

// Offers a dialog with four check boxes backed by one query, which returns a row for each CT-e and
// document type, tagged CO, DE, CA or AB. Showing the form runs the query and ticks the boxes
// whose tag has rows. Either button then checks the state of the CT-e and runs the models of the
// ticked CO and DE rows through a TF_ImprimeDocumento. The other two types go to the console's
// TControleCTe. Key list 16 must be filled before the form is shown, and key list 17 is
// overwritten during a run.
QPointer<TF_eDocImpressaoDocumentos> F_eDocImpressaoDocumentos;

namespace {

// A model the current user may use (a user of the model's document group).
#define MODELO_PERMITIDO                                                                                                \
    "EXISTS (SELECT 1 FROM ERP.GRUPO_DOCUMENTO_PASTA GP\n"                                                             \
    "          JOIN ERP.GRUPO_DOCUMENTO_USUARIO GU ON GU.ID_GRUPO_DOCUMENTO = GP.ID_GRUPO_DOCUMENTO\n"                 \
    "         WHERE GP.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA AND trim(GU.USUARIO) = trim(upper(session_user)))"

// The subcontracted carrier is one of the system's own companies.
#define SUBCONTRATADA_PROPRIA                                                                                           \
    "EXISTS (SELECT 1 FROM ERP_VEN.ENTIDADE E JOIN ERP_FIS.EMPRESA EMP ON EMP.CNPJ = E.CPF_CNPJ\n"                     \
    "         WHERE E.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE)"

// The four branches are matched by position, so a new column goes into each of them, and its alias
// counts only in the first. The pasted conditions refer to the aliases C and M, which a branch
// using them must define. CA and AB have no model, hence id 0 and no file name. In the DE branch
// TOMADOR_PAPEL picks the payer: 3 takes the recipient, 4 falls to TOMADOR_ID_ENTIDADE. A CT-e
// that another one substitutes gets no declaration.
const char *const kDocumentos = R"SQL(
SELECT * FROM (
  SELECT C.ID_CTE, 'CO' AS TIPO, M.ID_MODELO_DOCUMENTO, M.NOME_ARQUIVO || '-' || C.ID_CTE AS NOME_ARQUIVO,
         M.TIPO AS TIPO_DOCUMENTO, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
    FROM ERP_FIS.CTE C
    JOIN ERP_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = C.ID_CTE_VIAGEM
    JOIN ERP_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
    JOIN ERP.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = P.ID_MODELO_DOCUMENTO_CONTRATO
   WHERE NVL(V.SUBCONTRATACAO, 0) = 1 AND )SQL" MODELO_PERMITIDO R"SQL( AND NOT )SQL" SUBCONTRATADA_PROPRIA R"SQL(
  UNION ALL
  SELECT C.ID_CTE, 'DE', M.ID_MODELO_DOCUMENTO, M.NOME_ARQUIVO || '-' || C.ID_CTE, M.TIPO, C.SITUACAO, C.FORMA_EMISSAO,
         C.NUMERO_DOCUMENTO
    FROM ERP_FIS.CTE C
    JOIN ERP_VEN.DOCUMENTOS_TRANSPORTADORA D ON D.CODIGO_EMPRESA = C.CODIGO_EMPRESA
     AND D.ID_ENTIDADE = CASE C.TOMADOR_PAPEL WHEN 0 THEN C.REMETENTE_ID_ENTIDADE WHEN 1 THEN C.EXPEDIDOR_ID_ENTIDADE
                                              WHEN 2 THEN C.RECEBEDOR_ID_ENTIDADE WHEN 3 THEN C.DESTINATARIO_ID_ENTIDADE
                                              ELSE C.TOMADOR_ID_ENTIDADE END
    JOIN ERP.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = D.ID_MODELO_DOCUMENTO
   WHERE )SQL" MODELO_PERMITIDO R"SQL(
     AND NOT EXISTS (SELECT 1 FROM ERP_FIS.CTE X WHERE X.CHAVE_CTE_SUBSTITUIDO = C.CHAVE_ACESSO)
  UNION ALL
  SELECT C.ID_CTE, 'CA', 0, NULL, NULL, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
    FROM ERP_FIS.CTE C
   WHERE EXISTS (SELECT 1 FROM ERP_FIS.CTE_CARTA_FRETE CF WHERE CF.ID_CTE = C.ID_CTE) AND NOT )SQL" SUBCONTRATADA_PROPRIA R"SQL(
  UNION ALL
  SELECT C.ID_CTE, 'AB', 0, NULL, NULL, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
    FROM ERP_FIS.CTE C
   WHERE EXISTS (SELECT 1 FROM ERP_FIS.CTE_VIAGEM_ABASTECIMENTO A WHERE A.ID_CTE_VIAGEM = C.ID_CTE_VIAGEM)
) X
 WHERE X.ID_CTE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 16)
   AND X.ID_CTE IN (SELECT ID_CTE FROM ERP_FIS.CTE WHERE TIPO_CTE IN (0, 3))
 ORDER BY X.ID_CTE, X.TIPO)SQL";

#undef MODELO_PERMITIDO
#undef SUBCONTRATADA_PROPRIA

}  // namespace

// The console pointer is kept but not owned, and it may be null: the click handler then leaves out
// the freight letter and the fuel report.
TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(QObject *AOwner, TF_eDoc *console)
    : TF_Print_Form5(AOwner), m_console(console)
{
    SetName(QStringLiteral("F_eDocImpressaoDocumentos"));
    SetCaption(QStringLiteral("Impressão de Documentos"));
    auto *corpo = new QWidget(this);
    auto *l = new QVBoxLayout(corpo);
    chkContrato = new TCheckBox(corpo, QStringLiteral("chkContrato"), QStringLiteral("Contrato Prestação Serviço"));
    chkDeclaracao = new TCheckBox(corpo, QStringLiteral("chkDeclaracao"), QStringLiteral("Declaração"));
    chkCartaFrete = new TCheckBox(corpo, QStringLiteral("chkCartaFrete"), QStringLiteral("Carta Frete"));
    chkAbastecimento = new TCheckBox(corpo, QStringLiteral("chkAbastecimento"), QStringLiteral("Abastecimento Viagem"));
    for (TCheckBox *c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento})
        l->addWidget(c);
    // If the inherited layout is of another kind, the boxes remain children of the form but are
    // not placed in it.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->addWidget(corpo, 1);
    resize(340, 200);
    // The query is given no owner here, so the destructor deletes it.
    ppQ_Reports = new TQuery(QStringLiteral("ppQ_Reports"));
    ppQ_Reports->SQL.SetText(QString::fromUtf8(kDocumentos));
    B_Visualiza->OnClick = Handler(this, &TF_eDocImpressaoDocumentos::B_VisualizaClick);
    B_Imprime->OnClick = Handler(this, &TF_eDocImpressaoDocumentos::B_VisualizaClick);
    OnShow = Handler(this, &TF_eDocImpressaoDocumentos::FormShow);
}

TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos() { delete ppQ_Reports; }

void TF_eDocImpressaoDocumentos::FormShow(TObject *)
{
    // Closing first makes Open read the data again, so a form shown a second time follows the
    // current content of key list 16.
    ppQ_Reports->Close();
    ppQ_Reports->Open();
    const std::pair<TCheckBox *, const char *> caixas[] = {
        {chkContrato, "CO"}, {chkDeclaracao, "DE"}, {chkCartaFrete, "CA"}, {chkAbastecimento, "AB"}};
    for (const auto &[caixa, tipo] : caixas) {
        // A type without rows is both unticked and disabled, so the user cannot ask for it. With
        // only DE rows in the result, chkDeclaracao alone is enabled and ticked.
        const bool presente = ppQ_Reports->Locate(QStringLiteral("TIPO"), QString::fromLatin1(tipo));
        caixa->SetEnabled(presente);
        caixa->SetChecked(presente);
    }
    ppQ_Reports->First();
}

void TF_eDocImpressaoDocumentos::B_VisualizaClick(TObject *Sender)
{
    // Both buttons share this handler, so the sender decides; whatever is not B_Imprime gives a
    // preview.
    const bool imprimir = Sender == B_Imprime;
    if (!chkContrato->Checked() && !chkDeclaracao->Checked() && !chkCartaFrete->Checked() && !chkAbastecimento->Checked()) {
        MessageDlg(QStringLiteral("É Necessário Informar um Tipo de Documento!"), mtWarning, {mbOK});
        Abort();
    }
    // This pass comes before any output, so one refused CT-e stops the whole run with nothing
    // printed. It looks at all rows, whatever boxes are ticked. Situation "D" with emission form 1
    // is refused, while the same situation with form 5 passes.
    for (ppQ_Reports->First(); !ppQ_Reports->Eof(); ppQ_Reports->Next())
        if (ppQ_Reports->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")
            && ppQ_Reports->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            MessageDlg(QStringLiteral("O CT-e ") + ppQ_Reports->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                           + QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."),
                       mtWarning, {mbOK});
            Abort();
        }
    if (chkContrato->Checked() || chkDeclaracao->Checked()) {
        cont = 0;
        auto *motor = CreateForm<TF_ImprimeDocumento>(this);
        // One TF_ImprimeDocumento serves all rows, and this guard frees it even when an exception
        // leaves the loop.
        struct Libera {
            TF_ImprimeDocumento *d;
            ~Libera() { d->Free(); }
        } libera{motor};
        for (ppQ_Reports->First(); !ppQ_Reports->Eof(); ppQ_Reports->Next()) {
            const QString tipo = ppQ_Reports->FieldByName(QStringLiteral("TIPO"))->AsString();
            // CA and AB rows are skipped here as well, because they have no model to run.
            if (!(tipo == QLatin1String("CO") && chkContrato->Checked()) && !(tipo == QLatin1String("DE") && chkDeclaracao->Checked()))
                continue;
            // The try sits inside the loop so that a failing model costs only its own document. An
            // EAbort is dropped without a message, and the next row follows.
            try {
                // The list must hold just the current CT-e when the model runs. Without the
                // clearing, after CT-e 10 the run for CT-e 11 would find both ids.
                LimpaClausulaIn(17);
                InsereClausulaIn(17, ppQ_Reports->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt());
                ++cont;
                motor->ExecutaModeloSemDialogos(ppQ_Reports->FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->AsLargeInt(),
                                                imprimir);
            } catch (const EAbort &) {
            } catch (const Exception &) {
                MessageDlg(QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"), mtWarning, {mbOK});
            }
        }
    }
    if (m_console) {
        // These calls get no CT-e id and stand outside the row loop, so each is made once per
        // click.
        if (chkCartaFrete->Checked())
            edoc::TControleCTe::De(*m_console).imprimeCartaFrete(imprimir);
        if (chkAbastecimento->Checked())
            edoc::TControleCTe::De(*m_console).previewAbastecimentoViagem(imprimir);
    }
    MessageBox(QStringLiteral("Processo Concluído!"), QStringLiteral(".:: Aviso ::."), MB_OK | MB_ICONINFORMATION);
}
