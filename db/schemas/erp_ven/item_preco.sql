-- Prices of the products on a price table: the table price, the band (minimum, maximum), the
-- promotional price and the number of pieces of one sales unit (FATOR).
CREATE TABLE erp_ven.item_preco (
  sequencial_tabela_preco integer NOT NULL,
  sequencial_produto      integer NOT NULL,
  preco                   numeric,
  preco_minimo            numeric,
  preco_maximo            numeric,
  preco_promocao          numeric,
  preco_fifo              numeric,
  fator                   numeric NOT NULL DEFAULT 1,
  venda_liberada          integer NOT NULL DEFAULT 1,
  comissao                numeric,          -- commission proposed for the product on this table
  preco_custo             numeric,          -- cost price of the product on this table
  sequencial_condicao_pagamento integer,      -- tables priced by condition: the condition of the price
  PRIMARY KEY (sequencial_tabela_preco, sequencial_produto)
);
