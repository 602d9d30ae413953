-- The list of the clients' pending stubs the document console shows after the financial documents:
-- 1 to show it, for invoices that left this many days ago or more without their stub coming back.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS imprime_canhoto_pendente_fat integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS canhoto_pendente_dias        integer;
