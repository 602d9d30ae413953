#pragma once
// The billing desk's public state. The load-list forms (closing, transport, weighing, freight,
// weight release, marchant distribution, manual invoices, adding orders) read and write the desk's
// queries and flags in place, as the clerks expect: a change made on a form shows on the desk's
// row at once. The desk fills one of these when it opens and clears it when it closes; tests fill
// one with their own queries and open the forms directly.
#include <QDate>
#include <QString>

#include <functional>

class TQuery;
class TDataSource;

namespace romaneio {

struct Faturamento {
    TQuery *Q_Romaneio = nullptr;            // the desk's load lists; its current row is edited in place
    TDataSource *DS_Romaneio = nullptr;
    TQuery *Q_Parametros = nullptr;          // erp_ven.parametros of the desk's company
    TQuery *Q_Empresa = nullptr;             // the desk's current company
    TQuery *Q_Pedido_RomaneioTMP = nullptr;  // orders of the current load list
    int codigoEmpresa = 0;
    QDate dataFaturamento;                   // the desk's billing date

    // Public flags of the desk.
    bool frete = false;                  // the closing form is open in freight mode
    bool grava_romaneio = false;         // the current row is being saved
    bool GravandoFreteRomaneio = false;  // freight is being saved
    bool distribuido = false;            // the last billing was distributed to marchant clients
    bool cobrarFreteCliente = false;

    // Actions of the desk (empty: nothing to do).
    std::function<void()> PesquisaRomaneio;   // run the load-list search again
    std::function<void(bool)> AtivaTimer;     // switch the automatic search on or off
    std::function<void()> ValidaRomaneio;     // the row validation run before each post of Q_Romaneio
    TDataSource *DS_AgruparRomaneios = nullptr;  // load lists selected for grouping (in-memory table; also key 14)
    TQuery *Q_Pesagem = nullptr;              // the truck weighing of the load list being billed
    TQuery *Q_PesoRomaneios = nullptr;        // weights of all load lists of that weighing
    std::function<void()> faturar;            // the billing run on the current load list
    bool cbPendentes = true;                     // the desk's "Pendentes" filter is ticked
    std::function<void(qint64 romaneio)> ExibeNotasFaturadas;  // the invoiced-notes panel of a load list
};

// The desk open now (nullptr: none).
Faturamento *F_Faturamento();
void DefineFaturamento(Faturamento *desk);

}  // namespace romaneio
