-- The nature of operation that undoes this one (a sale's, the return of that sale), by its code.
ALTER TABLE erp_mat.natureza_operacao
  ADD COLUMN IF NOT EXISTS codigo_natureza_reversa numeric(5,1);
