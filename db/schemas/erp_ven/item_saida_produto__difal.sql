-- The destination state's share of a billed item sold to another state's final consumer who pays
-- no ICMS (DIFAL), as the invoice's taxation computes it: the destination's internal rate and
-- poverty-fund rate, the interstate rate, the destination's part of the difference, the base
-- (single, or grossed up by the destination's rate where its law asks for the double base) and
-- the values of the fund, of the destination and of the issuer's state. Null on the items that
-- owe none.
ALTER TABLE erp_ven.item_saida_produto
  ADD COLUMN IF NOT EXISTS aliq_icms_interna_uf_destino numeric,
  ADD COLUMN IF NOT EXISTS percentual_combate_pobreza   numeric,
  ADD COLUMN IF NOT EXISTS aliquota_icms_inter          numeric,
  ADD COLUMN IF NOT EXISTS percentual_icms_inter_part   numeric,
  ADD COLUMN IF NOT EXISTS base_calculo_icms_uf_destino numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_combate_pobreza        numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_icms_inter_uf_destino  numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_icms_inter_uf_rem      numeric(15,2),
  ADD COLUMN IF NOT EXISTS forma_calculo_difal          varchar(1);
