-- Stand-ins of the warehouse return-file routines of ERP_VEN.PKG_ROMANEIO. Per line (p_valida_totais
-- 0): the order must belong to the load list and the product be an item of it (obligatory 'O').
-- Per order and product total (p_valida_totais 1): a quantity other than the ordered one is a
-- warning ('A'). The import writes the file's sums as the shipped quantities and weights; the undo
-- clears them, the findings and the stored file.
CREATE FUNCTION erp_ven.pkg_romaneio__valida_arquivo_remessa(
  p_sequencial_romaneio bigint, p_sequencial_pedido text, p_quantidade_caracteres integer, p_codigo_produto text,
  p_quantidade numeric, p_peso numeric, p_codigo_barras text, p_linha text, p_quantidade_expedido numeric,
  p_quantidade_peso numeric, p_quantidade_nota numeric, p_peso_nota numeric, p_valida_totais integer,
  p_valida_total_geral integer) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_item record;
BEGIN
  IF coalesce(p_valida_totais, 0) = 0 THEN
    IF NOT EXISTS (SELECT 1 FROM erp_ven.pedido WHERE sequencial_pedido::text = p_sequencial_pedido
                      AND sequencial_romaneio = p_sequencial_romaneio) THEN
      INSERT INTO erp_ven.romaneio_divergencia (sequencial_romaneio, tipo, descricao)
      VALUES (p_sequencial_romaneio, 'O', 'Linha ' || p_linha || ': pedido ' || coalesce(p_sequencial_pedido, '?')
                                          || ' não pertence ao romaneio');
    ELSIF NOT EXISTS (SELECT 1 FROM erp_ven.item_pedido i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
                       WHERE i.sequencial_pedido::text = p_sequencial_pedido AND p.codigo_produto = p_codigo_produto) THEN
      INSERT INTO erp_ven.romaneio_divergencia (sequencial_romaneio, tipo, descricao)
      VALUES (p_sequencial_romaneio, 'O', 'Linha ' || p_linha || ': produto ' || coalesce(p_codigo_produto, '?')
                                          || ' não consta no pedido ' || p_sequencial_pedido);
    END IF;
    RETURN;
  END IF;
  SELECT sum(i.quantidade) AS quantidade INTO v_item
    FROM erp_ven.item_pedido i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
   WHERE i.sequencial_pedido::text = p_sequencial_pedido AND p.codigo_produto = p_codigo_produto;
  IF v_item.quantidade IS NOT NULL AND v_item.quantidade <> p_quantidade_expedido THEN
    INSERT INTO erp_ven.romaneio_divergencia (sequencial_romaneio, tipo, descricao)
    VALUES (p_sequencial_romaneio, 'A', 'Pedido ' || p_sequencial_pedido || ', produto ' || p_codigo_produto
                                        || ': quantidade ' || p_quantidade_expedido || ' difere da pedida ' || v_item.quantidade);
  END IF;
END $$;

CREATE FUNCTION erp_ven.pkg_romaneio__importacao_remessa(p_sequencial_romaneio bigint) RETURNS void
  LANGUAGE sql
AS $$
  UPDATE erp_ven.item_pedido i
     SET quantidade_expedido = t.quantidade, quantidade_peso = t.peso, quantidade_faturar = t.quantidade, expedido = 1
    FROM (SELECT x.sequencial_pedido, x.codigo_produto, sum(coalesce(x.quantidade, 0)) AS quantidade,
                 sum(coalesce(x.peso, 0)) AS peso
            FROM erp_ven.temp_remessa_armazenagem x WHERE x.sequencial_romaneio = p_sequencial_romaneio
           GROUP BY x.sequencial_pedido, x.codigo_produto) t, erp_ven.produto p
   WHERE p.sequencial_produto = i.sequencial_produto AND p.codigo_produto = t.codigo_produto
     AND i.sequencial_pedido::text = t.sequencial_pedido
$$;

CREATE FUNCTION erp_ven.pkg_romaneio__desfazer_importacao_remessa(p_sequencial_romaneio bigint) RETURNS void
  LANGUAGE sql
AS $$
  UPDATE erp_ven.item_pedido i SET quantidade_expedido = NULL, quantidade_peso = NULL, quantidade_faturar = NULL, expedido = 0
    FROM erp_ven.produto p
   WHERE p.sequencial_produto = i.sequencial_produto
     AND EXISTS (SELECT 1 FROM erp_ven.temp_remessa_armazenagem t
                  WHERE t.sequencial_romaneio = p_sequencial_romaneio AND t.sequencial_pedido = i.sequencial_pedido::text
                    AND t.codigo_produto = p.codigo_produto);
  DELETE FROM erp_ven.temp_remessa_armazenagem WHERE sequencial_romaneio = p_sequencial_romaneio;
  DELETE FROM erp_ven.romaneio_divergencia WHERE sequencial_romaneio = p_sequencial_romaneio;
  UPDATE erp_ven.romaneio SET arquivo_importado = NULL WHERE sequencial_romaneio = p_sequencial_romaneio;
$$;
