-- Links of receivable titles to the outgoing invoices (and orders) they came from.
CREATE TABLE erp_fin.relacionamento_titulo_receber (
  sequencial_titulo_receber bigint NOT NULL,
  sequencial_nota_saida     bigint,
  sequencial_pedido         bigint,
  id_relacionamento_titulo_receb bigint,
  id_venda_pdv              bigint   -- the point-of-sale sale the title came from
);
-- By title, then invoice: a title's links come out in invoice order (its first invoice without a sort).
CREATE INDEX relacionamento_titulo_receber_titulo
  ON erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida);
CREATE INDEX relacionamento_titulo_receber_nota
  ON erp_fin.relacionamento_titulo_receber (sequencial_nota_saida);
CREATE SEQUENCE erp_fin.sq_relacionamento_titulo_receb;
