-- Collection species of a client's own.
CREATE TABLE erp_fin.especie_cobranca_cliente (
  codigo_cliente      integer NOT NULL,
  id_especie_cobranca integer NOT NULL,
  padrao              integer,         -- 1: the client's default species
  PRIMARY KEY (codigo_cliente, id_especie_cobranca)
);
