-- Stand-in of ERP_MAT.PKG_NOTA_ENTRADA_CUSTO, as far as the payables screens call it.

-- GERA_CUSTO_TITULO_PAGAR: the payable title's cost rows: the invoice's distribution in the share
-- the title is of the invoice, each line rounded to the cent and the remainder on the last cost
-- line, so that they add up to the title's value exactly. Called in the caller's transaction.
--
-- An invoice's distribution covers its whole value and is scaled to the title. A freight invoice
-- spread over the goods it carried (rows of origin 'R') distributes only what its cost objects
-- bear: each of them bears its own share of the title, as of the invoice, and what is no cost
-- object's is said where it goes, on lines without cost object: the ICMS its document credits
-- (recoverable, LC 87/96 art. 20; no cost, RIR/2018 art. 301 §3º) and its share in the unit cost of
-- the stock purchases it carried (erp_mat.frete_item_entrada_custo); whatever is left of the
-- invoice beyond these is a line of its own.
CREATE FUNCTION erp_mat.pkg_nota_entrada_custo__gera_custo_titulo_pagar(p_nota numeric, p_titulo numeric,
                                                                        p_vencimento timestamp)
  RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_valor     numeric;
  v_total     numeric;
  v_documento numeric;
  v_icms      numeric := 0;
  v_estoque   numeric := 0;
  v_base      numeric;
BEGIN
  SELECT valor INTO v_valor FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = p_titulo;
  SELECT sum(valor) INTO v_total FROM erp_mat.nota_entrada_custo WHERE sequencial_nota_entrada = p_nota;
  IF v_valor IS NULL OR coalesce(v_total, 0) = 0 THEN
    RETURN;
  END IF;
  v_base := v_total;
  IF EXISTS (SELECT 1 FROM erp_mat.nota_entrada_custo WHERE sequencial_nota_entrada = p_nota AND origem = 'R') THEN
    SELECT coalesce(n.valor_total, 0) INTO v_documento FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = p_nota;
    SELECT coalesce(sum(i.valor_icms_nfe), 0) INTO v_icms
      FROM erp_mat.item_entrada i
      LEFT JOIN erp_fis.situacao_tributaria st ON st.codigo_situacao_tributaria = i.situacao_tributaria
     WHERE i.sequencial_nota_entrada = p_nota
       AND erp_mat.credita_icms_item_entrada(i.credita_icms, i.codigo_operacao, st.codigo_tipo_tributacao,
                                             i.valor_icms_nfe, erp_mat.estabelecimento_industrial_nota(p_nota));
    SELECT coalesce(sum(f.valor), 0) INTO v_estoque FROM erp_mat.frete_item_entrada_custo f
     WHERE f.sequencial_nota_frete = p_nota;
    v_base := greatest(v_documento, v_total);
  END IF;
  DELETE FROM erp_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = p_titulo;
  INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                          codigo_objeto_custo, valor, origem, observacao)
  SELECT nextval('erp_fin.sq_custo_titulo_pagar'), p_titulo, x.codigo_empenho, x.codigo_objeto_custo,
         CASE WHEN x.ultimo THEN x.parte + (v_valor - x.soma) ELSE x.parte END, 'A', x.observacao
    FROM (SELECT l.*, round(l.valor * v_valor / v_base, 2) AS parte,
                 l.ordem = max(l.ordem) FILTER (WHERE l.custo) OVER () AS ultimo,
                 sum(round(l.valor * v_valor / v_base, 2)) OVER () AS soma
            FROM (SELECT true AS custo, c.id_nota_entrada_custo AS ordem, c.codigo_empenho, c.codigo_objeto_custo, c.valor,
                         NULL::varchar AS observacao
                    FROM erp_mat.nota_entrada_custo c WHERE c.sequencial_nota_entrada = p_nota
                  UNION ALL
                  SELECT false, -3, NULL, NULL, least(v_icms, v_base - v_total),
                         'ICMS do frete creditado: imposto a recuperar, não é custo'
                   WHERE v_base > v_total AND v_icms > 0
                  UNION ALL
                  SELECT false, -2, NULL, NULL, least(v_estoque, v_base - v_total - least(v_icms, v_base - v_total)),
                         'Frete das compras para estoque: no custo unitário dos seus itens'
                   WHERE v_base > v_total AND v_estoque > 0 AND v_base - v_total - v_icms > 0
                  UNION ALL
                  SELECT false, -1, NULL, NULL, v_base - v_total - v_icms - v_estoque,
                         'Parte do frete sem objeto de custo'
                   WHERE v_base - v_total - v_icms - v_estoque > 0) l) x
   ORDER BY x.custo DESC, x.ordem;
END
$$;
