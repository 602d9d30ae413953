#pragma once
// Unibanco accounts-payable remittance (320 positions) of one electronic-payment batch, for a bank
// whose register names ex_gera_pagamento_eletronico_unibanco. Problems in the items: the problem
// report and "Envio do arquivo cancelado !"; no items: nothing written; otherwise the file is
// written under a temporary name, checked, and named and the batch marked sent in one step; an
// error while writing leaves no file and the batch unsent.
struct ParametrosRemessaPagamento;

void GeraPagamentoEletronicoUnibanco(ParametrosRemessaPagamento &p);
