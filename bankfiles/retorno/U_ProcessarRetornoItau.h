#pragma once
// Return file of supplier payments, Itaú CNAB 240 (SISPAG) layout: one result row per located item.
struct ParametrosRetornoPagamento;

void ProcessarRetornoItau(ParametrosRetornoPagamento &p);
