#pragma once
// Return file of supplier payments, generic FEBRABAN CNAB 240 layout: one result row per located item.
struct ParametrosRetornoPagamento;

void ProcessarRetornoCNAB240(ParametrosRetornoPagamento &p);
