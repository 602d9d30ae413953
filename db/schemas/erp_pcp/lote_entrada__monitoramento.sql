-- Total tare of a lot's packages, sent with the gross weight of a trip's items (added to the table of the same name).
ALTER TABLE erp_pcp.lote_entrada ADD COLUMN IF NOT EXISTS tara_total numeric;
