-- Contracting parties of the transport of an MDF-e.
CREATE SEQUENCE erp_fis.sq_mdfe_contratante;
CREATE TABLE erp_fis.mdfe_contratante (
  id_mdfe_contratante bigint PRIMARY KEY,
  id_mdfe             bigint NOT NULL,
  cpf                 varchar(11),
  cnpj                varchar(14),
  nome                varchar(60),
  id_estrangeiro      varchar(20),
  numero_contrato     varchar(20),
  valor_contrato      numeric(15,2)
);
CREATE INDEX mdfe_contratante_mdfe ON erp_fis.mdfe_contratante (id_mdfe);
