#pragma once
// Return file of supplier payments, Banco do Brasil layout: one result row per located item.
struct ParametrosRetornoPagamento;

void ProcessarRetornoBrasil(ParametrosRetornoPagamento &p);
