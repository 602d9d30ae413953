-- Stand-in of ERP_VEN.CALCULA_PESO_ITENS_PEDIDO: the weight of an order's items that are not cut
-- (rotulo 'CANCELADO'). An item sold by weight weighs its quantity; a unit item its quantity times
-- the product's net weight (per box of a product counted in KG, else divided by the units of its
-- package). Weighings and stored gross weights do not count: this is the order's own weight.
CREATE OR REPLACE FUNCTION erp_ven.calcula_peso_itens_pedido(p_sequencial_pedido bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(sum(CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade
                           ELSE i.quantidade * CASE WHEN coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) = 'KG'
                                                    THEN p.peso_liquido
                                                    ELSE p.peso_liquido / nullif(p.quantidade_embalagem, 0) END END), 0)
    FROM erp_ven.item_pedido i
    LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
   WHERE i.sequencial_pedido = p_sequencial_pedido AND coalesce(i.rotulo, ' ') <> 'CANCELADO'
$$;
