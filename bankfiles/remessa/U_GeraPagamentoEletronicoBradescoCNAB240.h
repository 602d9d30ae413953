#pragma once
// Bradesco CNAB 240 supplier-payment remittance (version 089, with PIX) of one electronic-payment
// batch, for a bank whose register names ex_gera_pagamento_eletronico_bradescocnab240. The
// outcomes are the generic CNAB 240 writer's (FrameCnab240Banco.h).
struct ParametrosRemessaPagamento;

void GeraPagamentoEletronicoBradescoCNAB240(ParametrosRemessaPagamento &p);
