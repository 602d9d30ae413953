#pragma once
// Generic FEBRABAN CNAB 240 supplier-payment remittance of one electronic-payment batch, for any
// bank whose register names the export ex_gera_pagamento_eletronico_cnab240.
//
// Outcomes:
//   - problems in the items: the problem report, "Envio do arquivo cancelado !", silent stop
//     (EAbort); no file, the batch unchanged;
//   - no remittance directory, or the existing-file dialog cancelled: silent stop;
//   - an error while writing: the error first, alone when the file itself failed (a full disk),
//     else followed by what the check finds in the part written; the batch unchanged;
//   - the check of the written file finds a problem: its messages, the batch unchanged;
//   - otherwise the batch is marked sent ('E', NOME_ARQUIVO) and "Arquivo <path> gerado !".
struct ParametrosRemessaPagamento;

void GeraPagamentoEletronicoCNAB240(ParametrosRemessaPagamento &p);
