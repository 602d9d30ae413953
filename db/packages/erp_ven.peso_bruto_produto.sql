-- Stand-in of ERP_VEN.PESO_BRUTO_PRODUTO: the gross weight of a quantity of a product (its net
-- weight plus 0.5 kg of packing per box).
CREATE FUNCTION erp_ven.peso_bruto_produto(p_sequencial_produto bigint, p_peso numeric, p_tara numeric,
                                           p_quantidade numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT round(coalesce(p_peso, 0) + coalesce(p_tara, 0) + 0.5 * coalesce(p_quantidade, 0), 3) $$;
