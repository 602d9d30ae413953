-- The nature of operation (CFOP) of an own incoming invoice, as its return invoice prints it.
ALTER TABLE erp_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS codigo_natureza_operacao integer;
