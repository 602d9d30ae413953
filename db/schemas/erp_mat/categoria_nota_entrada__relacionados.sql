-- Whether an invoice of the category may relate outgoing invoices (or whole load lists) that
-- another incoming invoice already relates (1 = allowed); added to the table of the same name.
ALTER TABLE erp_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS permite_relacionar_romaneio integer NOT NULL DEFAULT 0;
