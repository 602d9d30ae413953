-- Stand-in of ERP_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA: a quantity of a sales
-- product in its material's stock unit. A product in the material's own unit counts as it is;
-- another unit converts by the material's factor for that unit, else by the product's packaging
-- quantity, else one for one.
CREATE FUNCTION erp_ven.pkg_conta_corrente_produto__quantidade_convertida(p_sequencial_produto bigint, p_quantidade numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN p.codigo_unidade_medida IS NOT DISTINCT FROM m.codigo_unidade_medida THEN p_quantidade
              ELSE p_quantidade * coalesce(nullif(c.fator, 0), nullif(p.quantidade_embalagem, 0), 1) END
    FROM erp_ven.produto p
    LEFT JOIN erp_mat.material m ON m.codigo_material = p.codigo_material
    LEFT JOIN erp_mat.conversao_unidade c ON c.codigo_material = p.codigo_material
                                         AND c.unidade_medida_conversao = p.codigo_unidade_medida
   WHERE p.sequencial_produto = p_sequencial_produto
$$;
