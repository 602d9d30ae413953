-- The collection species allowed in a sales region (a region without rows allows every species).
CREATE TABLE erp_fin.regiao_especie_cobranca (
  sequencial_regiao_venda integer NOT NULL,
  id_especie_cobranca     integer NOT NULL,
  PRIMARY KEY (sequencial_regiao_venda, id_especie_cobranca)
);
