-- Ports of shipment of export orders (the order's port of origin). Created here only when the
-- table's own file has not created it.
CREATE TABLE IF NOT EXISTS erp_ven.porto (
  sequencial_porto  bigint PRIMARY KEY,
  descricao         varchar(100)
);
