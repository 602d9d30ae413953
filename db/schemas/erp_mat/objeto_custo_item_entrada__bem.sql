-- The fixed asset a share of an incoming item's cost distribution (objeto_custo_item_entrada.sql)
-- went to, and the history notes an invoice keeps per asset.
ALTER TABLE erp_mat.objeto_custo_item_entrada ADD COLUMN IF NOT EXISTS id_bem integer;

CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_historico_nota_equipamento;
CREATE TABLE IF NOT EXISTS erp_mat.historico_nota_equipamento (
  id_historico_nota_equipamento bigint PRIMARY KEY,
  sequencial_nota_entrada       bigint NOT NULL,
  id_bem                        integer NOT NULL,
  observacoes                   text
);
CREATE INDEX IF NOT EXISTS historico_nota_equipamento_nota ON erp_mat.historico_nota_equipamento (sequencial_nota_entrada);
