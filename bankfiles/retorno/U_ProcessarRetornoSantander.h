#pragma once
// Return file of supplier payments, Santander CNAB 240 layout: one result row per located item.
struct ParametrosRetornoPagamento;

void ProcessarRetornoSantander(ParametrosRetornoPagamento &p);
