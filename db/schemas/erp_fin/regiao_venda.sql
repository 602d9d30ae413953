-- Sales regions.
CREATE TABLE erp_fin.regiao_venda (
  sequencial_regiao_venda integer PRIMARY KEY,
  nome                    varchar(60),
  sequencial_setor_venda  integer   -- the sales sector the region belongs to
);
