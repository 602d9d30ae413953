#pragma once
// The host's own payment screens, as the stand-in offers them in its main window: sending an
// approved electronic-payment batch (the remittance export the bank register names) and
// processing a bank's return file (the return export), on ModFinanceiro loaded from
// `financeiro` and the host's connection.
#include <QString>

class QSqlDatabase;
class QWidget;

// Lists the approved batches (erp_fin.v_pagamento_eletronico, situacao 'A'); "Enviar" sends
// the chosen one. When the remittance file exists, a save dialog asks for another name. Errors
// of the host's side show in a message box; the writer's own messages are the library's.
void ShowPaymentSending(QWidget *parent, const QSqlDatabase &connection, const QString &financeiro);

// Asks for the bank (those with a return export) and the file, reads it and shows the result
// rows.
void ShowReturnProcessing(QWidget *parent, const QSqlDatabase &connection, const QString &financeiro);
