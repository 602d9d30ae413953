-- CIOT (freight operation code) registrations of an MDF-e and their responsible CNPJ.
CREATE SEQUENCE erp_fis.sq_mdfe_ciot;
CREATE TABLE erp_fis.mdfe_ciot (
  id_mdfe_ciot     bigint PRIMARY KEY,
  id_mdfe          bigint NOT NULL,
  ciot             varchar(12),
  responsavel_cnpj varchar(14)
);
CREATE INDEX mdfe_ciot_mdfe ON erp_fis.mdfe_ciot (id_mdfe);
