-- The print layout (erp_fis.layout_nota_fiscal) of the invoices of an entry category.
ALTER TABLE erp_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS id_layout_nota_fiscal integer;
