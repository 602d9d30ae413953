-- The freight of a purchase order (added to the table of the same name), shown beside the
-- incoming invoices another invoice relates.
ALTER TABLE erp_mat.ordem_compra ADD COLUMN IF NOT EXISTS frete numeric(15,2);
