#pragma once
// The queries of the NF-e text file of outgoing invoices and of own incoming invoices: every field value comes ready-made from
// them (amounts without grouping and with "." as decimal, dates "YYYY-MM-DD", a missing value as a
// single blank); the writer only joins them. All of them run on "Data_Base".
//
//   invoice query  no parameters: the outgoing invoices whose sequence numbers stand in key list
//                  1, ordered by number; an invoice whose issuer CEP, load list, category,
//                  client, tax rows, billing parameters or environment check fail is left out.
//   item query     :SEQUENCIAL_NOTA, one row per item.
//   observations   :SEQUENCIAL_NOTA, :CODIGO_EMPRESA, :TPNF; column OBSERVACAO, in order.
//   titles         :SEQUENCIAL_NOTA, :NFAT (the number written in the file).
// Incoming invoices have an invoice and an item query of their own (no observation rows, no
// titles); an invoice whose issuer CEP, sender entity and its CEP, billing parameters or entry
// category fail is left out.
#include <QString>

namespace edoc::arquivotexto {

QString SqlNotasSaida();
QString SqlItensSaida();
QString SqlObservacoes();
QString SqlTitulos();
QString SqlNotasEntrada();
QString SqlItensEntrada();

}  // namespace edoc::arquivotexto
