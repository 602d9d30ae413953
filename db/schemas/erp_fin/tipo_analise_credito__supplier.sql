-- Supplier Pay credit analysis (added to the table of the same name): 1 sends the billing of an
-- NF-e issued in FS-DA contingency to Supplier while the NF-e is still in processing.
ALTER TABLE erp_fin.tipo_analise_credito
  ADD COLUMN IF NOT EXISTS supplier_envio_nfe_fsda integer DEFAULT 0;
