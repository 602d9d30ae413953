-- The sections of a client, each with the price table of that section.
CREATE TABLE erp_ven.secao_comercial_cliente (
  id_secao_comercial      bigint NOT NULL,
  codigo_cliente          integer NOT NULL,
  sequencial_tabela_preco integer,
  PRIMARY KEY (id_secao_comercial, codigo_cliente)
);
