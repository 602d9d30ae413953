-- Expenses of the company's own freight trips (tolls, fuel and the like), per trip and vehicle,
-- with the account and cost object they are charged to; paid through a supplier's incoming
-- invoice, whose item's distribution line then takes the expense (id_objeto_custo_item_entrada).
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_cte_viagem_despesa;
CREATE TABLE IF NOT EXISTS erp_fis.cte_viagem_despesa (
  id_cte_viagem_despesa        bigint PRIMARY KEY DEFAULT nextval('erp_fis.sq_cte_viagem_despesa'),
  id_cte_viagem                bigint NOT NULL,
  codigo_fornecedor            integer NOT NULL,
  id_bem                       integer,
  codigo_conta_contabil        integer,
  codigo_objeto_custo          integer,
  quantidade                   numeric,
  despesa_valor                numeric(15,2),
  id_objeto_custo_item_entrada bigint
);
CREATE INDEX IF NOT EXISTS cte_viagem_despesa_fornecedor ON erp_fis.cte_viagem_despesa (codigo_fornecedor)
  WHERE id_objeto_custo_item_entrada IS NULL;
CREATE INDEX IF NOT EXISTS cte_viagem_despesa_linha ON erp_fis.cte_viagem_despesa (id_objeto_custo_item_entrada);
