-- The writes of a customer layout for each invoice it printed, all in the caller's transaction
-- (one statement): the invoice becomes printed with its number, series and species, its order
-- records the print, the order's titles related to this invoice (or to no invoice) take the
-- invoice number before the part of their old number from the first '-' on, and the company's
-- last printed number moves up to it (never back, under the row's lock). Without p_empresa the
-- company's number is left to the caller (the layouts move it once their job reached the printer,
-- so that no print job keeps the sequence's row locked while it is previewed).
-- p_modo: 'N' plain (series '1', advances keep their number), 'C' with series and species (every
-- title renumbered, the invoice's current-account entries take the number), 'T' titles only.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__atualiza_impressao(p_nota numeric, p_sequencial_nota_saida numeric,
                                                                      p_sequencial_pedido numeric, p_empresa numeric,
                                                                      p_serie varchar, p_especie varchar, p_modo varchar)
  RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_nota integer := p_nota::integer;
  -- The keys as the columns' own type, so that each write reaches its row through the key's index.
  v_nota_saida bigint := erp.chave_inteira(p_sequencial_nota_saida);
  v_pedido bigint := erp.chave_inteira(p_sequencial_pedido);
BEGIN
  IF p_nota IS NULL OR p_sequencial_nota_saida IS NULL THEN
    RAISE EXCEPTION 'Número e nota de saída devem ser informados.';
  END IF;
  IF p_modo IN ('N', 'C') THEN
    UPDATE erp_mat.nota_saida
       SET situacao = 'I', nota_saida = v_nota,
           serie = CASE WHEN p_modo = 'C' THEN p_serie ELSE '1' END,
           especie = CASE WHEN p_modo = 'C' THEN p_especie ELSE especie END
     WHERE sequencial_nota_saida = v_nota_saida;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Nota de saída % não encontrada.', p_sequencial_nota_saida;
    END IF;
    UPDATE erp_ven.pedido SET data_impressao_nota = localtimestamp(0) WHERE sequencial_pedido = v_pedido;
    IF p_empresa IS NOT NULL THEN
      INSERT INTO erp_mat.nota_saida_sequencia AS s (codigo_empresa, sequencia_nota) VALUES (p_empresa::integer, v_nota)
      ON CONFLICT (codigo_empresa) DO UPDATE SET sequencia_nota = greatest(s.sequencia_nota, EXCLUDED.sequencia_nota);
    END IF;
  END IF;
  IF p_modo = 'C' THEN
    UPDATE erp_ven.conta_corrente_entidade SET documento = v_nota::text WHERE sequencial_nota_saida = v_nota_saida;
  END IF;
  UPDATE erp_fin.titulo_receber t
     SET numero_titulo = v_nota::text || CASE WHEN position('-' IN t.numero_titulo) > 0
                                              THEN substr(t.numero_titulo, position('-' IN t.numero_titulo)) ELSE '' END
    FROM erp_fin.relacionamento_titulo_receber r
   WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber
     AND r.sequencial_pedido = v_pedido
     AND (r.sequencial_nota_saida = v_nota_saida OR r.sequencial_nota_saida IS NULL)
     AND (p_modo = 'C' OR t.titulo_adiantamento = 0)
     -- a title renumbered already by this print (its titles listed on the form) is not written again
     AND t.numero_titulo IS DISTINCT FROM v_nota::text || CASE WHEN position('-' IN t.numero_titulo) > 0
                                                            THEN substr(t.numero_titulo, position('-' IN t.numero_titulo)) ELSE '' END;
END $$;
