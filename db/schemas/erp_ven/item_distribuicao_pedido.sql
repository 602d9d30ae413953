-- The orders grouped into one grouping of orders (erp_ven.distribuicao_pedido).
CREATE TABLE erp_ven.item_distribuicao_pedido (
  id_distribuicao_pedido bigint,
  sequencial_pedido      bigint
);
CREATE INDEX item_distribuicao_pedido_pedido ON erp_ven.item_distribuicao_pedido (sequencial_pedido);
