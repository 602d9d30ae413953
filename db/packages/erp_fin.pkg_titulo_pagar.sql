-- Stand-in of ERP_FIN.PKG_TITULO_PAGAR, as far as the libraries call it.
-- The title's key comes as a number; its columns are integers, so it is compared as the integer
-- key (erp.chave_inteira), which reaches the row through the key's index instead of reading every
-- title's or payment's key.

-- LiberacaoVencimentoPagar: 1 when the title (company, supplier, number) has a release of its
-- due date for the user, 0 otherwise.
CREATE FUNCTION erp_fin.pkg_titulo_pagar__liberacaovencimentopagar(
    p_codigo_empresa numeric, p_codigo_fornecedor numeric, p_numero_titulo varchar,
    p_usuario_liberado varchar, p_data_vencimento timestamp) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (
           SELECT 1 FROM erp_fin.liberacao_vencimento_pagar l
            WHERE l.codigo_empresa = p_codigo_empresa
              AND l.codigo_fornecedor = p_codigo_fornecedor
              AND l.numero_titulo = p_numero_titulo
              AND upper(l.usuario_liberado) = upper(p_usuario_liberado)
              AND date_trunc('day', l.data_vencimento) = date_trunc('day', p_data_vencimento))
         THEN 1 ELSE 0 END
$$;

-- The reference date of the fine and the late interest of a payable title paid on `hoje`: its
-- first due date, moved to the Monday when it fell on a Saturday or Sunday and `hoje` is that
-- Monday.
CREATE FUNCTION erp_fin.vencimento_referencia_pagar(p_vencimento date, hoje date) RETURNS date
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN extract(isodow FROM hoje) = 1 AND extract(isodow FROM p_vencimento) = 6 THEN p_vencimento + 2
              WHEN extract(isodow FROM hoje) = 1 AND extract(isodow FROM p_vencimento) = 7 THEN p_vencimento + 1
              ELSE p_vencimento END
$$;

-- The charges the amount to pay of a payable title on `hoje` carries when nothing was paid: the
-- fine and the daily interest of every day after the reference date on the whole face, and the
-- fixed interest. No first due date: no fine and no interest.
CREATE FUNCTION erp_fin.encargos_integrais_pagar(t erp_fin.titulo_pagar, hoje date) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN hoje > erp_fin.vencimento_referencia_pagar(t.data_vencimento_original::date, hoje)
              THEN CASE WHEN t.multa > 0 THEN t.multa ELSE 0 END
                 + CASE WHEN t.valor_mora_diaria > 0
                        THEN t.valor_mora_diaria * (hoje - erp_fin.vencimento_referencia_pagar(t.data_vencimento_original::date, hoje))
                        ELSE 0 END
              ELSE 0 END
       + CASE WHEN t.valor_juros > 0 THEN t.valor_juros ELSE 0 END
$$;

