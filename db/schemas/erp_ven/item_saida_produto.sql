-- Items of outgoing invoices.
CREATE TABLE erp_ven.item_saida_produto (
  id_item_saida_produto    bigint PRIMARY KEY,
  sequencial_nota_saida    bigint NOT NULL,
  sequencial_produto       bigint,
  quantidade               numeric,
  valor_unitario           numeric,
  valor_unitario_pauta     numeric,
  tipo_unidade_medida      varchar(1),   -- 'U' unit, 'P' weight
  desconto                 numeric,      -- percent
  peso                     numeric,
  codigo_natureza_operacao numeric,
  aliquota_icms            numeric,
  aliquota_reducao         numeric
);
CREATE INDEX item_saida_produto_nota ON erp_ven.item_saida_produto (sequencial_nota_saida);
CREATE SEQUENCE erp_ven.sq_item_saida_produto;
