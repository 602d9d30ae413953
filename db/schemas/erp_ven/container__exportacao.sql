-- Indirect export: the container carries goods bought from exporting-trade suppliers, and its
-- export registration (R.E.).
ALTER TABLE erp_ven.container
  ADD COLUMN IF NOT EXISTS exportacao_indireta integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_exportacao varchar(30);
