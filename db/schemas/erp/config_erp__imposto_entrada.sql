-- Automatic entry-tax rules (added to the table of the same name): empty, the items of incoming
-- invoices take their taxes by hand or from the import's mapping; a date, documents entered on
-- or after that day take CFOP, tax situations and rates from the rules of erp_fis.parametro_imp_ent_*.
ALTER TABLE erp.config_erp
  ADD COLUMN IF NOT EXISTS inicio_imposto_entrada_auto timestamp(0);
