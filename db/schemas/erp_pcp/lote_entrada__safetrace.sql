-- What traceability reads of a produced box (added to the table of the same name): its shipping
-- pallet, the slaughter date of its raw material, its production table and, for a received box,
-- the received item.
ALTER TABLE erp_pcp.lote_entrada
  ADD COLUMN IF NOT EXISTS id_pallet_expedicao      bigint,
  ADD COLUMN IF NOT EXISTS data_abate               timestamp(0),
  ADD COLUMN IF NOT EXISTS id_tabela_pcp            bigint,
  ADD COLUMN IF NOT EXISTS id_item_recepcao_produto bigint;
