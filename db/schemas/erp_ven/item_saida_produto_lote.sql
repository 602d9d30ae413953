-- Weighings (batches) of the items of outgoing invoices.
CREATE TABLE erp_ven.item_saida_produto_lote (
  id_item_saida_produto_lote bigint PRIMARY KEY,
  id_item_saida_produto      bigint NOT NULL,
  id_lote                    bigint,
  peso                       numeric,
  numero_caixa               integer,
  data_producao              timestamp(0)
);
CREATE INDEX item_saida_produto_lote_item ON erp_ven.item_saida_produto_lote (id_item_saida_produto);
CREATE SEQUENCE erp_ven.sq_item_saida_produto_lote;
