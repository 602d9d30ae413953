-- Settlement types of titles.
CREATE TABLE erp_fin.tipo_baixa (
  codigo_tipo_baixa integer PRIMARY KEY,
  descricao         varchar(100)
);
