#pragma once
// The due dates of the incoming-invoice editor's tab "Financeiro": the buttons that add, modify
// and delete the payable titles settling the invoice, and the rule that enables them. Adding
// writes a carrier's automatic freight instalments or opens a new title in the payables screens,
// filled from the invoice (after the clerk may link advance titles); modifying opens the title
// there; deleting removes the title, unlinks an advance or contract title, or removes every
// automatic freight instalment.
class QBoxLayout;
class TF_Nota_Entrada_Detalhe_Novo;

namespace notaentrada {

// Creates the three buttons of the group "Títulos a Pagar" in `barra` and binds them.
void MontaBotoesVencimento(TF_Nota_Entrada_Detalhe_Novo *editor, QBoxLayout *barra);
void AdicionaVencimento(TF_Nota_Entrada_Detalhe_Novo *editor);
void ModificaVencimento(TF_Nota_Entrada_Detalhe_Novo *editor);
void ExcluiVencimento(TF_Nota_Entrada_Detalhe_Novo *editor);
// The buttons by the invoice's situation and entry category and the current title.
void HabilitaBotoesVencimento(TF_Nota_Entrada_Detalhe_Novo *editor);

}  // namespace notaentrada
