-- The load list of an outgoing invoice (added apart, so that it stays one column whoever else
-- adds it to erp_mat.nota_saida).
ALTER TABLE erp_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_romaneio bigint;
