#pragma once
struct ParametrosRetornoPagamento;

// Bradesco PAG-FOR supplier-payment return (500-position records), behind
// ex_processar_retorno_bradesco. Errors reach the caller with Q_Retorno empty and
// ProcessaHabilitado false; a remittance file shows the warning and stops silently.
void ProcessarRetornoBradesco(ParametrosRetornoPagamento &p);
