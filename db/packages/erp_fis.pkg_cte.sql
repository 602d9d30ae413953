-- Stand-ins of the CT-e package erp_fis.pkg_cte, as small as the console's callers need.

-- cancelar_cte: the database side of a CT-e that the tax authority cancelled ('C') or denied
-- ('G'): the CT-e takes that situation; a cancellation keeps its date and user.
CREATE FUNCTION erp_fis.pkg_cte__cancelar_cte(p_id_cte bigint, p_data timestamp, p_tipo varchar)
  RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF p_tipo NOT IN ('C', 'G') THEN
    RAISE EXCEPTION 'Tipo de cancelamento de CT-e inválido: %', p_tipo;
  END IF;
  UPDATE erp_fis.cte
     SET situacao = p_tipo,
         data_cancelamento = CASE WHEN p_tipo = 'C' THEN coalesce(data_cancelamento, p_data) ELSE data_cancelamento END,
         usuario_cancelamento = CASE WHEN p_tipo = 'C' THEN coalesce(usuario_cancelamento, upper(session_user))
                                     ELSE usuario_cancelamento END
   WHERE id_cte = p_id_cte;
END $$;

-- gerar_nota_entrada_carta_frete: the incoming invoice of the freight letter of a CT-e (the
-- subcontracted owner's freight, net of the advance), once per letter.
CREATE FUNCTION erp_fis.pkg_cte__gerar_nota_entrada_carta_frete(p_id_cte bigint)
  RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  r record;
BEGIN
  -- The CT-e's freight letters are locked before the test of "not yet generated": sessions
  -- generating for the same CT-e wait for each other, and the later ones find the invoice made.
  PERFORM 1 FROM erp_fis.cte_carta_frete f WHERE f.id_cte = p_id_cte ORDER BY f.sequencial_carta_frete FOR UPDATE;
  FOR r IN SELECT f.sequencial_carta_frete, f.total_subcontratacao, c.codigo_empresa, c.numero_documento, c.serie
             FROM erp_fis.cte_carta_frete f JOIN erp_fis.cte c ON c.id_cte = f.id_cte
            WHERE f.id_cte = p_id_cte
              AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.sequencial_carta_frete = f.sequencial_carta_frete)
  LOOP
    LOCK TABLE erp_mat.nota_entrada IN SHARE ROW EXCLUSIVE MODE;
    INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, valor_total, origem,
                                      data_entrada, data_emissao, especie, serie, situacao, sequencial_carta_frete)
    SELECT coalesce(max(sequencial_nota_entrada), 0) + 1, r.codigo_empresa, r.numero_documento, r.total_subcontratacao,
           'F', current_date, current_date, 'CF', r.serie::text, 'F', r.sequencial_carta_frete
      FROM erp_mat.nota_entrada;
  END LOOP;
END $$;
