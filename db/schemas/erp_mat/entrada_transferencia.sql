-- Incoming invoices that receive goods transferred from another establishment of the group: one
-- row per transfer an invoice receives. An invoice with any row is a transfer: its goods keep the
-- batches they left with, so its items' batches are not typed on it (the item editor shows no
-- batch page and asks for no batch total). The host's transfer between establishments writes
-- the rows; these libraries only read them.
CREATE TABLE IF NOT EXISTS erp_mat.entrada_transferencia (
  id_entrada_transferencia bigint PRIMARY KEY,
  sequencial_nota_entrada  bigint NOT NULL
);
CREATE INDEX IF NOT EXISTS entrada_transferencia_nota ON erp_mat.entrada_transferencia (sequencial_nota_entrada);
