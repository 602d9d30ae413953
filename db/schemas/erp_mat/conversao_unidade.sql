-- The units a material may also be counted in (its conversion units).
CREATE TABLE erp_mat.conversao_unidade (
  codigo_material          bigint NOT NULL,
  unidade_medida_conversao varchar(6) NOT NULL,
  fator                    numeric,
  PRIMARY KEY (codigo_material, unidade_medida_conversao)
);
