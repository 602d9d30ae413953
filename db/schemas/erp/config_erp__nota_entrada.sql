-- Switches of the incoming-invoice screens (added to the table of the same name): the screens work
-- only with ativa_nota_entrada_unificada = 1; gerar_item_entrada = 1 generates an invoice's items
-- on the database side; the accounting tab, the document-number field and the complement number
-- are shown by the three display switches; returns entered from inicio_nova_dev_financeira on
-- choose their financial rule (refund or set-off); the sales commission closings created from
-- inicio_fechamento_comissao on, and the purchase commission and freight closings created from
-- ini_fechamento_comissao_compra on, are settled by an incoming invoice.
ALTER TABLE erp.config_erp
  ADD COLUMN IF NOT EXISTS ativa_nota_entrada_unificada integer NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS gerar_item_entrada           integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_objeto_custo_entrada integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS documento_nota_entrada       integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS visualiza_numero_complemento integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS compra_grade                 integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS inicio_nova_dev_financeira   timestamp(0),
  ADD COLUMN IF NOT EXISTS inicio_fechamento_comissao   timestamp(0),
  ADD COLUMN IF NOT EXISTS ini_fechamento_comissao_compra timestamp(0);
