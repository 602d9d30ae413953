-- The staff function of drivers, whose employees the MDF-e driver lookup offers.
ALTER TABLE erp.config_erp ADD COLUMN IF NOT EXISTS codigo_funcao_motorista integer;
