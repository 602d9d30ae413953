-- Accounting parameters by name.
CREATE TABLE erp_fis.parametro_contabil (
  nome    varchar(60) PRIMARY KEY,
  valor_n numeric,
  valor_c varchar(200)
);
