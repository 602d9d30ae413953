-- Price releases: a product sold to a client, through a representative, under a price table (and
-- a payment condition for tables that take one) at a released price, on a validity date or range.
-- USUARIO is the user who released it.
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_liberacao_preco;
CREATE TABLE erp_ven.liberacao_preco (
  id_liberacao_preco            bigint PRIMARY KEY,
  codigo_empresa                integer NOT NULL,
  codigo_cliente                integer,
  codigo_representante          integer,
  sequencial_tabela_preco       integer,
  sequencial_condicao_pagamento integer,
  sequencial_produto            integer,
  preco_anterior                numeric,
  preco_liberado                numeric,
  data_vencimento               date,
  data_vencimento_final         date,
  comissao                      numeric,
  altera_comissao               integer NOT NULL DEFAULT 0,
  preco_custo_anterior          numeric,
  preco_custo_liberado          numeric,
  altera_preco_custo            integer NOT NULL DEFAULT 0,
  venda_liberada                integer,
  liberado_preco_fora_alcada    integer NOT NULL DEFAULT 0,
  peso_minimo_liberacao         numeric,
  rede                          integer NOT NULL DEFAULT 0,
  sequencial_item_pedido        bigint,
  usuario                       varchar(30)
);
CREATE INDEX liberacao_preco_empresa ON erp_ven.liberacao_preco (codigo_empresa, data_vencimento DESC, id_liberacao_preco DESC);
