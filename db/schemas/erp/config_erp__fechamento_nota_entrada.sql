-- Closing of incoming invoices: freight invoices of carriers with instalment rules take their
-- payables from those rules when UTILIZA_FECHAMENTO_FIN_FRETE is 1.
ALTER TABLE erp.config_erp ADD COLUMN IF NOT EXISTS utiliza_fechamento_fin_frete integer NOT NULL DEFAULT 0;
