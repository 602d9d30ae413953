-- Whether a stock place still takes the material (added to the table of the same name): 0 when
-- it was switched off for it.
ALTER TABLE erp_mat.estoque ADD COLUMN IF NOT EXISTS ativo integer NOT NULL DEFAULT 1;
