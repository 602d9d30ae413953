-- Columns of the order that its save checks read and complete: the export port, the origin of
-- the order ("R": typed outside the order list) and the commercial-agreement discount (whose
-- increment flag is condicao_desconto_acrescer).
ALTER TABLE erp_ven.pedido ADD COLUMN IF NOT EXISTS sequencial_porto bigint;
ALTER TABLE erp_ven.pedido ADD COLUMN IF NOT EXISTS origem varchar(2);
ALTER TABLE erp_ven.pedido ADD COLUMN IF NOT EXISTS condicao_desconto_valor numeric;
