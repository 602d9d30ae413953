-- The service components of one complement and their values.
CREATE SEQUENCE erp_fis.sq_cte_complemento_componente;
CREATE TABLE erp_fis.cte_complemento_componente (
  id_cte_complemento_componente bigint PRIMARY KEY,
  id_cte_complemento            bigint NOT NULL,
  id_cte_componente_transporte  bigint NOT NULL,
  valor                         numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX cte_complemento_componente_compl ON erp_fis.cte_complemento_componente (id_cte_complemento);
