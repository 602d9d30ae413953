-- An animal purchase order's total and emission day, as the import form lists the orders.
ALTER TABLE erp_pec.ordem_compra_gado
  ADD COLUMN IF NOT EXISTS valor_total  numeric(15,2),
  ADD COLUMN IF NOT EXISTS data_emissao date;
