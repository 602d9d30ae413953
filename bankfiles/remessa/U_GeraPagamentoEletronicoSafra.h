#pragma once
// Banco Safra supplier-payment remittance (400-position records) of one electronic-payment
// batch, for a bank whose register names ex_gera_pagamento_eletronico_safra. The outcomes are
// PAG-FOR's (FrameArquivoUnico.h); the file check passes it under the layout "CNAB 400".
struct ParametrosRemessaPagamento;

void GeraPagamentoEletronicoSafra(ParametrosRemessaPagamento &p);
