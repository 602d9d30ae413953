#pragma once
// The boleto layouts of pre-printed forms both libraries export, as X(arguments, export,
// routine) entries of their export tables (modules/ModFaturamento, modules/ModFinanceiro). The
// export name is what erp_fin.banco.procedure_imprime_boleto holds; the billing desk and the
// invoiced-notes boleto dialog call it with their titles query and their text printer (see
// LeiauteBoleto.h for the run).
class TQuery;
class TRDprint;

void ImprimeBoletoQuelvar(TQuery *titulos, TRDprint *rdprint);
void ImprimeBoletosNotaSaidaBancoDoBrasil(TQuery *titulos, TRDprint *rdprint);
void ImprimeBoletosNotaSaidaBradesco(TQuery *titulos, TRDprint *rdprint);
void ImprimeBoletosNotaSaidaCredinosp(TQuery *titulos, TRDprint *rdprint);
void ImprimeBoletosNotaSaidaReal(TQuery *titulos, TRDprint *rdprint);

#define ERP_LEIAUTES_BOLETO(X) \
    X(2, ex_impressao_boleto_quelvar, ImprimeBoletoQuelvar) \
    X(2, ex_imprime_boletos_nota_saida_banco_do_brasil, ImprimeBoletosNotaSaidaBancoDoBrasil) \
    X(2, ex_imprime_boletos_nota_saida_bradesco, ImprimeBoletosNotaSaidaBradesco) \
    X(2, ex_imprime_boletos_nota_saida_credinosp, ImprimeBoletosNotaSaidaCredinosp) \
    X(2, ex_imprime_boletos_nota_saida_real, ImprimeBoletosNotaSaidaReal)
