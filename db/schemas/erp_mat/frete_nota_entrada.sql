-- The goods invoices a freight invoice carried ("Rateio de Frete" of the incoming-invoice editor):
-- one row per goods invoice of the freight invoice SEQUENCIAL_NOTA_FRETE.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_frete_nota_entrada;
CREATE TABLE IF NOT EXISTS erp_mat.frete_nota_entrada (
  sequencial_frete_nota_entrada bigint PRIMARY KEY,
  sequencial_nota_frete         bigint NOT NULL,
  sequencial_nota_entrada       bigint
);
CREATE INDEX IF NOT EXISTS frete_nota_entrada_frete ON erp_mat.frete_nota_entrada (sequencial_nota_frete);
