-- Stand-alone outgoing invoices whose goods were transferred between orders: one row per
-- transfer. Such an invoice, once open again, changes only its number, observations and
-- transport. The host's transfer of goods between orders writes the rows; these libraries only
-- read them.
CREATE TABLE IF NOT EXISTS erp_mat.transferencia (
  id_transferencia      bigint PRIMARY KEY,
  sequencial_nota_saida bigint NOT NULL
);
CREATE INDEX IF NOT EXISTS transferencia_nota_saida ON erp_mat.transferencia (sequencial_nota_saida);
