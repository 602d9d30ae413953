-- The intermediary of the sales of an order category (NF-e intermediary group).
ALTER TABLE erp_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS cnpj_intermediador  varchar(14),
  ADD COLUMN IF NOT EXISTS identificacao_perfil varchar(60);
