-- Stand-in of ERP_FIN.PKG_TITULO_RECEBER, as far as the libraries call it.

-- FormataNumeroTituloReceber: the title number (trimmed), the separator and the instalment, the
-- instalment written with the format (a TO_CHAR number mask) when one is given, else as a plain
-- whole number. Null parts count as empty.
CREATE FUNCTION erp_fin.pkg_titulo_receber__formatanumerotituloreceber(
    p_codigo_empresa numeric, p_numero_titulo varchar, p_parcela numeric,
    p_separador varchar, p_formato varchar) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(trim(p_numero_titulo), '')
      || coalesce(p_separador, '')
      || coalesce(CASE WHEN coalesce(p_formato, '') = '' THEN trunc(p_parcela)::bigint::text
                       ELSE trim(to_char(p_parcela, p_formato)) END, '')
$$;

-- The amount settled of a title up to a day: its direct settlements (erp_fin.recebimento_fatura,
-- gross value) and its receipts by bank movement and by post-dated cheque (gross value) dated up
-- to that day; a title settled only by its own settlement date counts its received value once
-- that date is reached. (Each routine is a single expression, so that the title list's query
-- inlines it instead of calling it per row.)
CREATE FUNCTION erp_fin.pkg_titulo_receber__valor_liquidado(p_titulo bigint, p_data timestamp) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(
           (SELECT sum(s.valor) FROM (
              SELECT coalesce(r.valor, 0) AS valor FROM erp_fin.recebimento_fatura r
               WHERE r.sequencial_titulo_receber = p_titulo AND r.data <= p_data
              UNION ALL
              SELECT coalesce(r.valor_bruto, 0) FROM erp_fin.recebimento_titulo r
               WHERE r.sequencial_titulo_receber = p_titulo AND r.data <= p_data
              UNION ALL
              SELECT coalesce(r.valor_bruto, 0) FROM erp_fin.recebimento_titulo_cheque r
               WHERE r.sequencial_titulo_receber = p_titulo AND r.data <= p_data) s),
           (SELECT CASE WHEN t.data_baixa <= p_data THEN coalesce(t.valor_recebido, t.valor, 0) END
              FROM erp_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_titulo),
           0)
$$;

-- The open amount of a title on a day: value less settled, never below 0; null for an unknown title.
CREATE FUNCTION erp_fin.pkg_titulo_receber__valor_aberto(p_titulo bigint, p_data timestamp) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT greatest((SELECT coalesce(t.valor, 0) FROM erp_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_titulo)
                  - erp_fin.pkg_titulo_receber__valor_liquidado(p_titulo, p_data), 0)
$$;

-- Lateness, one rule for every screen: a title is late from the day after its due date, a due
-- date on a Saturday or a Sunday moved to the Monday after (pkg_financeiro.vencimento_prorrogado
-- of the collecting company). Days late on a day, 0 when not late.
CREATE FUNCTION erp_fin.pkg_titulo_receber__dias_atraso(p_empresa numeric, p_vencimento timestamp, p_data timestamp)
  RETURNS integer
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT greatest(date_trunc('day', p_data)::date
                  - erp_fin.pkg_financeiro__vencimento_prorrogado(p_empresa, p_vencimento)::date, 0)
$$;

-- The settlements of a receivable title as the charges rule reads them (erp_fin.encargos_atraso):
-- its direct settlements, its receipts by bank movement and by post-dated cheque, each with its
-- date, the part of the face it settled (as the settled amount counts it) and its additions, what
-- it paid of fine and interest; an undated one counts as made before any due date. Empty when none.
-- One row, read in FROM so that the planner writes it into the reader's statement.
CREATE FUNCTION erp_fin.pkg_titulo_receber__liquidacoes(p_titulo bigint)
  RETURNS TABLE (liquidacoes erp_fin.liquidacao_encargos[])
  LANGUAGE sql STABLE ROWS 1
AS $$
  SELECT coalesce(array_agg(ROW(s.data, s.principal, s.encargos)::erp_fin.liquidacao_encargos), '{}')
    FROM (SELECT coalesce(r.data::date, DATE '1900-01-01') AS data, coalesce(r.valor, 0) AS principal,
                 coalesce(r.acrescimo, coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0)) AS encargos
            FROM erp_fin.recebimento_fatura r WHERE r.sequencial_titulo_receber = p_titulo
          UNION ALL
          SELECT coalesce(r.data::date, DATE '1900-01-01'), coalesce(r.valor_bruto, 0),
                 coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0)
            FROM erp_fin.recebimento_titulo r WHERE r.sequencial_titulo_receber = p_titulo
          UNION ALL
          SELECT coalesce(r.data::date, DATE '1900-01-01'), coalesce(r.valor_bruto, 0),
                 coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0)
            FROM erp_fin.recebimento_titulo_cheque r WHERE r.sequencial_titulo_receber = p_titulo) s
