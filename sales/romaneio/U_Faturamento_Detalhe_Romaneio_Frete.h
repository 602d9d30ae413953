#pragma once
// TF_Faturamento_Detalhe_Romaneio_Frete ("Valor Frete"): the supervisor's change of the freight
// values of the desk's current load list (table rate, unloading, toll, insurance, extra expenses
// and the justification), edited in place on the desk's Q_Romaneio through AlteraRegistro and
// saved by the desk's update SQL. Which expenses may change comes from the carrier's freight
// calculation (the vPermiteAlterar* flags, set by the caller before showing it).
#include "C_DetailGrid2.h"

#include <functional>

class TDBEdit;
class TDBMemo;
class TLabel;
class TQuery;

class TF_Faturamento_Detalhe_Romaneio_Frete : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe_Romaneio_Frete(QObject *AOwner);

    TLabel *LbValorFrete;           // "Valor Frete (KG)", or the table's LABEL_FRETE
    TDBEdit *edtValorFrete;         // VALOR_FRETE_TABELA
    TDBEdit *edtValorDescarga;      // VALOR_DESCARGA
    TDBEdit *edtValorPedagio;       // VALOR_PEDAGIO
    TDBEdit *edtValorSeguro;        // VALOR_SEGURO
    TDBEdit *edtDespesaAdicional;   // DESPESA_ADICIONAL_FRETE
    TDBMemo *DBMemo1;               // JUSTIFICATIVA_ALTERACAO_FRETE ("Justificativa")

    bool vPermiteAlterarPedagio = false, vPermiteAlterarSeguro = false, vPermiteAlterarDescarga = false,
         vPermiteAlterarDespAdic = false;
    QString labelFrete;                        // LABEL_FRETE of the freight calculation; empty keeps the caption
    std::function<void()> validarFreteContainer;  // run when the rate edit is left

    void FormShow(TObject *Sender) override;
    void edtValorFreteExit(TObject *Sender);
};

namespace romaneio {

// Whether the user the supervisor login confirmed may change the freight
// (permite_fechamento_frete_venda of the staff row); empty when allowed, else the message.
QString PermissaoAlterarFrete(const QString &usuario);

// "&Alterar" of the closing form in automatic mode: saves the row when in edit, asks for the
// supervisor login, checks the right, and opens the dialog on the desk's row with the desk's
// GravandoFreteRomaneio set (cleared on failure too); the row is put in edit again afterwards.
// confirmaUsuario shows the login and returns the confirmed user, empty when cancelled; grava
// saves the closing form's row.
// The freight typed on the containers of the load list's orders against the row's VALOR_FRETE:
// when they differ the user is asked whether to take the container's (the row is put in edit).
// True when the row took it.
bool ValidarFreteContainer(TQuery *romaneio);

void AlteraFreteRomaneio(QObject *owner, const std::function<QString()> &confirmaUsuario, const std::function<void()> &grava,
                         const std::function<void(TF_Faturamento_Detalhe_Romaneio_Frete *)> &prepara);

}  // namespace romaneio
