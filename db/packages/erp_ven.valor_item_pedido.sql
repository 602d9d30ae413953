-- The value of one order item: unit price times the quantity the item is charged by. A shipped
-- item is charged by what was shipped (the weight for items sold by weight and for unit items of
-- products weighed in kilograms, else the boxes), falling back to the ordered quantity; an item
-- not shipped by its quantity, unit items of kilogram products by quantity times the average
-- weight. Not rounded; nulls count 0.
--
-- The rule is written once, with the ordered quantity given apart (p_quantidade stands for the
-- item's own quantity), so that every form below is a plain SQL expression the planner writes
-- into the calling statement instead of calling a function for each row.
CREATE FUNCTION erp_ven.valor_item_pedido_quantidade(i erp_ven.item_pedido, p erp_ven.produto,
                                                    p_quantidade numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(i.valor_unitario, 0) * coalesce(
    CASE
      WHEN i.expedido = 1 AND i.tipo_unidade_medida = 'U'
           AND coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) = 'KG' THEN
        CASE WHEN coalesce(i.quantidade_peso, 0) = 0
             THEN p_quantidade * coalesce(i.peso_medio_estoque, p.peso_liquido, 0)
             ELSE i.quantidade_peso END
      WHEN i.expedido = 1 AND i.tipo_unidade_medida = 'U' THEN
        CASE WHEN coalesce(i.quantidade_expedido, 0) = 0 THEN p_quantidade ELSE i.quantidade_expedido END
      WHEN i.expedido = 1 THEN
        CASE WHEN coalesce(i.quantidade_peso, 0) = 0 THEN p_quantidade ELSE i.quantidade_peso END
      WHEN i.tipo_unidade_medida = 'U' AND coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) = 'KG' THEN
        p_quantidade * coalesce(i.peso_medio_estoque, p.peso_liquido, 0)
      ELSE p_quantidade
    END, 0)
$$;

CREATE FUNCTION erp_ven.valor_item_pedido(i erp_ven.item_pedido, p erp_ven.produto) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT erp_ven.valor_item_pedido_quantidade(i, p, i.quantidade)
$$;

-- The value of an order: its items not labelled "CANCELADO", each rounded to the cent.
CREATE FUNCTION erp_ven.valor_pedido(p_sequencial_pedido bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(sum(round(erp_ven.valor_item_pedido(i, p), 2)), 0)
    FROM erp_ven.item_pedido i
    LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
   WHERE i.sequencial_pedido = p_sequencial_pedido
     AND coalesce(i.rotulo, ' ') <> 'CANCELADO'
$$;

-- The same value with the item's quantity first rounded to 3 decimals when asked (orders priced
-- in a foreign currency, whose totals keep their decimals).
CREATE FUNCTION erp_ven.valor_item_pedido(i erp_ven.item_pedido, p erp_ven.produto, p_arredonda_quantidade boolean)
  RETURNS numeric LANGUAGE sql STABLE
AS $$
  SELECT erp_ven.valor_item_pedido_quantidade(
           i, p, CASE WHEN p_arredonda_quantidade THEN round(i.quantidade, 3) ELSE i.quantidade END)
$$;

-- Whether an order item is charged by its weight (its unit price is a price per kilogram): items
-- sold by weight, and unit items of products weighed in kilograms (a box of beef priced by the
-- kilogram). Their invoice items are in the weight unit; the others in the product's own unit.
CREATE FUNCTION erp_ven.item_pedido_por_peso(i erp_ven.item_pedido, p erp_ven.produto) RETURNS boolean
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(i.tipo_unidade_medida, 'U') = 'P'
         OR coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) = 'KG'
$$;
