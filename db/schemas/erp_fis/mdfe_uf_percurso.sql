-- States the road of an MDF-e crosses, in the order of the key.
CREATE SEQUENCE erp_fis.sq_mdfe_uf_percurso;
CREATE TABLE erp_fis.mdfe_uf_percurso (
  id_mdfe_uf_percurso bigint PRIMARY KEY,
  id_mdfe             bigint NOT NULL,
  uf                  varchar(2) NOT NULL
);
CREATE INDEX mdfe_uf_percurso_mdfe ON erp_fis.mdfe_uf_percurso (id_mdfe);
