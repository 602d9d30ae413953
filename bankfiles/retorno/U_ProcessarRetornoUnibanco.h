#pragma once
struct ParametrosRetornoPagamento;

// Unibanco supplier-payment return (records up to 500 positions), behind
// ex_processar_retorno_unibanco. Errors reach the caller with Q_Retorno empty and
// ProcessaHabilitado false; a remittance file shows the warning and stops silently.
void ProcessarRetornoUnibanco(ParametrosRetornoPagamento &p);
