-- Fiscal classifications of the products (NCM code).
CREATE TABLE IF NOT EXISTS erp_fis.classificacao_fiscal (
  id_classificacao_fiscal integer PRIMARY KEY,
  codigo_ncm              varchar(10),
  descricao               varchar(200)
);
