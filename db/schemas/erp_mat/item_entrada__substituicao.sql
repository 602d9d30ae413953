-- The added-value margin (MVA, %) by which the ICMS substitution of an incoming item is computed
-- beside the value the supplier's document charged.
ALTER TABLE erp_mat.item_entrada ADD COLUMN IF NOT EXISTS margem_icms_st numeric;
