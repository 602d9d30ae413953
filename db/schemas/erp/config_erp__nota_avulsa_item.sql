-- METODO_PIS_COFINS: "METODO_A" PIS/COFINS typed by situation and rate on stand-alone invoice
-- lines, "METODO_B" taken from the fiscal classification; added to the table of the same name.
ALTER TABLE erp.config_erp ADD COLUMN IF NOT EXISTS metodo_pis_cofins varchar(20);
