-- The export that prints the return invoice of a customer return on the customer's form.
ALTER TABLE erp.config_erp
  ADD COLUMN IF NOT EXISTS imprime_nota_devolucao varchar(100);
