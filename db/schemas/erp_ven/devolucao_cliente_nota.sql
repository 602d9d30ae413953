-- The outgoing invoices a customer return takes goods back from.
CREATE TABLE IF NOT EXISTS erp_ven.devolucao_cliente_nota (
  id_devolucao_cliente_nota bigint PRIMARY KEY,
  id_devolucao_cliente      bigint NOT NULL,
  sequencial_nota_saida     bigint NOT NULL
);
CREATE INDEX IF NOT EXISTS devolucao_cliente_nota_devolucao ON erp_ven.devolucao_cliente_nota (id_devolucao_cliente);
