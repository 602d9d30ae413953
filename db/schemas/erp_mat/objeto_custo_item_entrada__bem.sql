-- The cost distribution of an incoming invoice's items, with the fixed asset a share went to; and
-- the history notes an invoice keeps per asset.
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
ALTER TABLE erp_mat.objeto_custo_item_entrada ADD COLUMN IF NOT EXISTS id_bem integer;

CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_historico_nota_equipamento;
CREATE TABLE IF NOT EXISTS erp_mat.historico_nota_equipamento (
  id_historico_nota_equipamento bigint PRIMARY KEY,
  sequencial_nota_entrada       bigint NOT NULL,
  id_bem                        integer NOT NULL,
  observacoes                   text
);
CREATE INDEX IF NOT EXISTS historico_nota_equipamento_nota ON erp_mat.historico_nota_equipamento (sequencial_nota_entrada);
