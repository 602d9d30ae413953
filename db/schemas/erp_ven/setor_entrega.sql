-- Delivery sectors: the areas a load list's deliveries are grouped by (automatic freight).
CREATE TABLE IF NOT EXISTS erp_ven.setor_entrega (
  id_setor_entrega     bigint PRIMARY KEY,
  codigo_setor_entrega integer NOT NULL UNIQUE,
  descricao            varchar(60),
  distancia_km         numeric          -- distance of the sector, for freight tables by km
);
