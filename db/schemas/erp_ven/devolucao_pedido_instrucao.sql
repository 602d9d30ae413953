-- Collection instructions given on the titles of an order return.
CREATE TABLE erp_ven.devolucao_pedido_instrucao (
  id_devolucao_pedido          bigint NOT NULL,
  sequencial_instrucao_receber bigint NOT NULL,
  PRIMARY KEY (id_devolucao_pedido, sequencial_instrucao_receber)
);
