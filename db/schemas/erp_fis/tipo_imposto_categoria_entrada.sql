-- The entry categories that may use a tax type not allowed for every category.
CREATE TABLE IF NOT EXISTS erp_fis.tipo_imposto_categoria_entrada (
  tipo_imposto                 integer NOT NULL,
  sequencial_categoria_entrada integer NOT NULL,
  PRIMARY KEY (tipo_imposto, sequencial_categoria_entrada)
);
