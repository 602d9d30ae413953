-- Whether a PIS/COFINS situation enters the average cost of an incoming item (its credit switches
-- follow it) (added to the table of the same name).
ALTER TABLE erp_fis.situacao_tributaria_pis_cofins ADD COLUMN IF NOT EXISTS incide_custo_medio integer;
