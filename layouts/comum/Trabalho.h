#pragma once
// What every layout's print run asks of its job and its connection.
#include "PrintTypes.h"
#include "TDatabase.h"

namespace leiaute {

// The job reached the printer, directly or from its preview.
inline bool Enviado(TResultadoImpressao r)
{
    return r == TResultadoImpressao::Impresso || r == TResultadoImpressao::VisualizadoEImpresso;
}

// The session the library works on (the host's connection).
inline TDatabase *Banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

}  // namespace leiaute
