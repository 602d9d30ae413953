#pragma once
// Nestorra's plants print their invoices on forms of their own: every Nestorra layout hands the
// invoices of companies 4 (Ranfila) and 5 (Quadrelo) to the plant's layout.
#include "OpcoesLeiaute.h"

namespace saida {

// The plants' layouts by company, for the Opcoes of every Nestorra layout.
extern const LeiauteDaEmpresa kPlantasNestorra[2];

}  // namespace saida
