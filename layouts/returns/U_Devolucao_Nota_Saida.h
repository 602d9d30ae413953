#pragma once
// The customer-return screen as the return-invoice layouts see it: the returns it lists
// (Q_Devolucao), the rural property of the return being printed, its print dialog and printer.
// "Imprimir Nota" (b_imprime_notaClick) hands the current return to the layout the configuration
// names (erp.config_erp.imprime_nota_devolucao) with the screen and its printer.
#include "Dialogs.h"
#include "TQuery.h"
#include "TRDprint.h"

#include <QString>

class TF_Devolucao_Nota_Saida {
public:
    TF_Devolucao_Nota_Saida();
    TF_Devolucao_Nota_Saida(const TF_Devolucao_Nota_Saida &) = delete;
    TF_Devolucao_Nota_Saida &operator=(const TF_Devolucao_Nota_Saida &) = delete;

    // Lists the return `id` (0: every return not yet printed).
    void AbreDevolucoes(qint64 id = 0);
    // Prints the return invoice of the current return on the configured form, then lists the
    // returns again (the printed one shows its number).
    void b_imprime_notaClick();

    double id_propriedade = 0;  // ID_PROPRIEDADE_RURAL of the return being printed
    TQuery Q_Devolucao;
    TPrintDialog PrintDialog1;
    TRDprint RDprint1;
};

extern TF_Devolucao_Nota_Saida *F_Devolucao_Nota_Saida;
