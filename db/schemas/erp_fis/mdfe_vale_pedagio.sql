-- Toll vouchers of the trip of an MDF-e.
CREATE SEQUENCE erp_fis.sq_mdfe_vale_pedagio;
CREATE TABLE erp_fis.mdfe_vale_pedagio (
  id_mdfe_vale_pedagio bigint PRIMARY KEY,
  id_mdfe              bigint NOT NULL,
  fornecedor_cnpj      varchar(14),
  responsavel_cnpj     varchar(14),           -- payer
  num_comprovante      varchar(20),
  valor                numeric(15,2),
  tipo                 varchar(2),
  combinacao_veicular  varchar(2)
);
CREATE INDEX mdfe_vale_pedagio_mdfe ON erp_fis.mdfe_vale_pedagio (id_mdfe);
