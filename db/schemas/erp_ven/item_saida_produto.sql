-- Items of the outgoing invoices (erp_mat.nota_saida).
CREATE SEQUENCE erp_ven.sq_item_saida_produto;
CREATE TABLE erp_ven.item_saida_produto (
  id_item_saida_produto      bigint PRIMARY KEY,
  sequencial_nota_saida      bigint NOT NULL,
  sequencial_produto         integer,
  quantidade                 numeric,
  valor_unitario             numeric,
  tipo_unidade_medida        varchar(1),     -- 'U' unit, 'P' weight
  desconto                   numeric,
  peso                       numeric,
  valor_unitario_pauta       numeric,
  codigo_situacao_tributaria varchar(3),
  codigo_natureza_operacao   numeric,
  sequencial_conta_corrente  bigint,
  sequencial_item_pedido bigint,
  valor_total            numeric(15,2),
  aliquota_icms            numeric,
  aliquota_reducao         numeric,
  base_icms                numeric(15,2),   -- computed by the invoice's taxation
  valor_icms               numeric(15,2)
);
CREATE INDEX item_saida_produto_nota ON erp_ven.item_saida_produto (sequencial_nota_saida);
