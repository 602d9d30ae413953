#pragma once
// The invoice panel of the billing desk over a load list, for the layout tests that print from it
// (outgoing invoices, duplicatas): the load list opened for company 1, the panel created and shown,
// its print jobs recorded and its print dialogs scripted; closed again after the test.
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_FaturamentoPublico.h"
#include "U_Nota_Faturada.h"

#include <QCoreApplication>

#include <memory>

namespace leiaute_teste {

struct PainelDemo {
    // Opens load list `lista` as the billing desk's and the panel over it.
    void AbrePainel(qint64 lista)
    {
        Q_Romaneio.SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.romaneio WHERE sequencial_romaneio = :R"));
        Q_Romaneio.ParamByName(QStringLiteral("R"))->SetAsLargeInt(lista);
        Q_Romaneio.Open();
        mesa.Q_Romaneio = &Q_Romaneio;
        mesa.codigoEmpresa = 1;
        romaneio::DefineFaturamento(&mesa);
        saidaImpressa = std::make_shared<erp::print::RecordingOutput>();
        dialogos = std::make_shared<ScriptedPrintDialogs>();
        painel = notas::CriaNotaFaturada(Application);
        painel->Show();
    }

    // The panel freed and the billing desk gone.
    void FechaPainel()
    {
        if (F_Nota_Faturada)
            F_Nota_Faturada->Free();
        QCoreApplication::processEvents();
        romaneio::DefineFaturamento(nullptr);
    }

    TQuery Q_Romaneio;
    romaneio::Faturamento mesa;
    TF_Nota_Faturada *painel = nullptr;
    std::shared_ptr<erp::print::RecordingOutput> saidaImpressa;
    std::shared_ptr<ScriptedPrintDialogs> dialogos;
};

}  // namespace leiaute_teste
