-- How the lines of a stand-alone invoice of the category are typed: by total instead of unit price
-- (LANCAR_ITEM_VALOR_TOTAL), with fixed assets written off ('B'), transferred ('T') or moved
-- (CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL); added to the table of the same name.
ALTER TABLE erp_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS lancar_item_valor_total       integer,
  ADD COLUMN IF NOT EXISTS controle_patrimonial          integer,
  ADD COLUMN IF NOT EXISTS operacao_controle_patrimonial varchar(1);
