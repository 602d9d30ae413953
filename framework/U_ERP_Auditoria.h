#pragma once
// Routines that screens call around user actions: the audit row of a sensitive action, the
// permission hook of print screens, the remembered state of a group of check boxes per user and
// screen, and switching areas of a screen between editable and read-only.
#include <QString>

class QWidget;
class TToolBar;

// The library-wide audit switch: false when the library loads; the entry-grid base forms set it
// when they are created. Audit rows are written only while it is on.
extern bool LogAuditoriaAtivo;

// Writes one row of erp.log_erp (USUARIO the database user, DATA the server's date and time,
// FORM `tela`, ACTION `acao`, OBSERVACAO `texto`) when all of these hold: the configuration
// column ativa_log_auditoria equals 0, the database user is not "ERP", and LogAuditoriaAtivo is
// on. The row is written and committed through the autonomous session of "Data_Base": it
// neither commits nor depends on the caller's transaction, and stays when the caller rolls back.
// A failure to write it raises the database's error (it is never ignored).
void GravaLogAuditoria(const QString &texto, const QString &acao, const QString &tela);

// Always true: print screens enable their print and preview buttons through it.
bool PermiteAcao(const QString &acao, const QString &tela);

// Stores the state of every check box inside `grupo` (at any depth) for the database user and
// the screen `tela`, in erp.preferencia_usuario: the text of an INI file with a section per
// check box (its name) holding "Checked" = "True" or "False". Replaces the stored text of that
// user and screen, or adds a row numbered from erp.sq_preferencia_usuario. Runs in the session's
// transaction, if one is open; database errors reach the caller.
void GravaPreferenciasUsuario(const QString &tela, QWidget *grupo);
// Restores the check boxes of `grupo` from the stored text (nothing stored: every box keeps its
// state). The text is first written to "<temporary folder><tela>.INI", which stays there. A box
// without its section keeps its state; one whose value is not a Boolean text ("True"/"False"
// in any case, or a number: 0 false, others true) is skipped.
void CarregaPreferenciasUsuario(const QString &tela, QWidget *grupo);

// Switches every control inside `container` (nested containers first, then the container's own
// controls in order), by kind, first match:
//   TEdit, TDBEdit                                        ReadOnly = !habilita
//   other edits (memos, date edits, numeric edits)       Enabled = habilita
//   buttons, check boxes, radio groups, lookup combo boxes, data grids   Enabled = habilita
// Other controls (labels, combo boxes, radio buttons, tool-bar separators) stay as they are.
void HabilitaEdicao(QWidget *container, bool habilita);
// As HabilitaEdicao, remembering the controls through their Tag: disabling sets the Tag of every
// control that was enabled to `tag`; enabling handles only the controls whose Tag is `tag`. So a
// control disabled before a disable stays disabled after the matching enable.
void HabilitaEdicaoPorTag(QWidget *container, bool habilita, int tag);
// For each control inside `container`, first match:
//   1. a container with more than one control: the same routine inside it (a container with one
//      control counts as a control of its own kind below);
//   2. edits and memos of any kind: HabilitaCampo(control, modo == 1);
//   3. buttons, radio groups, check boxes: Enabled = (modo == 1);
//   4. lookup combo boxes and DB combo boxes: HabilitaCampo(control, modo == 1).
void HabilitaCampos(QWidget *container, int modo);
// Makes one field editable or read-only; acts only on controls whose class is exactly TEdit,
// TDBEdit, TMemo, TDBMemo, TDateEdit, TDBDateEdit, TDBLookupComboBox or TDBComboBox:
//               editable     read-only
//   Enabled     true         unchanged
//   ReadOnly    false        true
//   TabStop     true         false (memos keep it)
//   Color       clWhite      clMenu
void HabilitaCampo(QWidget *controle, bool editavel);
void HabilitaControle(QWidget *controle, bool editavel);
// Shows every tab sheet on the way from the form down to `controle` (making it its page
// control's active page) and focuses the control; an exit refusal of the control that had the
// focus raises here.
void FocaControle(QWidget *controle);
// Lines the visible controls of `toolbar` up from the left in the order of their Tag values 0,
// 1, 2, ... (of several with the same tag, the first in the bar's order); hidden controls take no
// space; controls with other tags follow in their former order.
void OrganizaBotoesToolBar(TToolBar *toolbar);
