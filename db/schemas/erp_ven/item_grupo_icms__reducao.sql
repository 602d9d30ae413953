-- Reduction of the ICMS base the group's row grants (a percentage; 0 or null: none). The
-- stand-alone invoice forms that print the reduced bases list the rates of the rows that have one.
ALTER TABLE erp_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS reducao numeric;
