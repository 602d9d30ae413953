-- Purchase requests: the purchase process they went into and the work order they ask for.
CREATE TABLE IF NOT EXISTS erp_mat.solicitacao_compra (
  id_solicitacao_compra bigint PRIMARY KEY
);
ALTER TABLE erp_mat.solicitacao_compra
  ADD COLUMN IF NOT EXISTS ano_processo             integer,
  ADD COLUMN IF NOT EXISTS numero_processo          integer,
  ADD COLUMN IF NOT EXISTS sequencial_ordem_servico integer;
