-- Discounts of outgoing invoices (TIPO: 'PR' promotional, 'ES' special, 'CO' granted, 'TR' exchange,
-- 'SF' Suframa, 'IC' ICMS waived).
CREATE TABLE erp_mat.nota_saida_desconto (
  id_nota_saida_desconto bigint PRIMARY KEY,
  sequencial_nota_saida  bigint NOT NULL,
  tipo                   varchar(2),
  valor                  numeric,
  percentual             numeric
);
CREATE INDEX nota_saida_desconto_nota ON erp_mat.nota_saida_desconto (sequencial_nota_saida);
CREATE SEQUENCE erp_mat.sq_nota_saida_desconto;
