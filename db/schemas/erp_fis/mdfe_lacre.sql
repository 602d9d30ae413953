-- Seals of the cargo of an MDF-e.
CREATE SEQUENCE erp_fis.sq_mdfe_lacre;
CREATE TABLE erp_fis.mdfe_lacre (
  id_mdfe_lacre bigint PRIMARY KEY,
  id_mdfe       bigint NOT NULL,
  numero_lacre  varchar(60) NOT NULL
);
CREATE INDEX mdfe_lacre_mdfe ON erp_fis.mdfe_lacre (id_mdfe);
