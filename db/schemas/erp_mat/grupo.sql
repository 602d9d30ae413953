-- Material groups within a family.
CREATE TABLE IF NOT EXISTS erp_mat.grupo (
  codigo_familia integer NOT NULL,
  codigo_grupo   integer NOT NULL,
  descricao      varchar(100),
  PRIMARY KEY (codigo_familia, codigo_grupo)
);
