-- Drivers of a CT-e: an employee (erp_rh.funcionario) with the name and CPF the document carries.
CREATE SEQUENCE erp_fis.sq_cte_motorista;
CREATE TABLE erp_fis.cte_motorista (
  id_cte_motorista   bigint PRIMARY KEY,
  id_cte             bigint NOT NULL,
  codigo_funcionario integer,
  nome               varchar(100),
  cpf                varchar(11)
);
CREATE INDEX cte_motorista_cte ON erp_fis.cte_motorista (id_cte);
