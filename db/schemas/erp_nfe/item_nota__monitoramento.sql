-- Trip monitoring of an NF-e item (added to the table of the same name).
ALTER TABLE erp_nfe.item_nota
  ADD COLUMN IF NOT EXISTS quantidade_volumes          numeric,      -- boxes of the item
  ADD COLUMN IF NOT EXISTS id_integracao_monitoramento varchar(40);  -- the item's id at Ravex
