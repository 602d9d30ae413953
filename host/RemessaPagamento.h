#pragma once
// The host's side of the supplier-payment bank jobs (stand-in of the host program's payment
// screen): picks an approved batch, builds ParametrosRemessaPagamento with the batch, bank
// parameters, item, file-number and lote queries, and calls the export that the bank register
// names in REMESSA_PAGAMENTO_ELETRONICO.
#include <QString>
#include <QtGlobal>

#include <functional>

// Resolves an export of the loaded library by name (nullptr when absent).
using ResolveExportBanco = std::function<void *(const QString &nome)>;

// The SQL of the item query of a batch (parameters :sequencial_pagamento, :data_pagamento); it
// ends where an outer WHERE on V may follow.
QString SqlArquivoRemessaPagamento();

// Sends batch `sequencialPagamento` (situacao 'A'): returns the export called. The batch is held
// for the run (a second run of it in any session is refused with Exception). `arquivoSaida`,
// when given, is the name the file dialog answers if the remittance file already exists
// (empty: the dialog is cancelled). Raises Exception when the batch, its bank or the export
// is missing; the writer's own messages go through the bank files' interaction.
QString EnviaRemessaPagamento(qint64 sequencialPagamento, const QString &arquivoSaida,
                              const ResolveExportBanco &resolve);

class TOpenDialogRemessa;
// The same, with the host's own dialog answering when the remittance file already exists.
QString EnviaRemessaPagamento(qint64 sequencialPagamento, TOpenDialogRemessa &dialogo,
                              const ResolveExportBanco &resolve);

class QSqlDatabase;

// The export `nome` of the library already loaded from `caminhoBiblioteca` (dlopen with
// RTLD_NOLOAD: never loads it a second time); nullptr when absent.
void *ResolveExportCarregado(const QString &caminhoBiblioteca, const QString &nome);

// erp-host --lib ModFinanceiro --remessa <batch> [--out <file>]: after DBSync, sends the batch on
// the host's connection (the host's "Data_Base" is attached to it for the queries it builds).
// Messages go to the standard error. Exit status: 0 when the batch ends marked sent, 1 otherwise
// (an error, the writer's own stop, a file check that failed).
int ExecutaRemessaLinhaComando(const QString &caminhoBiblioteca, const QSqlDatabase &conexao, qint64 lote,
                               const QString &saida);
