-- Keeps a receivable title's own settlement columns (data_baixa, usuario_baixa, codigo_tipo_baixa,
-- valor_recebido) in step with its settlement rows: direct settlements, receipts by bank movement
-- and by post-dated cheque. The screens write only the settlement rows; the database settles the
-- title once they cover its value and reopens it when a settlement row goes away or no longer
-- covers it. A title with no settlement row at all (settled by its own date) is left as it is,
-- unless its last settlement row was just removed.
CREATE FUNCTION erp_fin.pkg_titulo_receber__acerta_liquidacao(p_titulo bigint, p_removido boolean) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_valor    numeric;
  v_ultima   record;
  v_total    numeric;
BEGIN
  SELECT coalesce(t.valor, 0) INTO v_valor
    FROM erp_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_titulo FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;

  SELECT s.data, s.usuario, s.codigo_tipo_baixa INTO v_ultima FROM (
      SELECT r.data, r.usuario, r.codigo_tipo_baixa, r.data_criacao AS criado
        FROM erp_fin.recebimento_fatura r WHERE r.sequencial_titulo_receber = p_titulo
      UNION ALL
      SELECT r.data, NULL::varchar, r.codigo_tipo_baixa, NULL::timestamp
        FROM erp_fin.recebimento_titulo r WHERE r.sequencial_titulo_receber = p_titulo
      UNION ALL
      SELECT r.data, NULL::varchar, r.codigo_tipo_baixa, NULL::timestamp
        FROM erp_fin.recebimento_titulo_cheque r WHERE r.sequencial_titulo_receber = p_titulo) s
   ORDER BY s.data DESC NULLS LAST, s.criado DESC NULLS LAST
   LIMIT 1;

  IF NOT FOUND THEN
    IF p_removido THEN
      UPDATE erp_fin.titulo_receber
         SET data_baixa = NULL, usuario_baixa = NULL, codigo_tipo_baixa = NULL, valor_recebido = 0
       WHERE sequencial_titulo_receber = p_titulo AND data_baixa IS NOT NULL;
    END IF;
    RETURN;
  END IF;

  v_total := erp_fin.pkg_titulo_receber__valor_liquidado(p_titulo, TIMESTAMP '9999-12-31');
  IF v_valor > 0 AND v_total >= v_valor THEN
    UPDATE erp_fin.titulo_receber
       SET data_baixa = coalesce(v_ultima.data, localtimestamp(0)),
           usuario_baixa = coalesce(v_ultima.usuario, usuario_baixa),
           codigo_tipo_baixa = coalesce(v_ultima.codigo_tipo_baixa, codigo_tipo_baixa),
           valor_recebido = v_total
     WHERE sequencial_titulo_receber = p_titulo
       AND (data_baixa IS DISTINCT FROM coalesce(v_ultima.data, localtimestamp(0))
            OR valor_recebido IS DISTINCT FROM v_total);
  ELSE
    UPDATE erp_fin.titulo_receber
       SET data_baixa = NULL, usuario_baixa = NULL, codigo_tipo_baixa = NULL, valor_recebido = 0
     WHERE sequencial_titulo_receber = p_titulo AND data_baixa IS NOT NULL;
  END IF;
END
$$;

CREATE FUNCTION erp_fin.pkg_titulo_receber__tg_liquidacao() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND NEW.sequencial_titulo_receber <> OLD.sequencial_titulo_receber) THEN
    PERFORM erp_fin.pkg_titulo_receber__acerta_liquidacao(OLD.sequencial_titulo_receber, true);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    PERFORM erp_fin.pkg_titulo_receber__acerta_liquidacao(NEW.sequencial_titulo_receber, false);
  END IF;
  RETURN NULL;
END
$$;

CREATE TRIGGER recebimento_fatura_liquidacao
  AFTER INSERT OR UPDATE OR DELETE ON erp_fin.recebimento_fatura
  FOR EACH ROW EXECUTE FUNCTION erp_fin.pkg_titulo_receber__tg_liquidacao();
CREATE TRIGGER recebimento_titulo_liquidacao
  AFTER INSERT OR UPDATE OR DELETE ON erp_fin.recebimento_titulo
  FOR EACH ROW EXECUTE FUNCTION erp_fin.pkg_titulo_receber__tg_liquidacao();
CREATE TRIGGER recebimento_titulo_cheque_liquidacao
  AFTER INSERT OR UPDATE OR DELETE ON erp_fin.recebimento_titulo_cheque
  FOR EACH ROW EXECUTE FUNCTION erp_fin.pkg_titulo_receber__tg_liquidacao();
