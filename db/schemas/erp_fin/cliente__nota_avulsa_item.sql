-- ORGAO_PUBLICO: 1 for a public body, whose ICMS relief is computed by rate; added to the table
-- of the same name.
ALTER TABLE erp_fin.cliente ADD COLUMN IF NOT EXISTS orgao_publico integer;
