-- The name of a ledger account; added to the table of the same name.
ALTER TABLE erp_fis.conta_contabil ADD COLUMN IF NOT EXISTS descricao varchar(200);
