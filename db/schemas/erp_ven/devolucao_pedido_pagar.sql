-- Payable titles entered in favour of the customer for a return.
CREATE SEQUENCE erp_ven.sq_devolucao_pedido_pagar;
CREATE TABLE erp_ven.devolucao_pedido_pagar (
  id_devolucao_pedido_pagar bigint PRIMARY KEY,
  id_devolucao_pedido       bigint NOT NULL,
  sequencial_titulo_pagar   bigint NOT NULL
);
