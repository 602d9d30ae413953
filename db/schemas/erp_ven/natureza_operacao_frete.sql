-- The CFOP of a freight between two states.
CREATE TABLE erp_ven.natureza_operacao_frete (
  uf_origem                varchar(2) NOT NULL,
  uf_destino               varchar(2) NOT NULL,
  codigo_natureza_operacao numeric NOT NULL,
  PRIMARY KEY (uf_origem, uf_destino)
);
