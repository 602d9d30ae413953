-- Species of titles (duplicata, nota promissória, DUP, TIT, NF, ...).
CREATE SEQUENCE erp_fin.sq_especie_titulo;
CREATE TABLE erp_fin.especie_titulo (
  sequencial_especie_titulo integer PRIMARY KEY,
  codigo_especie            varchar(10) NOT NULL,
  descricao                 varchar(60),
  obrigatorio_rateio_custo_pagar integer NOT NULL DEFAULT 0,  -- 1: the cost distribution must equal the value
  remessa_bancaria          integer DEFAULT 0                -- 1: titles of the species go in bank remittances
);
CREATE UNIQUE INDEX especie_titulo_codigo ON erp_fin.especie_titulo (codigo_especie);
