-- The orders that re-invoice the goods of a return (the new order in sequencial_pedido).
CREATE SEQUENCE erp_ven.sq_devolucao_pedido_refaturado;
CREATE TABLE erp_ven.devolucao_pedido_refaturado (
  id_devolucao_pedido bigint NOT NULL,
  sequencial_pedido   bigint NOT NULL,
  id_devolucao_pedido_refaturado bigint NOT NULL DEFAULT nextval('erp_ven.sq_devolucao_pedido_refaturado'),
  PRIMARY KEY (id_devolucao_pedido, sequencial_pedido)
);
