-- Drivers of a trip (the first one, lowest id, signs the fuel orders).
CREATE SEQUENCE erp_fis.sq_cte_viagem_motorista;
CREATE TABLE erp_fis.cte_viagem_motorista (
  id_cte_viagem_motorista bigint PRIMARY KEY,
  id_cte_viagem           bigint NOT NULL,
  codigo_funcionario      integer,
  nome                    varchar(100),
  cpf                     varchar(11)
);
CREATE INDEX cte_viagem_motorista_viagem ON erp_fis.cte_viagem_motorista (id_cte_viagem);
