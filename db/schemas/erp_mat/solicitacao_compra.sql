-- Purchase requests: the purchase process they went into and the work order they ask for.
CREATE TABLE IF NOT EXISTS erp_mat.solicitacao_compra (
  id_solicitacao_compra    bigint PRIMARY KEY,
  ano_processo             integer,
  numero_processo          integer,
  sequencial_ordem_servico integer
);
