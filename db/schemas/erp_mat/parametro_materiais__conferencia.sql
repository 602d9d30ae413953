-- The conference of incoming invoices against their purchase orders, per company: whether settling
-- divergences needs a permitted user, and the tolerances.
ALTER TABLE erp_mat.parametro_materiais
  ADD COLUMN IF NOT EXISTS permite_baixar_divergencia_ne integer NOT NULL DEFAULT 0,
  -- the tolerance of the conference, in percent of the ordered quantity and of the unit price
  ADD COLUMN IF NOT EXISTS tolerancia_quantidade_oc numeric(7,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tolerancia_preco_oc      numeric(7,4) NOT NULL DEFAULT 0;
