-- The cost object a company's automatically stored payable titles are charged to.
ALTER TABLE erp_fis.empresa ADD COLUMN IF NOT EXISTS codigo_objeto_custo integer;
