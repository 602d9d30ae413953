-- Postal codes (NNNNN-NNN) and their streets.
CREATE TABLE erp_fin.cep (
  cep           varchar(9) PRIMARY KEY,
  logradouro    varchar(200),
  codigo_cidade bigint,
  bairro        varchar(100)
);
