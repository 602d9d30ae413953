-- Lots shipped for an order item (one row per lot read at shipping).
CREATE TABLE erp_ven.item_pedido_lote (
  id_item_pedido_lote    bigint PRIMARY KEY,
  sequencial_item_pedido bigint NOT NULL,
  quantidade             numeric,
  peso                   numeric,
  codigo_produto         bigint,          -- product of the batch
  codigo_almoxarifado    integer,        -- warehouse
  id_lote                varchar(60),  -- batch key of the box (weight import)
  numero_caixa           varchar(20),
  data_producao          timestamp(0),
  sequencial_produto     integer,
  data_movimentacao      timestamp(0),
  peso_embalagem         numeric,
  distribuido            integer NOT NULL DEFAULT 0,  -- 1: taken by an outgoing-invoice item,
  id_item_saida_produto  bigint,                      -- that item (erp_ven.item_saida_produto)
  id_lote_validade          bigint,
  id_item_prateleira        bigint,
  sequencial_conta_corrente bigint,
  data_devolucao            timestamp(0),
  id_item_recepcao_produto  bigint,
  conta_corrente_cancelada  integer,
  liberado                  integer,
  usuario_criacao           varchar(30)
);
CREATE INDEX item_pedido_lote_item ON erp_ven.item_pedido_lote (sequencial_item_pedido);
-- The batches an outgoing-invoice item took: released, weighed and totalled by that item's key
-- (without it each of those statements reads every batch ever shipped).
CREATE INDEX item_pedido_lote_item_saida ON erp_ven.item_pedido_lote (id_item_saida_produto)
  WHERE id_item_saida_produto IS NOT NULL;
