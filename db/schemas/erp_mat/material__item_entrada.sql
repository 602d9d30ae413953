-- What the item editor of an incoming invoice reads of a material (added to the table of the same name).
ALTER TABLE erp_mat.material
  ADD COLUMN IF NOT EXISTS situacao                      varchar(1),
  ADD COLUMN IF NOT EXISTS utiliza_lote_validade         varchar(1),
  ADD COLUMN IF NOT EXISTS aplicacao_direta              integer,
  ADD COLUMN IF NOT EXISTS destaca_ipi_base_calculo_icms integer;
