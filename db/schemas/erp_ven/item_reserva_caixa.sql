-- Boxes (erp_pcp.lote_entrada) reserved for an order item.
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_item_reserva_caixa;
CREATE TABLE erp_ven.item_reserva_caixa (
  id_item_reserva_caixa     bigint PRIMARY KEY DEFAULT nextval('erp_ven.sq_item_reserva_caixa'),
  sequencial_item_pedido    bigint NOT NULL,
  id_lote_entrada           bigint NOT NULL,
  id_pallet                 bigint,
  data_reserva              timestamp,
  usuario_reserva           varchar(30),
  id_lote_separacao_leitura bigint,
  data_cancelamento         timestamp,
  usuario_cancelamento      varchar(30)
);
CREATE INDEX item_reserva_caixa_item ON erp_ven.item_reserva_caixa (sequencial_item_pedido);
