-- Cities.
CREATE TABLE erp_fin.cidade (
  codigo_cidade integer PRIMARY KEY,
  nome          varchar(60),
  uf            varchar(2)
);
