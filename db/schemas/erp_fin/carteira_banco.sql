-- Carteiras of each bank.
CREATE SEQUENCE erp_fin.sq_carteira_banco;
CREATE TABLE erp_fin.carteira_banco (
  id_carteira_banco integer PRIMARY KEY,
  codigo_banco      integer NOT NULL,
  codigo_carteira   integer NOT NULL
);
