-- Numbering of the pre-printed invoice forms (outgoing, stand-alone and return invoices printed by
-- the layouts where config_erp.controla_formulario is 0). Every routine runs under the exclusive
-- lock of erp_mat.nota_saida_sequencia, which the caller's transaction keeps only for the few
-- statements of a drawing or of a write-back: the job's preview and printing run without it.

-- Takes the lock, waiting at most five seconds; then lock_not_available (55P03).
CREATE OR REPLACE FUNCTION erp_mat.pkg_numeracao_formulario__trava()
  RETURNS void
  LANGUAGE plpgsql
  SET lock_timeout = '5s'
AS $$
BEGIN
  LOCK TABLE erp_mat.nota_saida_sequencia IN EXCLUSIVE MODE;
END $$;

-- The company's last number: its sequence row, or without one the highest number its outgoing
-- invoices and its return invoices carry (0 when none). In PL/pgSQL, so that the session plans
-- its query once (a SQL function called from the routines below was planned at every call).
CREATE OR REPLACE FUNCTION erp_mat.pkg_numeracao_formulario__ultimo(p_empresa integer)
  RETURNS bigint
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RETURN coalesce((SELECT s.sequencia_nota FROM erp_mat.nota_saida_sequencia s WHERE s.codigo_empresa = p_empresa),
                  greatest(coalesce((SELECT max(n.nota_saida) FROM erp_mat.nota_saida n WHERE n.codigo_empresa = p_empresa), 0),
                           coalesce((SELECT max(d.numero_nota_entrada) FROM erp_ven.devolucao_cliente d
                                       JOIN erp_mat.nota_entrada e ON e.sequencial_nota_entrada = d.sequencial_nota_entrada
                                      WHERE e.codigo_empresa = p_empresa), 0)));
END $$;

-- The next number of the company for the document p_documento: a number given back first, else
-- the one after the last number and after every number drawn and not yet written back. With
-- p_reserva the number is held for this session's job until it is written back or given back;
-- without, it is only read (a form that prints the number without recording it). p_salta_milhao:
-- a number whose last six digits are all zero (1000000) is not handed out. -1 when another live
-- session holds a number for the same document (it is being printed elsewhere). The caller holds
-- the lock (pkg_numeracao_formulario__trava).
CREATE OR REPLACE FUNCTION erp_mat.pkg_numeracao_formulario__proximo(p_empresa integer, p_documento varchar,
                                                                     p_reserva boolean, p_salta_milhao boolean)
  RETURNS bigint
  LANGUAGE plpgsql
AS $$
DECLARE
  v bigint;
  v_livre boolean := false;
BEGIN
  PERFORM erp_mat.pkg_numeracao_formulario__trava();
  -- The numbers of sessions that are gone are given back (another user's session shows its pid
  -- but not its start). Each session is asked for by its pid alone: the whole activity view
  -- costs far more than the drawing itself.
  UPDATE erp_mat.nota_saida_reserva r SET documento = NULL, pid = NULL, inicio_sessao = NULL
   WHERE r.pid IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(r.pid) a
                      WHERE a.pid = r.pid AND (a.backend_start IS NULL OR a.backend_start = r.inicio_sessao));
  SELECT r.sequencia_nota INTO v FROM erp_mat.nota_saida_reserva r
   WHERE r.codigo_empresa = p_empresa AND r.documento = p_documento AND r.pid = pg_backend_pid();
  IF FOUND THEN
    RETURN v;
  END IF;
  IF EXISTS (SELECT 1 FROM erp_mat.nota_saida_reserva r WHERE r.documento = p_documento AND r.pid IS NOT NULL) THEN
    RETURN -1;
  END IF;
  SELECT min(r.sequencia_nota) INTO v FROM erp_mat.nota_saida_reserva r WHERE r.codigo_empresa = p_empresa AND r.pid IS NULL;
  IF v IS NOT NULL THEN
    v_livre := true;
  ELSE
    v := greatest(erp_mat.pkg_numeracao_formulario__ultimo(p_empresa),
                  coalesce((SELECT max(r.sequencia_nota) FROM erp_mat.nota_saida_reserva r WHERE r.codigo_empresa = p_empresa), 0)) + 1;
    IF p_salta_milhao THEN
      v := erp_mat.pkg_nota_saida__regra_milhao(v);
    END IF;
  END IF;
  IF p_reserva THEN
    IF v_livre THEN
      UPDATE erp_mat.nota_saida_reserva r
         SET documento = p_documento, pid = pg_backend_pid(),
             inicio_sessao = (SELECT a.backend_start FROM pg_stat_get_activity(pg_backend_pid()) a)
       WHERE r.codigo_empresa = p_empresa AND r.sequencia_nota = v;
    ELSE
      INSERT INTO erp_mat.nota_saida_reserva (codigo_empresa, sequencia_nota, documento, pid, inicio_sessao)
      SELECT p_empresa, v, p_documento, pg_backend_pid(), a.backend_start FROM pg_stat_get_activity(pg_backend_pid()) a;
    END IF;
  END IF;
  RETURN v;
