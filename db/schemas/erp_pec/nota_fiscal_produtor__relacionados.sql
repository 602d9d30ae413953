-- The cattle purchase order a producer invoice belongs to (added to the table of the same name),
-- by which an incoming invoice finds the cattle receipts of a related producer invoice.
ALTER TABLE erp_pec.nota_fiscal_produtor ADD COLUMN IF NOT EXISTS id_ordem_compra_gado bigint;
CREATE INDEX IF NOT EXISTS nota_fiscal_produtor_ordem ON erp_pec.nota_fiscal_produtor (id_ordem_compra_gado);
