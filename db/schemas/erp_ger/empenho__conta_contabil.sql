-- The ledger account of a commitment under the unified chart; added to the table of the same name.
ALTER TABLE erp_ger.empenho ADD COLUMN IF NOT EXISTS codigo_conta_contabil integer;
