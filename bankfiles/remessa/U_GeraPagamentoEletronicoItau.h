#pragma once
// Itaú CNAB 240 supplier-payment remittance (SISPAG, file version 080) of one electronic-payment
// batch, for a bank whose register names ex_gera_pagamento_eletronico_itau. The outcomes are the
// generic CNAB 240 writer's (FrameCnab240Banco.h); marking the batch moves the file counter of
// every account.
struct ParametrosRemessaPagamento;

void GeraPagamentoEletronicoItau(ParametrosRemessaPagamento &p);
