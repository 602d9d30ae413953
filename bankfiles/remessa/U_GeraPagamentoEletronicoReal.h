#pragma once
// Banco Real CNAB 240 supplier-payment remittance (version 040) of one electronic-payment batch,
// for a bank whose register names ex_gera_pagamento_eletronico_real. The outcomes are the generic
// CNAB 240 writer's (FrameCnab240Banco.h); marking the batch moves the file counter of every
// account.
struct ParametrosRemessaPagamento;

void GeraPagamentoEletronicoReal(ParametrosRemessaPagamento &p);
