-- The customer's expedition file (added to the table of the same name): 1 e-mails the file of
-- every invoice shipped to the customer, in the layout named.
ALTER TABLE erp_fin.cliente
  ADD COLUMN IF NOT EXISTS enviar_arquivo_expedicao_email integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_layout_arquivo_exp_rec      integer;