-- The amount to pay for a payable title on `hoje` (the editor's net value, rounded to the cent):
-- face value less rebate, plus fine and daily interest after the reference date, plus fixed
-- interest, less the discount up to its limit date and the daily discount before the first due
-- date (with a rebate only one of the two), plus the boleto fee. No first due date: no fine and
-- no interest. Settled: 0. One expression, so that the planner inlines it into list queries.
CREATE FUNCTION erp_fin.valor_liquido_titulo_pagar(t erp_fin.titulo_pagar, hoje date) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN t.data_baixa IS NOT NULL THEN 0::numeric ELSE round(
      t.valor - CASE WHEN t.abatimento > 0 THEN t.abatimento ELSE 0 END
      + CASE WHEN hoje > erp_fin.vencimento_referencia_pagar(t.data_vencimento_original::date, hoje)
             THEN CASE WHEN t.multa > 0 THEN t.multa ELSE 0 END
                + CASE WHEN t.valor_mora_diaria > 0
                       THEN t.valor_mora_diaria * (hoje - erp_fin.vencimento_referencia_pagar(t.data_vencimento_original::date, hoje))
                       ELSE 0 END
             ELSE 0 END
      + CASE WHEN t.valor_juros > 0 THEN t.valor_juros ELSE 0 END
      - CASE WHEN coalesce(t.abatimento, 0) <= 0
             THEN CASE WHEN t.data_desconto::date >= hoje AND t.desconto > 0
                       THEN CASE WHEN t.tipo_desconto = 'V' THEN t.desconto ELSE t.desconto / 100 * t.valor END
                       ELSE 0 END
                + CASE WHEN t.data_vencimento_original::date > hoje AND t.desconto_diario > 0
                       THEN t.desconto_diario * (t.data_vencimento_original::date - hoje) ELSE 0 END
             WHEN t.data_desconto::date >= hoje AND t.desconto > 0
             THEN CASE WHEN t.tipo_desconto = 'V' THEN t.desconto ELSE t.desconto / 100 * t.valor END
             ELSE CASE WHEN t.data_vencimento_original::date > hoje AND t.desconto_diario > 0
                       THEN t.desconto_diario * (t.data_vencimento_original::date - hoje) ELSE 0 END
        END
      + coalesce(t.taxa_boleto, 0), 2) END
$$;

-- VALOR_ATUALIZADO: the amount to pay for the stored title on a date; NULL for a title not
-- stored.
CREATE FUNCTION erp_fin.pkg_titulo_pagar__valor_atualizado(p_titulo numeric, p_data timestamp)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT erp_fin.valor_liquido_titulo_pagar(t, p_data::date)
    FROM erp_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = erp.chave_inteira(p_titulo)
$$;

-- VALOR_LIQUIDADO: the amount settled on the title up to a date, in the given index: the paid
-- value of a title settled on or before the date, else 0.
CREATE FUNCTION erp_fin.pkg_titulo_pagar__valor_liquidado(p_titulo numeric, p_data timestamp,
                                                         p_indice numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(CASE WHEN t.data_baixa IS NOT NULL AND t.data_baixa::date <= p_data::date
                       THEN coalesce(t.valor_pago, t.valor) END, 0)
    FROM erp_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = erp.chave_inteira(p_titulo)
$$;

-- VALOR_PAGO: what was paid on the title: the net values of its title payments and of its
-- invoice settlements (a reversed payment is no longer among them); 0 when nothing was paid.
CREATE FUNCTION erp_fin.pkg_titulo_pagar__valor_pago(p_titulo numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((SELECT sum(p.valor_liquido) FROM erp_fin.pagamento_titulo p WHERE p.sequencial_titulo_pagar = erp.chave_inteira(p_titulo)), 0)
       + coalesce((SELECT sum(f.valor_liquido) FROM erp_fin.pagamento_fatura f WHERE f.sequencial_titulo_pagar = erp.chave_inteira(p_titulo)), 0)
$$;

-- A payment's amount in the title's currency. A payment in the title's own currency (or with no
-- currency recorded) counts as it is; one in the national currency of a title in a foreign one is
-- divided by its own rate (valor_cotacao: reais a unit of the title's currency), one in a foreign
-- currency of a national title multiplied by it; between two foreign currencies, through the rates
-- of both on the payment's date. Without a rate, the index's rate on the payment's date; with no
-- rate at all the amount counts as it is (never dropped from the sums). Rounded to the cent.
-- R$ 27.895,00 paid of a euro title at 5,579: 27.895,00 / 5,579 = 5.000,00 EUR.
CREATE FUNCTION erp_fin.valor_na_moeda_titulo(p_valor numeric, p_moeda numeric, p_cotacao numeric,
                                              p_indice_titulo numeric, p_data timestamp) RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_nacional numeric;
  v_valor    numeric;
BEGIN
  IF p_valor IS NULL OR p_moeda IS NULL OR p_indice_titulo IS NULL OR p_moeda = p_indice_titulo THEN
    RETURN p_valor;
  END IF;
  v_nacional := coalesce((SELECT c.moeda_nacional FROM erp.config_erp c LIMIT 1), 1);
  IF p_moeda = v_nacional THEN
    v_valor := round(p_valor / nullif(coalesce(nullif(p_cotacao, 0), erp_fin.valor_indice(p_indice_titulo, p_data)), 0), 2);
  ELSIF p_indice_titulo = v_nacional THEN
    v_valor := round(p_valor * coalesce(nullif(p_cotacao, 0), erp_fin.valor_indice(p_moeda, p_data)), 2);
  ELSE
    v_valor := round(p_valor * erp_fin.valor_indice(p_moeda, p_data)
                     / nullif(erp_fin.valor_indice(p_indice_titulo, p_data), 0), 2);
  END IF;
  RETURN coalesce(v_valor, p_valor);
END
$$;

-- The settlements of a payable title as the charges rule reads them (erp_fin.encargos_atraso), in
-- the title's currency: each title payment and invoice settlement settles of the face its amount
-- plus its discounts, less the interest and fine it carried, which settle those charges (900,00
-- paid with a 100,00 discount settle 1.000,00 of the title; 1.063,00 paid with 63,00 of fine and
-- interest settle 1.000,00 and the 63,00 of charges). A reversed payment is no longer among them;
-- invoice settlements are in the title's currency; an undated one counts as made before any due
-- date. Empty when none. One row, read in FROM so that the planner writes it into the reader's
-- statement.
CREATE FUNCTION erp_fin.liquidacoes_titulo_pagar(p_titulo numeric)
  RETURNS TABLE (liquidacoes erp_fin.liquidacao_encargos[])
  LANGUAGE sql STABLE ROWS 1
AS $$
  SELECT coalesce(array_agg(ROW(s.data, s.principal, s.encargos)::erp_fin.liquidacao_encargos), '{}')
    FROM (SELECT coalesce(p.data::date, DATE '1900-01-01') AS data,
                 erp_fin.valor_na_moeda_titulo(coalesce(p.valor_liquido, 0) + coalesce(p.desconto1, 0) + coalesce(p.desconto2, 0)
                                               - coalesce(p.acrescimo1, 0) - coalesce(p.acrescimo2, 0),
                                               p.moeda_pagamento, p.valor_cotacao, t.codigo_indice, p.data) AS principal,
                 erp_fin.valor_na_moeda_titulo(coalesce(p.acrescimo1, 0) + coalesce(p.acrescimo2, 0),
                                               p.moeda_pagamento, p.valor_cotacao, t.codigo_indice, p.data) AS encargos
            FROM erp_fin.pagamento_titulo p
            JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
           WHERE p.sequencial_titulo_pagar = erp.chave_inteira(p_titulo)
          UNION ALL
          SELECT coalesce(f.data::date, DATE '1900-01-01'),
                 coalesce(f.valor_liquido, 0) + coalesce(f.desconto1, 0) + coalesce(f.desconto2, 0)
                 - coalesce(f.acrescimo1, 0) - coalesce(f.acrescimo2, 0),
                 coalesce(f.acrescimo1, 0) + coalesce(f.acrescimo2, 0)
            FROM erp_fin.pagamento_fatura f WHERE f.sequencial_titulo_pagar = erp.chave_inteira(p_titulo)) s
$$;

-- VALOR_BAIXADO: the part of the title's face its settlements settled, in the title's currency
-- (erp_fin.liquidacoes_titulo_pagar). 0 when none.
CREATE FUNCTION erp_fin.pkg_titulo_pagar__valor_baixado(p_titulo numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((SELECT sum(l.principal)
                     FROM erp_fin.liquidacoes_titulo_pagar(p_titulo) x CROSS JOIN LATERAL unnest(x.liquidacoes) l), 0)
$$;

-- What is still to pay on a title on `hoje` whose updated value (erp_fin.valor_liquido_titulo_pagar,
-- which charges the whole fine and every day's interest on the whole face) is known: 0 when it is
-- settled, else the updated value with its charges replaced by those still owed
-- (erp_fin.encargos_atraso: the interest runs on the face still open, what the payments paid of
-- charges settles them), less the part of the face the settlements settled, never below 0, in the
-- title's currency. A list that has the updated value of each title at hand reads this one, so
-- the value is not worked twice. One row, read in FROM (CROSS JOIN LATERAL ... a(aberto)): the
-- planner then writes it, the settlements and the charges rule into the reader's statement,
-- rather than start their plans anew for each title.
CREATE FUNCTION erp_fin.valor_aberto_titulo_pagar(t erp_fin.titulo_pagar, p_atualizado numeric, hoje date)
  RETURNS TABLE (aberto numeric)
  LANGUAGE sql STABLE ROWS 1
AS $$
  SELECT CASE WHEN t.data_baixa IS NOT NULL THEN 0::numeric
              WHEN cardinality(x.l) = 0 THEN greatest(p_atualizado, 0)  -- nothing paid: the updated value
              -- the face (less the rebate) settled whole by that day: nothing more to pay
              WHEN coalesce(t.valor, 0) - greatest(coalesce(t.abatimento, 0), 0) - coalesce(x.quitado, 0) <= 0
              THEN 0::numeric
              ELSE greatest(round(p_atualizado - erp_fin.encargos_integrais_pagar(t, hoje)
                                  + coalesce(d.multa, 0) + coalesce(d.mora, 0) - coalesce(x.quitado, 0), 2), 0) END
    FROM (SELECT y.l, (SELECT sum(s.principal) FROM unnest(y.l) s) AS quitado
            FROM (SELECT q.liquidacoes AS l FROM erp_fin.liquidacoes_titulo_pagar(t.sequencial_titulo_pagar) q
                  OFFSET 0) y
          OFFSET 0) x
   CROSS JOIN LATERAL erp_fin.encargos_atraso(t.valor, t.multa, t.valor_mora_diaria,
                                              erp_fin.vencimento_referencia_pagar(t.data_vencimento_original::date, hoje),
                                              hoje, x.l, t.valor_juros, t.abatimento) d
$$;

-- VALOR_ABERTO: what is still to pay on a date (erp_fin.valor_aberto_titulo_pagar).
CREATE FUNCTION erp_fin.pkg_titulo_pagar__valor_aberto(p_titulo numeric, p_data timestamp)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT a.aberto
    FROM erp_fin.titulo_pagar t
   CROSS JOIN LATERAL erp_fin.valor_aberto_titulo_pagar(t, erp_fin.valor_liquido_titulo_pagar(t, p_data::date),
                                                        p_data::date) a
   WHERE t.sequencial_titulo_pagar = erp.chave_inteira(p_titulo)
$$;

-- DESCRICAO_TITULO: the party of a payable title (the favoured party when there is one).
CREATE FUNCTION erp_fin.descricao_titulo(p_titulo numeric) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(fav.razao_social, t.razao_social_favorecido, f.razao_social)
    FROM erp_fin.titulo_pagar t
    LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
    LEFT JOIN erp_mat.fornecedor fav ON fav.codigo_fornecedor = nullif(t.codigo_favorecido, 0)
   WHERE t.sequencial_titulo_pagar = erp.chave_inteira(p_titulo)
$$;

-- ATUALIZAIMPOSTOTITULODATAPGTO: after a due date of an incoming invoice changed, the open titles of
-- its withheld taxes (of the company; of one taxation line when given) fall due with the invoice's
-- first remaining own title (advance and contract titles aside); nothing changes when none remains.
CREATE FUNCTION erp_fin.pkg_titulo_pagar__atualizaimpostotitulodatapgto(p_sequencial_nota_entrada numeric,
                                                                        p_seq_tributacao_entrada numeric,
                                                                        p_codigo_empresa numeric)
  RETURNS integer
  LANGUAGE plpgsql
AS $$
DECLARE
  v_data  timestamp(0);
  v_linhas integer;
BEGIN
  SELECT min(t.data_vencimento) INTO v_data FROM erp_fin.titulo_pagar t
   WHERE t.sequencial_nota_entrada = p_sequencial_nota_entrada AND t.sequencial_tributacao_entrada IS NULL
     AND coalesce(t.origem, 'M') NOT IN ('A', 'T') AND t.data_vencimento IS NOT NULL;
  IF v_data IS NULL THEN
    RETURN 0;
  END IF;
  UPDATE erp_fin.titulo_pagar t SET data_vencimento = v_data, data_vencimento_original = v_data
   WHERE t.sequencial_nota_entrada = p_sequencial_nota_entrada AND t.sequencial_tributacao_entrada IS NOT NULL
     AND t.data_baixa IS NULL AND coalesce(t.valor_pago, 0) = 0
     AND (p_codigo_empresa IS NULL OR t.codigo_empresa = p_codigo_empresa)
     AND (p_seq_tributacao_entrada IS NULL OR t.sequencial_tributacao_entrada = p_seq_tributacao_entrada);
  GET DIAGNOSTICS v_linhas = ROW_COUNT;
  RETURN v_linhas;
END
$$;
