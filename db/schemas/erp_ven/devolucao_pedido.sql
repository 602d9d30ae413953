-- Goods returned from an order (the returned order in sequencial_pedido).
CREATE TABLE erp_ven.devolucao_pedido (
  id_devolucao_pedido bigint PRIMARY KEY,
  sequencial_pedido   bigint,
  data_devolucao      timestamp(0)
);
