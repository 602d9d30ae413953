-- How a CT-e's freight becomes an item, per entry category: the material and the tax situations and
-- rates of the freight row (learned by the imports, by the description of the row).
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_parametro_import_xml_cte;
CREATE TABLE IF NOT EXISTS erp_mat.parametro_import_xml_cte (
  id_parametro_import_xml_cte  bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_parametro_import_xml_cte'),
  sequencial_categoria_entrada integer NOT NULL,
  material_descricao_de        varchar(120) NOT NULL,
  codigo_material              bigint,
  unidade_medida               varchar(6),
  cst_icms                     varchar(4),
  aliquota_icms                numeric,
  cst_ipi                      varchar(3),
  aliquota_ipi                 numeric,
  cst_pis_cofins               varchar(2),
  aliquota_pis                 numeric,
  aliquota_cofins              numeric,
  UNIQUE (sequencial_categoria_entrada, material_descricao_de)
);
