-- The financial distribution of incoming items: the ledger account (codigo_empenho) and cost object
-- each part of an item's value is charged to.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_objeto_custo_item_entrada;
CREATE TABLE IF NOT EXISTS erp_mat.objeto_custo_item_entrada (
  id_objeto_custo_item_entrada bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_objeto_custo_item_entrada'),
  sequencial_nota_entrada      bigint NOT NULL,
  sequencial_item_entrada      bigint,
  codigo_material              bigint,
  codigo_almoxarifado          integer,
  codigo_empenho               integer,
  codigo_objeto_custo          integer,
  valor                        numeric(15,2)
);
CREATE INDEX IF NOT EXISTS objeto_custo_item_entrada_nota ON erp_mat.objeto_custo_item_entrada (sequencial_nota_entrada);
