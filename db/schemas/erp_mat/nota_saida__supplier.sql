-- What the Supplier Pay credit service was told of an outgoing invoice (added to the table of the
-- same name): when its billing, its boletos and its cancellation were sent.
ALTER TABLE erp_mat.nota_saida
  ADD COLUMN IF NOT EXISTS supplier_pay_data_faturada  timestamp(0),
  ADD COLUMN IF NOT EXISTS supplier_pay_data_boletos   timestamp(0),
  ADD COLUMN IF NOT EXISTS supplier_pay_data_cancelada timestamp(0);
