-- The destination state's internal ICMS rate and poverty-fund rate for the destination's share
-- (DIFAL) of an item sold there on p_data, one rule for billing and the stand-alone invoice:
--   rate: the state's own in force on that date (erp_ven.aliquota_interna_uf), the one it sets
--     for the product's fiscal classification before its general one; only for a state without
--     any, the rate of the ICMS group row (p_interna_grupo, kept per region);
--   fund: the state's for the classification (its row, else erp_ven.aliquota_fundo_pobreza),
--     else the state's general one; only for a state without any, the group row's own when the
--     row says so (p_tipo_fundo_grupo 'G'). A state whose row gives no fund charges none.
-- possui_aliquota_estado tells whether the state's own row was found.
CREATE OR REPLACE FUNCTION erp_ven.aliquota_interna_destino(p_uf varchar, p_id_classificacao_fiscal integer, p_data date,
                                                            p_interna_grupo numeric, p_tipo_fundo_grupo varchar,
                                                            p_fundo_grupo numeric)
  RETURNS TABLE (aliquota_interna numeric, fundo numeric, possui_aliquota_estado boolean)
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(e.aliquota_interna, nullif(p_interna_grupo, 0)),
         coalesce(CASE WHEN e.id_classificacao_fiscal IS NOT NULL THEN e.percentual_fundo_pobreza END,
                  fp.percentual_fundo_pobreza, e.percentual_fundo_pobreza,
                  CASE WHEN p_tipo_fundo_grupo = 'G' THEN p_fundo_grupo END, 0),
         e.uf IS NOT NULL
    FROM (SELECT 1) um
    LEFT JOIN LATERAL (
      SELECT a.* FROM erp_ven.aliquota_interna_uf a
       WHERE a.uf = p_uf AND a.vigencia_inicial <= coalesce(p_data, current_date)
         AND (a.id_classificacao_fiscal IS NULL OR a.id_classificacao_fiscal = p_id_classificacao_fiscal)
       ORDER BY a.id_classificacao_fiscal IS NULL, a.vigencia_inicial DESC
       LIMIT 1) e ON true
    LEFT JOIN erp_ven.aliquota_fundo_pobreza fp ON fp.uf = p_uf AND fp.id_classificacao_fiscal = p_id_classificacao_fiscal
$$;
