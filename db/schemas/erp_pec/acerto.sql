-- Settlements of cattle purchase orders.
CREATE TABLE IF NOT EXISTS erp_pec.acerto (
  id_acerto            bigint PRIMARY KEY,
  id_ordem_compra_gado bigint,
  encerrado            integer
);
