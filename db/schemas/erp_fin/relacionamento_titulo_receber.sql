-- Links of receivable titles to the outgoing invoices (and orders) they came from.
CREATE TABLE erp_fin.relacionamento_titulo_receber (
  sequencial_titulo_receber bigint NOT NULL,
  sequencial_nota_saida     bigint,
  sequencial_pedido         bigint
);
CREATE INDEX relacionamento_titulo_receber_titulo
  ON erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber);
CREATE INDEX relacionamento_titulo_receber_nota
  ON erp_fin.relacionamento_titulo_receber (sequencial_nota_saida);
