-- The fiscal document model (erp_fis.modelo_documento_efd) of an entry category's invoices.
ALTER TABLE erp_mat.categoria_nota_entrada ADD COLUMN IF NOT EXISTS id_modelo_documento_efd integer;
