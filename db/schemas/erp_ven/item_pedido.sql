-- Items of a sales order: the columns the card checkout reads.
CREATE TABLE erp_ven.item_pedido (
  sequencial_item_pedido bigint PRIMARY KEY,
  sequencial_pedido      bigint NOT NULL,
  codigo_produto         bigint,
  quantidade             numeric(15,3),
  quantidade_peso        numeric(15,3),   -- weight shipped (kg)
  quantidade_expedido    numeric(15,3),
  expedido               integer,         -- 1: shipped
  embalagem              varchar(1),      -- 'L': loose (sold by weight)
  valor_unitario         numeric(15,4),
  peso_medio_estoque     numeric(15,3),    -- average weight of a unit in stock (kg)
  seq_conta_corrente_entrada bigint        -- stock entry the item came from (erp_ven.conta_corrente_produto)
);
CREATE INDEX item_pedido_pedido ON erp_ven.item_pedido (sequencial_pedido);
