-- The additions of an imported item's import declaration: number, manufacturer (its entity) and
-- the addition's discount.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_item_entrada_adicao;
CREATE TABLE IF NOT EXISTS erp_mat.item_entrada_adicao (
  id_item_entrada_adicao  bigint PRIMARY KEY,
  sequencial_item_entrada bigint NOT NULL,
  numero_adicao           varchar(3),
  codigo_fabricante       bigint,
  desconto                numeric
);
CREATE INDEX IF NOT EXISTS item_entrada_adicao_item ON erp_mat.item_entrada_adicao (sequencial_item_entrada);
