-- An order registered at Ravex (added to the table of the same name): its own key, the order's
-- state and the source ('API').
ALTER TABLE erp_ven.pedido_integracao
  ADD COLUMN IF NOT EXISTS id_pedido_integracao bigint,
  ADD COLUMN IF NOT EXISTS situacao_pedido      varchar(1),
  ADD COLUMN IF NOT EXISTS nome_arquivo         varchar(100);
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_pedido_integracao;
