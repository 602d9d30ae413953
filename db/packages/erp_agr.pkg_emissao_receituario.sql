-- The unit product of a product: the product of the same material sold by the unit (one unit per
-- box), the product itself when it is one or has no material.
CREATE OR REPLACE FUNCTION erp_agr.produto_unitario(p_sequencial_produto integer) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(
    (SELECT u.sequencial_produto FROM erp_ven.produto p JOIN erp_ven.produto u ON u.codigo_material = p.codigo_material
      WHERE p.sequencial_produto = p_sequencial_produto AND coalesce(u.quantidade_embalagem, 1) = 1
      ORDER BY (u.sequencial_produto = p.sequencial_produto) DESC, u.sequencial_produto LIMIT 1),
    p_sequencial_produto)
$$;

-- The quantity of an invoice item in its purchase unit: divided by the units per box when the
-- product converts by 'E', else multiplied.
CREATE OR REPLACE FUNCTION erp_agr.quantidade_adquirir(p_sequencial_produto integer, p_quantidade numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN p.metodo_conversao = 'E' THEN p_quantidade / nullif(coalesce(p.quantidade_embalagem, 1), 0)
              ELSE p_quantidade * coalesce(p.quantidade_embalagem, 1) END
    FROM erp_ven.produto p WHERE p.sequencial_produto = p_sequencial_produto
$$;

-- Stand-in of ERP_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO: issues, under the agronomist's
-- open ART, one prescription per item of the invoice whose unit product has an order item with a
-- crop on the invoice's order and a prescription for that crop. Items already issued are skipped.
-- Runs in the caller's transaction.
CREATE OR REPLACE FUNCTION erp_agr.pkg_emissao_receituario__imprime_receituario(p_id_agronomo bigint, p_sequencial_nota_saida bigint)
  RETURNS integer
  LANGUAGE plpgsql
AS $$
DECLARE
  v_art bigint;
  v_emitidas integer;
BEGIN
  SELECT id_agronomo_art INTO v_art FROM erp_agr.agronomo_art
   WHERE id_agronomo = p_id_agronomo AND encerrado = 0 ORDER BY id_agronomo_art DESC LIMIT 1;
  IF v_art IS NULL THEN
    RAISE EXCEPTION 'O agrônomo % não possui ART aberta.', p_id_agronomo;
  END IF;
  INSERT INTO erp_agr.emissao_receituario (id_receituario, id_item_saida_produto, id_agronomo, id_agronomo_art)
  SELECT DISTINCT ON (i.id_item_saida_produto) rc.id_receituario, i.id_item_saida_produto, p_id_agronomo, v_art
    FROM erp_ven.item_saida_produto i
    JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida
    JOIN erp_ven.item_pedido ip ON ip.sequencial_pedido = n.sequencial_pedido
                               AND ip.sequencial_produto = erp_agr.produto_unitario(i.sequencial_produto)
                               AND ip.id_cultura IS NOT NULL
    JOIN erp_agr.receituario rc ON rc.sequencial_produto = ip.sequencial_produto AND rc.id_cultura = ip.id_cultura
   WHERE i.sequencial_nota_saida = p_sequencial_nota_saida
     AND NOT EXISTS (SELECT 1 FROM erp_agr.emissao_receituario e WHERE e.id_item_saida_produto = i.id_item_saida_produto)
   ORDER BY i.id_item_saida_produto, rc.id_receituario;
  GET DIAGNOSTICS v_emitidas = ROW_COUNT;
  RETURN v_emitidas;
END $$;
