-- The incoming invoices an indirect-export order item comes from: the quantity exported from each
-- and the export registration number (R.E.).
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_item_pedido_exportacao;
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_item_pedido_expedir;  -- keys of the batch-formation links
CREATE TABLE erp_ven.item_pedido_exportacao (
  id_item_pedido_exportacao bigint PRIMARY KEY,
  sequencial_item_pedido    bigint NOT NULL,
  sequencial_nota_entrada   bigint,
  codigo_material           bigint,
  quantidade_exportada      numeric,
  numero_re                 varchar(30),
  sequencial_nota_saida     bigint
);
CREATE INDEX item_pedido_exportacao_item ON erp_ven.item_pedido_exportacao (sequencial_item_pedido);
