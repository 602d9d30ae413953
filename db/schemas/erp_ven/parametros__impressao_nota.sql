-- What the customer invoice layouts read of the company's billing parameters, added to the table
-- of the same name: 1 prints the invoice's freight in the freight box whatever the freight price
-- found; the percentage of the ICMS base (0: the layouts print the ICMS summary); the kind of
-- invoice form (1 or 3: the exit mark is printed); 1 prints the items' IPI columns.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS imprime_frete_nota integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentual_base numeric NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS imprime_tipo_nota integer NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS imprime_ipi_nota integer NOT NULL DEFAULT 0;
