-- Order numbers drawn for new orders that were left without being saved. The next new order of
-- the same sequence takes the lowest of them before drawing a new one, so a number the clerk saw
-- and abandoned is not skipped.
CREATE TABLE erp_ven.pedido_numero_devolvido (
  sequencia varchar(100) NOT NULL,
  numero    bigint NOT NULL,
  PRIMARY KEY (sequencia, numero)
);
