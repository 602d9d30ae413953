-- Batches and validity dates of the items of incoming invoices.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_lote_validade;
CREATE TABLE IF NOT EXISTS erp_mat.lote_validade (
  id_lote_validade        bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_lote_validade'),
  sequencial_item_entrada bigint NOT NULL,
  codigo_material         bigint,
  sequencial_produto      integer,
  quantidade              numeric,
  data_validade           timestamp(0),
  numero_lote_fabrica     varchar(40),
  documento               varchar(40),
  referencia              varchar(40),
  referencia2             varchar(40),
  id_item_compra             bigint,
  id_devolucao_cliente_item  bigint,
  etiqueta_impressa          integer
);
CREATE INDEX IF NOT EXISTS lote_validade_item ON erp_mat.lote_validade (sequencial_item_entrada);
