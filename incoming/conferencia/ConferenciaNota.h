#pragma once
// The conference of an incoming invoice with the purchase orders it delivers, before closing: the
// database compares the items with the orders and records one finding per difference (a
// divergence blocks closing, a warning may be settled with a justification); the invoice takes the
// situation "D" (divergences) or "V" (warnings) while findings are open. Closing also adds the
// invoice's quantities to the received quantities of the order items (and reopening takes them
// back).
#include <QString>

class TDatabase;

namespace notaentrada {

struct ResultadoConferencia {
    int divergencias = 0;  // open findings that block closing
    int advertencias = 0;  // open warnings
    bool baixadas = false; // the warnings were settled with a justification
    // The invoice may be closed now.
    bool Livre() const { return divergencias == 0 && (advertencias == 0 || baixadas); }
};

// Runs the conference and records the invoice's situation: "D" with open divergences, "V" with
// open warnings not settled, else "A" (an invoice of another situation keeps it).
ResultadoConferencia ConfereNota(TDatabase *db, qint64 nota);
// The open findings of the invoice as they stand (without running the conference).
ResultadoConferencia DivergenciasAbertas(TDatabase *db, qint64 nota);

// The invoice has divergences of the physical reception and this installation's stock control
// (VERSAO_CONTROLE_ESTOQUE 2) keeps them open: they cannot be settled here.
bool RecepcaoFisicaImpedeBaixa(TDatabase *db, qint64 nota);
extern const char *const kRecepcaoNaoBaixa;
// Whether `usuario` (as typed: blanks and case ignored) may settle divergences in the company.
bool UsuarioPodeBaixarDivergencias(TDatabase *db, qint64 empresa, const QString &usuario);
// Settles the warnings of an invoice in situation "V" with the justification (the database user
// and time recorded); raises the refusals: divergences still open, physical-reception findings
// that this installation keeps open, an empty justification.
void BaixaDivergencias(TDatabase *db, qint64 nota, const QString &justificativa);

// FORMA_BAIXAR_DIVERGENCIA of the company: 0 settles warnings with a justification at once,
// another value through an approval request of the workflow.
int FormaBaixarDivergencia(TDatabase *db, qint64 empresa);
// The workflow state of the invoice's request (its latest): "", "Pendente", "Aprovado",
// "Reprovado" or "Vistado".
QString SituacaoWorkflow(TDatabase *db, qint64 nota);
// The approval request of the warnings with the justification (the header keeps it too); raises
// while divergences are open; nothing is written without warnings.
void SolicitaAprovacaoDivergencias(TDatabase *db, qint64 nota, const QString &justificativa);
// Sends the invoice's divergences to the purchasing department's analysis (situation "O", the
// previous one kept) and takes them back (refused once the console resolved any of them).
void EnviaParaAnalise(TDatabase *db, qint64 nota);
void DesfazEnvioAnalise(TDatabase *db, qint64 nota);

}  // namespace notaentrada
