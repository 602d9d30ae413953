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

// The host's "&Processa Retorno": every row of a payment confirmation that the bank paid ("OK",
// with a payment date and a payment modality, not a scheduling, Unibanco's rows only when
// processed) settles its payable title through erp_fin.pkg_retorno_pagamento__baixar, all in one
// transaction. Rows already posted by an earlier return settle nothing. Returns the number of
// titles settled; raises Exception when the return may not be posted.
int PostaRetornoPagamento(ParametrosRetornoPagamento &p);

class QSqlDatabase;

// erp-host --lib ModFinanceiro --retorno <bank> --file <file> [--processa]: after DBSync, reads
// the bank's return file and prints the result rows (ListaRetornoPagamento) on the standard
// output; with `processa`, then posts them (PostaRetornoPagamento) and prints how many titles
// were settled. Exit status: 0 read (and posted), 1 error (the message on the standard error).
int ExecutaRetornoLinhaComando(const QString &caminhoBiblioteca, const QSqlDatabase &conexao, int banco,
                               const QString &arquivo, bool processa = false);
