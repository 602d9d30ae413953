-- The supplier's own product codes of the company's materials (cProd of the supplier's NF-e), kept
-- as the supplier writes them.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_material_fornecedor;
CREATE TABLE IF NOT EXISTS erp_mat.material_fornecedor (
  sequencial_material_fornecedor bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_material_fornecedor'),
  codigo_fornecedor              integer NOT NULL,
  codigo_material                bigint NOT NULL,
  descricao                      varchar(120),
  codigo_unidade_medida          varchar(6),
  codigo_material_fornecedor     varchar(60) NOT NULL
);
CREATE INDEX IF NOT EXISTS material_fornecedor_codigo ON erp_mat.material_fornecedor (codigo_fornecedor, codigo_material_fornecedor);
