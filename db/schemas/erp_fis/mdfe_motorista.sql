-- Drivers of an MDF-e; a driver added on the road (inclusion event) is one more row.
CREATE SEQUENCE erp_fis.sq_mdfe_motorista;
CREATE TABLE erp_fis.mdfe_motorista (
  id_mdfe_motorista bigint PRIMARY KEY,
  id_mdfe           bigint NOT NULL,
  id_entidade       bigint,
  nome              varchar(60) NOT NULL,
  cpf               varchar(11)
);
CREATE INDEX mdfe_motorista_mdfe ON erp_fis.mdfe_motorista (id_mdfe);
