-- States (UF) and their regions.
CREATE TABLE erp_mat.estado (
  uf               varchar(2) PRIMARY KEY,
  nome             varchar(60),
  codigo_regiao_uf varchar(10)
);
