-- Conservation types of the products ('RESFRIADO', 'CONGELADO', ...).
CREATE TABLE IF NOT EXISTS erp_ven.tipo_conservacao (
  id_tipo_conservacao integer PRIMARY KEY,
  descricao           varchar(60)
);
ALTER TABLE erp_ven.produto ADD COLUMN IF NOT EXISTS id_tipo_conservacao integer;
