-- Sales representatives (agents).
CREATE TABLE erp_fin.representante (
  codigo_representante integer PRIMARY KEY,
  razao_social         varchar(100)
);
