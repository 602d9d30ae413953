-- Sales regions.
CREATE TABLE erp_fin.regiao_venda (
  sequencial_regiao_venda integer PRIMARY KEY,
  nome                    varchar(60)
);
