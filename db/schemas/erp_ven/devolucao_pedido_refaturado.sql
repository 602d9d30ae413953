-- The orders that re-invoice the goods of a return (the new order in sequencial_pedido).
CREATE TABLE erp_ven.devolucao_pedido_refaturado (
  id_devolucao_pedido bigint NOT NULL,
  sequencial_pedido   bigint NOT NULL,
  PRIMARY KEY (id_devolucao_pedido, sequencial_pedido)
);