$$;

-- The fine and the interest still owed on a day by a title, given its settlements
-- (erp_fin.pkg_titulo_receber__liquidacoes): the shared rule of erp_fin.encargos_atraso, late from
-- the day after its due date moved off a weekend (dias_atraso); nothing for a title settled by
-- that day. Written over the title's columns so that the title list reads it inline (in FROM, one
-- row, like the rule); the functions by key below use the same one.
CREATE FUNCTION erp_fin.pkg_titulo_receber__encargos(p_data_baixa timestamp, p_valor numeric, p_multa numeric,
                                                     p_mora_diaria numeric, p_empresa numeric, p_vencimento timestamp,
                                                     p_data timestamp, p_liquidacoes erp_fin.liquidacao_encargos[])
  RETURNS SETOF erp_fin.encargos_devidos
  LANGUAGE sql IMMUTABLE ROWS 1
AS $$
  SELECT CASE WHEN p_data_baixa <= p_data OR p_vencimento IS NULL THEN 0 ELSE e.multa END AS multa,
         CASE WHEN p_data_baixa <= p_data OR p_vencimento IS NULL THEN 0 ELSE e.mora END AS mora
    FROM erp_fin.encargos_atraso(p_valor, p_multa, p_mora_diaria,
                                 erp_fin.pkg_financeiro__vencimento_prorrogado(p_empresa, p_vencimento)::date,
                                 p_data::date, p_liquidacoes) e
$$;

CREATE FUNCTION erp_fin.pkg_titulo_receber__encargos_titulo(p_titulo bigint, p_data timestamp)
  RETURNS erp_fin.encargos_devidos
  LANGUAGE sql STABLE
AS $$
  SELECT e.multa, e.mora
    FROM erp_fin.titulo_receber t
   CROSS JOIN LATERAL erp_fin.pkg_titulo_receber__liquidacoes(p_titulo) l
   CROSS JOIN LATERAL erp_fin.pkg_titulo_receber__encargos(t.data_baixa, t.valor, t.multa, t.mora_diaria,
                                                           t.codigo_empresa_local, t.data_vencimento, p_data,
                                                           l.liquidacoes) e
   WHERE t.sequencial_titulo_receber = p_titulo
$$;

CREATE FUNCTION erp_fin.pkg_titulo_receber__valor_multa(p_titulo bigint, p_data timestamp) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((erp_fin.pkg_titulo_receber__encargos_titulo(p_titulo, p_data)).multa, 0)
$$;

CREATE FUNCTION erp_fin.pkg_titulo_receber__valor_mora(p_titulo bigint, p_data timestamp) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((erp_fin.pkg_titulo_receber__encargos_titulo(p_titulo, p_data)).mora, 0)
$$;

-- The updated amount of a title on a day: the open amount, plus the fine and the interest still
-- owed. One expression without a subquery, so that the planner writes it into the caller's
-- statement: the functions it calls then keep their plans from one title to the next.
CREATE FUNCTION erp_fin.pkg_titulo_receber__valor_atualizado(p_titulo bigint, p_data timestamp) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT erp_fin.pkg_titulo_receber__valor_aberto(p_titulo, p_data)
       + coalesce((erp_fin.pkg_titulo_receber__encargos_titulo(p_titulo, p_data)).multa
                  + (erp_fin.pkg_titulo_receber__encargos_titulo(p_titulo, p_data)).mora, 0)
$$;

-- The amount of a title settled by cancellation (settlement types of tipo 'N').
CREATE FUNCTION erp_fin.pkg_titulo_receber__valor_cancelado(p_titulo bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((SELECT sum(coalesce(r.valor, 0))
                     FROM erp_fin.recebimento_fatura r
                     JOIN erp_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa
                    WHERE r.sequencial_titulo_receber = p_titulo AND b.tipo = 'N'), 0)
$$;

-- The transaction code of a title's settlement of a kind (erp_fin.tipo_baixa.tipo): that of the
-- latest transaction posted for the title under that kind; null when none was posted.
CREATE FUNCTION erp_fin.pkg_titulo_receber__codigo_transacao(p_titulo bigint, p_tipo varchar) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT tt.codigo_transacao
    FROM erp_fin.transacao_baixas_efetuadas e
    JOIN erp_fin.transacao_tipo_baixa tt ON tt.id_transacao_tipo_baixa = e.id_transacao_tipo_baixa
   WHERE e.sequencial_titulo_receber = p_titulo AND tt.tipo = p_tipo
   ORDER BY e.data_criacao DESC NULLS LAST, e.id_transacao_baixa_efetuada DESC
   LIMIT 1
$$;
