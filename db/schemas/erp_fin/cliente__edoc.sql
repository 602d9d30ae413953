-- What the NF-e reads of the recipient's client row (added to the table of the same name).
ALTER TABLE erp_fin.cliente
  ADD COLUMN IF NOT EXISTS consumidor_final integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS email            varchar(200);
