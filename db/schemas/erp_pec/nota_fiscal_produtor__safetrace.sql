-- The cattle reception a producer invoice came with (added to the table of the same name), read
-- by the traceability documents.
ALTER TABLE erp_pec.nota_fiscal_produtor ADD COLUMN IF NOT EXISTS id_recebimento_gado bigint;
