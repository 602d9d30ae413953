-- The slaughter lots a settlement pays.
CREATE TABLE IF NOT EXISTS erp_pec.acerto_lote (
  id_acerto     bigint NOT NULL,
  id_lote_abate bigint NOT NULL,
  PRIMARY KEY (id_acerto, id_lote_abate)
);
