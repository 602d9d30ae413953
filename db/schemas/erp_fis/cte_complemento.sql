-- The CT-e a complement CT-e (TIPO_CTE 1) complements.
CREATE SEQUENCE erp_fis.sq_cte_complemento;
CREATE TABLE erp_fis.cte_complemento (
  id_cte_complemento      bigint PRIMARY KEY,
  id_cte                  bigint NOT NULL,
  chave_cte_complementado varchar(44) NOT NULL
);
CREATE INDEX cte_complemento_cte ON erp_fis.cte_complemento (id_cte);
