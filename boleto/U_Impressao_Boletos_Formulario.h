#pragma once
// Boletos on pre-printed continuous forms, through the text printer: the customer Quelvar's own
// form and the forms of Banco do Brasil, Bradesco, Credinosp and Banco Real. One page per title;
// each title gets the running boleto number (starting at the dataset's numero_primeiro_boleto)
// as NUMERO_TITULO_BANCO and is marked printed (SITUACAO 'I'), committed title by title before
// the job is shown in the print dialog and closed. Both arguments stay the caller's: the
// titles query (opened here when closed) and its text-printer component, not yet opened.
class TQuery;
class TRDprint;

void ImprimeBoletoQuelvar(TQuery *titulos, TRDprint *rdprint);
void ImprimeBoletosNotaSaidaBancoDoBrasil(TQuery *titulos, TRDprint *rdprint);
void ImprimeBoletosNotaSaidaBradesco(TQuery *titulos, TRDprint *rdprint);
void ImprimeBoletosNotaSaidaCredinosp(TQuery *titulos, TRDprint *rdprint);
void ImprimeBoletosNotaSaidaReal(TQuery *titulos, TRDprint *rdprint);
