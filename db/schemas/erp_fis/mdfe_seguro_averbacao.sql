-- Endorsement numbers of an MDF-e's cargo insurance.
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_mdfe_seguro_averbacao;
CREATE TABLE erp_fis.mdfe_seguro_averbacao (
  id_mdfe_seguro_averbacao bigint PRIMARY KEY,
  id_mdfe_seguro           bigint NOT NULL,
  numero_averbacao         varchar(40)
);
CREATE INDEX mdfe_seguro_averbacao_seguro ON erp_fis.mdfe_seguro_averbacao (id_mdfe_seguro);
