-- Currencies and indexes of values.
CREATE TABLE erp_fin.indice (
  codigo_indice integer PRIMARY KEY,
  descricao     varchar(60)
);
