-- Makes of fleet vehicles.
CREATE TABLE IF NOT EXISTS erp_fro.marca (
  codigo_marca integer PRIMARY KEY,
  descricao    varchar(60)
);
