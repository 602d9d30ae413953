-- Stand-in of ERP_MAT.PKG_NOTA_ENTRADA_CUSTO, as far as the payables screens call it.

-- GERA_CUSTO_TITULO_PAGAR: the payable title's cost rows become the invoice's distribution scaled
-- to the title's value, each line rounded to the cent and the remainder on the last line, so
-- that they add up to the value exactly. Called in the caller's transaction.
CREATE FUNCTION erp_mat.pkg_nota_entrada_custo__gera_custo_titulo_pagar(p_nota numeric, p_titulo numeric,
                                                                        p_vencimento timestamp)
  RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_valor numeric;
  v_total numeric;
BEGIN
  SELECT valor INTO v_valor FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = p_titulo;
  SELECT sum(valor) INTO v_total FROM erp_mat.nota_entrada_custo WHERE sequencial_nota_entrada = p_nota;
  IF v_valor IS NULL OR coalesce(v_total, 0) = 0 THEN
    RETURN;
  END IF;
  DELETE FROM erp_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = p_titulo;
  INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                          codigo_objeto_custo, valor, origem)
  SELECT nextval('erp_fin.sq_custo_titulo_pagar'), p_titulo, x.codigo_empenho, x.codigo_objeto_custo,
         CASE WHEN x.ultimo THEN x.parte + (v_valor - x.soma) ELSE x.parte END, 'A'
    FROM (SELECT c.*, round(c.valor * v_valor / v_total, 2) AS parte,
                 row_number() OVER (ORDER BY c.id_nota_entrada_custo DESC) = 1 AS ultimo,
                 sum(round(c.valor * v_valor / v_total, 2)) OVER () AS soma
            FROM erp_mat.nota_entrada_custo c WHERE c.sequencial_nota_entrada = p_nota) x
   ORDER BY x.id_nota_entrada_custo;
END
$$;
