-- The load list of an outgoing invoice (added apart, so that it stays one column whoever else
-- adds it to erp_mat.nota_saida).
ALTER TABLE erp_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_romaneio bigint;
-- The invoice's number, exit date and client, and the order billed against an invoice issued in
-- advance (null: not used for such an order), as the load-list screens read them.
ALTER TABLE erp_mat.nota_saida ADD COLUMN IF NOT EXISTS nota_saida integer;
ALTER TABLE erp_mat.nota_saida ADD COLUMN IF NOT EXISTS data_saida timestamp(0);
ALTER TABLE erp_mat.nota_saida ADD COLUMN IF NOT EXISTS codigo_cliente integer;
ALTER TABLE erp_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_pedido_faturado bigint;
