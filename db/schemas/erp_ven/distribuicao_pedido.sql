-- A grouping of orders: the order it produced (sequencial_pedido) and, in item_distribuicao_pedido,
-- the orders grouped into it.
CREATE TABLE erp_ven.distribuicao_pedido (
  id_distribuicao_pedido bigint PRIMARY KEY,
  sequencial_pedido      bigint
);
