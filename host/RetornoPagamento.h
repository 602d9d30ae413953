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

class QSqlDatabase;

// erp-host --lib ModFinanceiro --retorno <bank> --file <file>: after DBSync, reads the bank's
// return file and prints the result rows (ListaRetornoPagamento) on the standard output.
// Exit status: 0 read, 1 error (the message on the standard error).
int ExecutaRetornoLinhaComando(const QString &caminhoBiblioteca, const QSqlDatabase &conexao, int banco,
                               const QString &arquivo);
