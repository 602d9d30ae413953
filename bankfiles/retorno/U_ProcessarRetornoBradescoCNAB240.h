#pragma once
// Return file of supplier payments, Bradesco CNAB 240 layout: one result row per located item.
struct ParametrosRetornoPagamento;

void ProcessarRetornoBradescoCNAB240(ParametrosRetornoPagamento &p);
