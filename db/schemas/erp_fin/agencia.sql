-- Bank agencies.
CREATE TABLE erp_fin.agencia (
  codigo_banco   integer     NOT NULL,
  codigo_agencia varchar(10) NOT NULL,
  digito_agencia varchar(2),
  nome           varchar(60),
  PRIMARY KEY (codigo_banco, codigo_agencia)
);
