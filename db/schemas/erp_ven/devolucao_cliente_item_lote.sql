-- The lots a returned item takes back, each with the stock movement that received it.
CREATE TABLE IF NOT EXISTS erp_ven.devolucao_cliente_item_lote (
  id_devolucao_cliente_item_lote bigint PRIMARY KEY,
  id_devolucao_cliente_item      bigint NOT NULL,
  numero_lote                    varchar(30) NOT NULL,
  sequencial_conta_corrente      bigint
);
CREATE INDEX IF NOT EXISTS devolucao_cliente_item_lote_item ON erp_ven.devolucao_cliente_item_lote (id_devolucao_cliente_item);
