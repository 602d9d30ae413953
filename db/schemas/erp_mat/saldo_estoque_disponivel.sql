-- Stock available for sale per company and material: boxes and kilograms from production.
CREATE TABLE erp_mat.saldo_estoque_disponivel (
  codigo_empresa           integer NOT NULL,
  codigo_material          integer NOT NULL,
  qtde_disponivel_producao numeric NOT NULL DEFAULT 0,
  peso_disponivel_producao numeric NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_empresa, codigo_material)
);
