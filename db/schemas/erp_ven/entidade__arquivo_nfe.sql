-- The country of an entity (erp_fis.pais), added to the table of the same name.
ALTER TABLE erp_ven.entidade
  ADD COLUMN IF NOT EXISTS codigo_pais integer;
