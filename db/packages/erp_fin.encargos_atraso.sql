-- Fine and late interest of a title, one rule for payables and receivables.
--
-- A title of face value V, late after its reference date R, owes its fine M once and its daily
-- interest J (an amount a day on the whole face value) for every day late on the face value still
-- open that day: a settlement dated d settles its part of the face from the day after d, so the
-- interest of day d is still on the face before it. What the settlements paid of charges
-- (their additions) settles those charges: the fine first, then the interest.
--   3.000,00 due on the 26th, fine 60,00, 1,00 a day: paid 1.063,00 on the 29th with 63,00 of
--   charges (60,00 + 3 days), 1.000,00 of the face: nothing of the charges owed that day, 2.000,00
--   open; one day later 2.000,00 x 1,00 / 3.000,00 = 0,67 of interest more.

-- One settlement as the rule reads it: its date, the part of the face it settled and what it
-- paid of charges, both in the title's currency.
CREATE TYPE erp_fin.liquidacao_encargos AS (data date, principal numeric, encargos numeric);

-- What is still owed of the fine and of the interest.
CREATE TYPE erp_fin.encargos_devidos AS (multa numeric, mora numeric);

-- The charges owed on `p_data` by a title of face `p_valor`, fine `p_multa`, daily interest
-- `p_mora_diaria` and reference date `p_referencia` (late from the day after), given its
-- settlements; settlements dated after `p_data` do not count. Fine: owed when the title is late
-- on `p_data` and its face was not settled by the reference date. `p_fixo`, a fixed charge owed
-- whatever the date (a payable's fixed interest), goes with the fine. Interest rounded to the
-- cent. Never below 0. A title whose face (less its rebate `p_abatimento`) is settled whole by
-- `p_data` is settled: it owes nothing more, whatever charges its settlements left unpaid
-- (3.000,00 due on the 26th paid 3.000,00 on the 29th without charges: nothing owed).
-- One row, always. Read it in FROM (CROSS JOIN LATERAL erp_fin.encargos_atraso(...) e): there the
-- planner writes its body into the reader's own statement, so a list works it out for each row
-- as part of its plan; called as a function, each call would start the body's own plan anew.
CREATE FUNCTION erp_fin.encargos_atraso(p_valor numeric, p_multa numeric, p_mora_diaria numeric, p_referencia date,
                                        p_data date, p_liquidacoes erp_fin.liquidacao_encargos[],
                                        p_fixo numeric DEFAULT 0, p_abatimento numeric DEFAULT 0)
  RETURNS SETOF erp_fin.encargos_devidos
  LANGUAGE sql IMMUTABLE ROWS 1
AS $$
  SELECT CASE WHEN c.face_quitada THEN 0 ELSE greatest(c.multa - c.pago, 0) END AS multa,
         CASE WHEN c.face_quitada THEN 0 ELSE greatest(c.mora - greatest(c.pago - c.multa, 0), 0) END AS mora
    FROM (SELECT CASE WHEN p_data > p_referencia AND coalesce(p_multa, 0) > 0
                       AND coalesce(p_valor, 0) - coalesce(l.antes, 0) > 0
                      THEN round(p_multa, 2) ELSE 0 END
                 + CASE WHEN coalesce(p_fixo, 0) > 0 THEN round(p_fixo, 2) ELSE 0 END AS multa,
                 CASE WHEN p_data > p_referencia AND coalesce(p_mora_diaria, 0) > 0 AND coalesce(p_valor, 0) > 0
                      THEN round(p_mora_diaria * greatest((p_data - p_referencia) - coalesce(l.dias_quitados, 0) / p_valor, 0), 2)
                      ELSE 0 END AS mora,
                 coalesce(l.pago, 0) AS pago,
                 coalesce(p_valor, 0) - greatest(coalesce(p_abatimento, 0), 0) - coalesce(l.quitado, 0) <= 0 AS face_quitada
            FROM (SELECT sum(x.principal) FILTER (WHERE x.data <= p_referencia) AS antes,
                         sum(x.principal) AS quitado,
                         -- face-days no longer open: each settlement's part from the day after it
                         sum(greatest(coalesce(x.principal, 0), 0)
                             * greatest(p_data - greatest(x.data, coalesce(p_referencia, p_data)), 0)) AS dias_quitados,
                         sum(greatest(coalesce(x.encargos, 0), 0)) AS pago
                    FROM unnest(p_liquidacoes) x
                   WHERE x.data <= p_data) l) c
$$;