END $$;

-- The job reached the printer: the company's last number moves up to p_numero (never back; the
-- row created when missing) and the number is no longer held.
CREATE OR REPLACE FUNCTION erp_mat.pkg_numeracao_formulario__confirma(p_empresa integer, p_numero bigint)
  RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM erp_mat.pkg_numeracao_formulario__trava();
  INSERT INTO erp_mat.nota_saida_sequencia AS s (codigo_empresa, sequencia_nota) VALUES (p_empresa, p_numero)
  ON CONFLICT (codigo_empresa) DO UPDATE SET sequencia_nota = greatest(s.sequencia_nota, EXCLUDED.sequencia_nota);
  DELETE FROM erp_mat.nota_saida_reserva r WHERE r.codigo_empresa = p_empresa AND r.sequencia_nota = p_numero;
END $$;

-- The job printed nothing: this session's number p_numero is given back. Numbers given back above
-- the last number and above every number still held are simply dropped (the next drawing reaches
-- them again), so a job alone leaves nothing behind.
CREATE OR REPLACE FUNCTION erp_mat.pkg_numeracao_formulario__devolve(p_empresa integer, p_numero bigint)
  RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM erp_mat.pkg_numeracao_formulario__trava();
  UPDATE erp_mat.nota_saida_reserva r SET documento = NULL, pid = NULL, inicio_sessao = NULL
   WHERE r.codigo_empresa = p_empresa AND r.sequencia_nota = p_numero AND r.pid = pg_backend_pid();
  DELETE FROM erp_mat.nota_saida_reserva r
   WHERE r.codigo_empresa = p_empresa AND r.pid IS NULL
     AND r.sequencia_nota > erp_mat.pkg_numeracao_formulario__ultimo(p_empresa)
     AND r.sequencia_nota > coalesce((SELECT max(h.sequencia_nota) FROM erp_mat.nota_saida_reserva h
                                       WHERE h.codigo_empresa = p_empresa AND h.pid IS NOT NULL), 0);
END $$;

-- The number of outgoing invoice p_nota's form in one call: under the lock, the invoice's state
-- read again (another run may have printed it since it was selected); printed already ('I'), its
-- own number with p_impressa set and nothing held; otherwise the company's next number held for
-- this session's job for p_documento, as pkg_numeracao_formulario__proximo draws it (-1: another
-- live session holds it). A caller outside a transaction keeps the lock for this statement only.
CREATE OR REPLACE FUNCTION erp_mat.pkg_numeracao_formulario__sorteia_nota(p_nota bigint, p_empresa integer,
                                                                          p_documento varchar, p_salta_milhao boolean,
                                                                          OUT p_impressa boolean, OUT p_numero bigint)
  LANGUAGE plpgsql
AS $$
DECLARE
  v_situacao varchar;
BEGIN
  PERFORM erp_mat.pkg_numeracao_formulario__trava();
  SELECT n.situacao, n.nota_saida INTO v_situacao, p_numero FROM erp_mat.nota_saida n WHERE n.sequencial_nota_saida = p_nota;
  p_impressa := FOUND AND coalesce(trim(v_situacao), '') = 'I';
  IF NOT p_impressa THEN
    p_numero := erp_mat.pkg_numeracao_formulario__proximo(p_empresa, p_documento, true, p_salta_milhao);
  END IF;
END $$;
