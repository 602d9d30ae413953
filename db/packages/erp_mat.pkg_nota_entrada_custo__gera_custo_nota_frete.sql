-- Stand-in of ERP_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE(invoice): the cost rows of a
-- freight invoice spread over the goods invoices it carried ("Rateio de Frete",
-- erp_mat.frete_nota_entrada). The freight paid is part of the goods' cost of acquisition (RIR/2018
-- art. 301 §1º), so it goes to the cost objects of the goods it carried: the freight invoice's
-- total is shared by the goods invoices in proportion to their totals, and each share by the
-- goods invoice's own cost rows (or, without any, its commitment and cost object) in proportion
-- to their values; each row rounded to the cent, the last one of each level taking the rest.
-- The rows are the freight invoice's distribution, origem 'R', with the goods invoice they came
-- from; they are written again at every call and left alone when the freight invoice has a
-- distribution of another origin (typed by the clerk, from its items or written by closing).
-- Answers how many rows it wrote.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_entrada_custo__gera_custo_nota_frete(p_sequencial_nota numeric)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v_frete  numeric;
  v_linhas integer;
BEGIN
  DELETE FROM erp_mat.nota_entrada_custo WHERE sequencial_nota_entrada = p_sequencial_nota AND origem = 'R';
  IF EXISTS (SELECT 1 FROM erp_mat.nota_entrada_custo WHERE sequencial_nota_entrada = p_sequencial_nota) THEN
    RETURN 0;
  END IF;
  SELECT coalesce(valor_total, 0) INTO v_frete FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial_nota;
  IF coalesce(v_frete, 0) <= 0 THEN
    RETURN 0;
  END IF;
  WITH cargas AS (
    SELECT n.sequencial_nota_entrada AS nota, n.valor_total AS total, n.codigo_empenho, n.codigo_objeto_custo
      FROM erp_mat.nota_entrada n
     WHERE n.sequencial_nota_entrada IN (SELECT fn.sequencial_nota_entrada FROM erp_mat.frete_nota_entrada fn
                                          WHERE fn.sequencial_nota_frete = p_sequencial_nota)
       AND n.sequencial_nota_entrada <> p_sequencial_nota AND coalesce(n.valor_total, 0) > 0),
  linhas AS (
    SELECT g.nota, g.total, c.id_nota_entrada_custo AS ordem, c.codigo_empenho AS empenho, c.codigo_objeto_custo AS objeto,
           c.codigo_conta_contabil AS conta, c.valor
      FROM cargas g JOIN erp_mat.nota_entrada_custo c ON c.sequencial_nota_entrada = g.nota AND coalesce(c.valor, 0) > 0
    UNION ALL
    SELECT g.nota, g.total, 0, g.codigo_empenho, g.codigo_objeto_custo, NULL, g.total
      FROM cargas g
     WHERE g.codigo_empenho IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_custo c WHERE c.sequencial_nota_entrada = g.nota
                          AND coalesce(c.valor, 0) > 0)),
  notas AS (
    SELECT n.*, round(v_frete * n.total / sum(n.total) OVER (), 2) AS arredondada,
           row_number() OVER (ORDER BY n.nota DESC) = 1 AS ultima
      FROM (SELECT nota, total, sum(valor) AS valores FROM linhas GROUP BY nota, total) n),
  partes AS (
    SELECT n.nota, n.valores,
           CASE WHEN n.ultima THEN v_frete - coalesce(sum(n.arredondada) FILTER (WHERE NOT n.ultima) OVER (), 0)
                ELSE n.arredondada END AS parte
      FROM notas n),
  rateio AS (
    SELECT l.*, p.parte, round(p.parte * l.valor / p.valores, 2) AS arredondada,
           row_number() OVER (PARTITION BY l.nota ORDER BY l.ordem DESC) = 1 AS ultima
      FROM linhas l JOIN partes p ON p.nota = l.nota),
  gravadas AS (
    INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho,
                                            codigo_objeto_custo, codigo_conta_contabil, valor, origem, sequencial_nota_carga)
    SELECT nextval('erp_mat.sq_nota_entrada_custo'), p_sequencial_nota, r.empenho, r.objeto, r.conta,
           CASE WHEN r.ultima
                THEN r.parte - coalesce(sum(r.arredondada) FILTER (WHERE NOT r.ultima) OVER (PARTITION BY r.nota), 0)
                ELSE r.arredondada END,
           'R', r.nota
      FROM rateio r
     ORDER BY r.nota, r.ordem
    RETURNING 1)
  SELECT count(*) INTO v_linhas FROM gravadas;
  RETURN v_linhas;
END $$;
