-- The finance mailbox of a company, which the service invoices of the Birigui layout carry.
ALTER TABLE erp_fis.empresa
  ADD COLUMN IF NOT EXISTS email_financeiro varchar(100);
