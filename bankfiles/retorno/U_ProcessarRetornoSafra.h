#pragma once
struct ParametrosRetornoPagamento;

// Banco Safra supplier-payment return (400-position records), behind ex_processar_retorno_safra.
// Errors reach the caller with Q_Retorno empty and ProcessaHabilitado false; a remittance file
// shows the warning and stops silently.
void ProcessarRetornoSafra(ParametrosRetornoPagamento &p);
