#pragma once
// Santander CNAB 240 supplier-payment remittance (file version 060, extension ".TXT") of one
// electronic-payment batch, for a bank whose register names ex_gera_pagamento_eletronico_santander.
// The outcomes are the generic CNAB 240 writer's (FrameCnab240Banco.h); marking the batch moves
// the file counter of every account.
struct ParametrosRemessaPagamento;

void GeraPagamentoEletronicoSantander(ParametrosRemessaPagamento &p);
