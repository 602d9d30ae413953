-- The service components of a CT-e and their values.
CREATE SEQUENCE erp_fis.sq_cte_servico_componente;
CREATE TABLE erp_fis.cte_servico_componente (
  id_cte_servico_componente    bigint PRIMARY KEY,
  id_cte                       bigint NOT NULL,
  id_cte_componente_transporte bigint NOT NULL,
  valor                        numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX cte_servico_componente_cte ON erp_fis.cte_servico_componente (id_cte);
