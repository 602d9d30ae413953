#pragma once
// Nestorra's plants print their invoices on forms of their own: every Nestorra layout hands the
// invoices of companies 4 (Ranfila) and 5 (Quadrelo) to the plant's layout.
#include "LeiauteNotaSaida.h"

#include <memory>

namespace saida {

// The plant layout of company `empresa`; none for a company that is no plant.
std::unique_ptr<LeiauteNotaSaida> LeiautePlantaNestorra(TF_Nota_Faturada &painel, qint64 empresa);

}  // namespace saida
