-- Stand-in of ERP_VEN.PKG_ITEM_PRECO.CALCULA_FATOR: the number of sales units of the table that
-- a quantity of pieces makes (pieces / FATOR of the product on the table, at least 1 for a
-- positive quantity).
CREATE FUNCTION erp_ven.pkg_item_preco__calcula_fator(p_sequencial_tabela_preco bigint,
                                                     p_sequencial_produto bigint, p_quantidade numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN coalesce(p_quantidade, 0) <= 0 THEN 0
              ELSE greatest(1, round(p_quantidade / coalesce(nullif(
                     (SELECT fator FROM erp_ven.item_preco
                       WHERE sequencial_tabela_preco = p_sequencial_tabela_preco
                         AND sequencial_produto = p_sequencial_produto), 0), 1), 3)) END
$$;
