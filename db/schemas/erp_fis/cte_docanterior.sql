-- Previous transport documents (by key) of a CT-e without a trip order.
CREATE SEQUENCE erp_fis.sq_cte_docanterior;
CREATE TABLE erp_fis.cte_docanterior (
  id_cte_docanterior bigint PRIMARY KEY,
  id_cte             bigint NOT NULL,
  chave_acesso       varchar(44)
);
CREATE INDEX cte_docanterior_cte ON erp_fis.cte_docanterior (id_cte);
