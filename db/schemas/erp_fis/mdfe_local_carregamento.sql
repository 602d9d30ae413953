-- Loading places of an MDF-e (municipality and postal code).
CREATE SEQUENCE erp_fis.sq_mdfe_local_carregamento;
CREATE TABLE erp_fis.mdfe_local_carregamento (
  id_mdfe_local_carregamento bigint PRIMARY KEY,
  id_mdfe                    bigint NOT NULL,
  id_cidade                  bigint,               -- erp_fin.cidade
  cep                        varchar(9)
);
CREATE INDEX mdfe_local_carregamento_mdfe ON erp_fis.mdfe_local_carregamento (id_mdfe);
