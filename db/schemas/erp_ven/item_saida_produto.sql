-- Items of the outgoing invoices.
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_item_saida_produto;
CREATE TABLE erp_ven.item_saida_produto (
  id_item_saida_produto  bigint PRIMARY KEY,
  sequencial_nota_saida  bigint NOT NULL,
  sequencial_item_pedido bigint,
  sequencial_produto     integer,
  quantidade             numeric,
  valor_unitario         numeric,
  valor_unitario_pauta   numeric,
  valor_total            numeric(15,2),
  tipo_unidade_medida    varchar(1),      -- 'U' unit, 'P' weight
  sequencial_conta_corrente bigint,
  desconto               numeric,         -- percent
  peso                   numeric,
  codigo_natureza_operacao numeric,
  aliquota_icms            numeric,
  aliquota_reducao         numeric
);
CREATE INDEX item_saida_produto_nota ON erp_ven.item_saida_produto (sequencial_nota_saida);
