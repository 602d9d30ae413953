-- Stand-in of ERP_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA: the social-security retention of
-- an incoming item, the principal one (base x rate / 100) and the additional one (the three
-- special-retirement bases times their rates / 100, summed), each rounded to the cent; an empty
-- value counts as 0. The in values of the two results are not read.
CREATE FUNCTION erp_mat.pkg_item_entrada__calcular_impostos_previdencia(
    p_prev_base_calculo numeric, p_prev_aliquota numeric, INOUT p_valor_principal numeric,
    p_prev_base_15_anos numeric, p_prev_aliquota_15_anos numeric, p_prev_base_20_anos numeric,
    p_prev_aliquota_20_anos numeric, p_prev_base_25_anos numeric, p_prev_aliquota_25_anos numeric,
    INOUT p_valor_adicional numeric)
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT round(coalesce(p_prev_base_calculo, 0) * coalesce(p_prev_aliquota, 0) / 100, 2),
         round((coalesce(p_prev_base_15_anos, 0) * coalesce(p_prev_aliquota_15_anos, 0)
              + coalesce(p_prev_base_20_anos, 0) * coalesce(p_prev_aliquota_20_anos, 0)
              + coalesce(p_prev_base_25_anos, 0) * coalesce(p_prev_aliquota_25_anos, 0)) / 100, 2)
$$;
