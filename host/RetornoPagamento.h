#pragma once
// The host's side of a supplier-payment return (stand-in of the host's "Processar Arquivo
// Retorno" screen): for a bank and a file, builds ParametrosRetornoPagamento, calls the export
// that the bank register names in RETORNO_PAGAMENTO_ELETRONICO and lists the result rows.
#include <QString>
#include <QStringList>

#include "RemessaPagamento.h"

struct ParametrosRetornoPagamento;

// Runs the return export of `codigoBanco` on `arquivo`; `p` receives the result rows
// (p.Q_Retorno must point to a query the caller owns). Returns the export called; raises
// Exception when the bank has no export.
QString ProcessaRetornoPagamento(int codigoBanco, const QString &arquivo, const ResolveExportBanco &resolve,
                                 ParametrosRetornoPagamento &p);

// The rows of Q_Retorno as text lines for the command line (caption, one line per row).
QStringList ListaRetornoPagamento(const ParametrosRetornoPagamento &p);
