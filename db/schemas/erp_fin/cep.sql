-- Postal codes (CEP) with their street and city.
CREATE TABLE erp_fin.cep (
  cep           varchar(9) PRIMARY KEY,
  logradouro    varchar(100),
  codigo_cidade integer
);
