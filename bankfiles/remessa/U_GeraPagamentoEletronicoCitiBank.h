#pragma once
// Citibank supplier-payment file (PAY/TRL) of one electronic-payment batch, for a bank whose
// register names ex_gera_pagamento_eletronico_citibank. The outcomes are PAG-FOR's
// (FrameArquivoUnico.h); marking the batch moves the file counter of every account.
struct ParametrosRemessaPagamento;

void GeraPagamentoEletronicoCitiBank(ParametrosRemessaPagamento &p);
