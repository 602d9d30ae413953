-- Species of titles (duplicata, nota promissória, DUP, TIT, NF, ...).
CREATE SEQUENCE erp_fin.sq_especie_titulo;
CREATE TABLE erp_fin.especie_titulo (
  sequencial_especie_titulo integer PRIMARY KEY,
  codigo_especie            varchar(10) NOT NULL,
  descricao                 varchar(60)
);
CREATE UNIQUE INDEX especie_titulo_codigo ON erp_fin.especie_titulo (codigo_especie);
