#pragma once
struct ParametrosRetornoPagamento;

// HSBC supplier-payment return (240-position records), behind ex_processar_retorno_hsbc. Errors
// reach the caller with Q_Retorno empty and ProcessaHabilitado false.
void ProcessarRetornoHSBC(ParametrosRetornoPagamento &p);
