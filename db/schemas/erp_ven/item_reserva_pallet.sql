-- Pallets reserved for an order item, with the quantity taken from each.
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_item_reserva_pallet;
CREATE TABLE erp_ven.item_reserva_pallet (
  id_item_reserva_pallet    bigint PRIMARY KEY DEFAULT nextval('erp_ven.sq_item_reserva_pallet'),
  sequencial_item_pedido    bigint NOT NULL,
  id_pallet                 bigint NOT NULL,
  data_reserva              timestamp,
  usuario_reserva           varchar(30),
  id_lote_separacao_leitura bigint,
  data_cancelamento         timestamp,
  usuario_cancelamento      varchar(30),
  quantidade_reservada      numeric
);
CREATE INDEX item_reserva_pallet_item ON erp_ven.item_reserva_pallet (sequencial_item_pedido);
