#pragma once
// Return file of supplier payments, Banco Real CNAB 240 layout: one result row per located item.
struct ParametrosRetornoPagamento;

void ProcessarRetornoREAL(ParametrosRetornoPagamento &p);
