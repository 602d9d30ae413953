-- Returns of outgoing invoices: one row per returned invoice.
CREATE TABLE IF NOT EXISTS erp_mat.nota_devolucao (
  sequencial_nota_devolucao bigint PRIMARY KEY,
  sequencial_nota_saida     bigint NOT NULL,   -- erp_mat.nota_saida returned
  codigo_empresa            integer,
  data_devolucao            timestamp(0)
);
CREATE INDEX IF NOT EXISTS nota_devolucao_nota_saida ON erp_mat.nota_devolucao (sequencial_nota_saida);
