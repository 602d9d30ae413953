-- The maintenance service-order quantity an item's distribution share stands for.
ALTER TABLE erp_mat.objeto_custo_item_entrada ADD COLUMN IF NOT EXISTS quantidade_os_manutencao numeric(15,4);
