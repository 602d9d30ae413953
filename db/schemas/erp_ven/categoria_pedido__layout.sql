-- The print layout (erp_fis.layout_nota_fiscal) of the invoices of an order category.
ALTER TABLE erp_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS id_layout_nota_fiscal integer;
