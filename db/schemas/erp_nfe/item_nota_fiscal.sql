-- Items of an electronic fiscal document: the material, its CFOP and quantity.
CREATE TABLE erp_nfe.item_nota_fiscal (
  id_item_nota_fiscal bigint PRIMARY KEY,
  id_nota_fiscal      bigint NOT NULL,
  codigo_material     bigint,
  cfop                numeric(5,0),           -- e.g. 5504
  quantidade          numeric,
  unidade_medida      varchar(6)
);
CREATE INDEX IF NOT EXISTS item_nota_fiscal_nota ON erp_nfe.item_nota_fiscal (id_nota_fiscal);
