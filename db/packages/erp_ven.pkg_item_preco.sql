-- Stand-in of ERP_VEN.PKG_ITEM_PRECO.CALCULA_FATOR: the number of sales units of the table that
-- a quantity of pieces makes (pieces / FATOR of the product on the table, at least 1 for a
-- positive quantity).
--
-- FATOR_QUANTIDADE is the rule on a factor already read (null or 0 counts 1): a plain expression
-- the planner writes into a statement that joins the table's rows itself, so that a list of items
-- reads the factors in one join instead of one query an item.
CREATE FUNCTION erp_ven.pkg_item_preco__fator_quantidade(p_fator numeric, p_quantidade numeric)
  RETURNS numeric
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN coalesce(p_quantidade, 0) <= 0 THEN 0
              ELSE greatest(1, round(p_quantidade / coalesce(nullif(p_fator, 0), 1), 3)) END
$$;

CREATE FUNCTION erp_ven.pkg_item_preco__calcula_fator(p_sequencial_tabela_preco bigint,
                                                     p_sequencial_produto bigint, p_quantidade numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT erp_ven.pkg_item_preco__fator_quantidade(
           (SELECT fator FROM erp_ven.item_preco
             WHERE sequencial_tabela_preco = p_sequencial_tabela_preco
               AND sequencial_produto = p_sequencial_produto), p_quantidade)
$$;
