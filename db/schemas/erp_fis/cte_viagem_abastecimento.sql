-- Fuel-supply orders of a trip at a fuel station (a supplier). An order is pending while it is
-- neither cancelled nor on an incoming invoice (SEQUENCIAL_NOTA_ENTRADA).
CREATE SEQUENCE erp_fis.sq_cte_viagem_abastecimento;
CREATE TABLE erp_fis.cte_viagem_abastecimento (
  id_cte_viagem_abastecimento bigint PRIMARY KEY,
  codigo_ordem_abastecimento  integer NOT NULL,
  id_cte_viagem               bigint NOT NULL,
  codigo_fornecedor           integer,
  completar_tanque            integer NOT NULL DEFAULT 0,
  quantidade                  numeric(15,3),
  id_entidade_gerente         bigint,
  data_cancelamento           timestamp(0),
  usuario_cancelamento        varchar(30),
  sequencial_nota_entrada     bigint
);
CREATE INDEX cte_viagem_abastecimento_viagem ON erp_fis.cte_viagem_abastecimento (id_cte_viagem);
