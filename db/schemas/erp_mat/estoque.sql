-- Stock of a material in a stock place; a row tells that the place holds the material.
CREATE TABLE erp_mat.estoque (
  codigo_almoxarifado integer NOT NULL,
  codigo_material     integer NOT NULL,
  quantidade          numeric,
  PRIMARY KEY (codigo_almoxarifado, codigo_material)
);
