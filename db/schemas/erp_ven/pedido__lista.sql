-- Columns the order list shows, added to the table of the same name.
-- ID_CONTRATO: the contract the order came from (such orders are not edited from the list);
-- USUARIO_ALTERACAO / USUARIO_CANCELAMENTO: who changed / cancelled the order last.
ALTER TABLE erp_ven.pedido
  ADD COLUMN IF NOT EXISTS id_contrato bigint,
  ADD COLUMN IF NOT EXISTS usuario_alteracao varchar(30),
  ADD COLUMN IF NOT EXISTS usuario_cancelamento varchar(30);
