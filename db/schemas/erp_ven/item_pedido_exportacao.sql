-- Link of an export order item to the batch-formation invoice its goods left with, and the
-- export registration number.
CREATE SEQUENCE erp_ven.sq_item_pedido_expedir;
CREATE TABLE erp_ven.item_pedido_exportacao (
  id_item_pedido_exportacao bigint PRIMARY KEY,
  sequencial_item_pedido    bigint NOT NULL,
  codigo_material           integer,
  quantidade_exportada      numeric,
  numero_re                 varchar(30),
  sequencial_nota_saida     bigint
);
CREATE INDEX item_pedido_exportacao_item ON erp_ven.item_pedido_exportacao (sequencial_item_pedido);
