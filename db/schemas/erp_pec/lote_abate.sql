-- Slaughter lots: the cattle of one purchase order slaughtered on a day.
CREATE TABLE IF NOT EXISTS erp_pec.lote_abate (
  id_lote_abate        bigint PRIMARY KEY,
  data                 timestamp(0),
  sequencia            integer,
  id_ordem_compra_gado bigint
);
