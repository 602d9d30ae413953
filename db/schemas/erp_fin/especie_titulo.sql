-- Species of payable titles (DUP, TIT, NF, ...).
CREATE SEQUENCE erp_fin.sq_especie_titulo;
CREATE TABLE erp_fin.especie_titulo (
  sequencial_especie_titulo integer PRIMARY KEY,
  codigo_especie            varchar(5) NOT NULL UNIQUE,
  descricao                 varchar(60)
);
