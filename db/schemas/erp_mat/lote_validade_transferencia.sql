-- Batches received by transfer: a batch of another item that reaches an incoming item with a
-- quantity of its own.
CREATE TABLE IF NOT EXISTS erp_mat.lote_validade_transferencia (
  id_lote_validade        bigint NOT NULL,
  sequencial_item_entrada bigint NOT NULL,
  quantidade              numeric,
  PRIMARY KEY (id_lote_validade, sequencial_item_entrada)
);
