-- Fleet types; the loading-weight tolerance of a type replaces the company's when both limits are above 0.
CREATE TABLE erp_fro.tipo_frota (
  codigo_tipo                integer PRIMARY KEY,
  descricao                  varchar(60),
  peso_maximo_frota_balancao numeric,
  peso_minimo_frota_balancao numeric,
  capacidade_kg              numeric  -- load capacity of the fleet type
);
