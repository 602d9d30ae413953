-- Stock behaviour of an entry category: 'N' when its invoices do not move stock, and the reversal
-- movement type (an outgoing movement) its NF-e needs then.
ALTER TABLE erp_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS atualiza_estoque_entrada        varchar(1),
  ADD COLUMN IF NOT EXISTS tipo_movimentacao_cancelamento  integer;
