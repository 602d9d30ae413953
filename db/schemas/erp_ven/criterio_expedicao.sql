-- How an order item is picked in the warehouse: by production ('P') or expiry ('V') date within a
-- date window, or by lot ('L'), each with a quantity. AUTOMATICO 1: created by the system (FIFO
-- campaigns).
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_criterio_expedicao;
CREATE TABLE erp_ven.criterio_expedicao (
  id_criterio_expedicao  bigint PRIMARY KEY,
  sequencial_item_pedido bigint NOT NULL,
  data_inicial           date,
  data_final             date,
  quantidade             numeric,
  usuario_criacao        varchar(30),
  automatico             integer NOT NULL DEFAULT 0,
  numero_lote            varchar(30),
  criterio               varchar(1)
);
CREATE INDEX criterio_expedicao_item ON erp_ven.criterio_expedicao (sequencial_item_pedido);
