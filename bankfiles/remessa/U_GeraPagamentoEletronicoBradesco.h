#pragma once
// Bradesco PAG-FOR supplier-payment remittance (500-position records) of one electronic-payment
// batch, for a bank whose register names the export ex_gera_pagamento_eletronico_bradesco.
//
// Outcomes:
//   - problems in the items: the problem report, "Envio do arquivo cancelado !", silent stop
//     (EAbort); no file, the batch unchanged;
//   - a batch without items: nothing, no message;
//   - no remittance directory, or the existing-file dialog cancelled: silent stop;
//   - an error while writing: raised to the caller, the batch unchanged;
//   - the check of the written file finds a problem: its messages, the batch unchanged;
//   - otherwise the batch is marked sent (only the batch account's file counter moves) and
//     "Arquivo <path> gerado !".
struct ParametrosRemessaPagamento;

void GeraPagamentoEletronicoBradesco(ParametrosRemessaPagamento &p);
