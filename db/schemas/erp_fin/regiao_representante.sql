-- The agents (by entity code) allowed to sell in a sales region.
CREATE TABLE erp_fin.regiao_representante (
  sequencial_regiao_venda integer NOT NULL,
  codigo_entidade         integer NOT NULL,
  PRIMARY KEY (sequencial_regiao_venda, codigo_entidade)
);
