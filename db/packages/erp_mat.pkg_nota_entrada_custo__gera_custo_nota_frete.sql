-- ERP_MAT.PKG_NOTA_ENTRADA_CUSTO.RETIRA_CUSTO_NOTA_FRETE(invoice): takes back the spread of a freight
-- invoice's cost written below: its distribution rows of origin 'R' and the shares its carried
-- stock purchases' items took into their unit cost (each item's unit cost loses its share again).
-- Answers how many rows it took back.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_entrada_custo__retira_custo_nota_frete(p_sequencial_nota numeric)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v_custos integer;
  v_itens  integer;
BEGIN
  DELETE FROM erp_mat.nota_entrada_custo WHERE sequencial_nota_entrada = p_sequencial_nota AND origem = 'R';
  GET DIAGNOSTICS v_custos = ROW_COUNT;
  UPDATE erp_mat.item_entrada i SET valor_unitario = coalesce(i.valor_unitario, 0) - f.valor / f.quantidade
    FROM erp_mat.frete_item_entrada_custo f
   WHERE f.sequencial_nota_frete = p_sequencial_nota AND f.sequencial_item_entrada = i.sequencial_item_entrada;
  DELETE FROM erp_mat.frete_item_entrada_custo WHERE sequencial_nota_frete = p_sequencial_nota;
  GET DIAGNOSTICS v_itens = ROW_COUNT;
  RETURN v_custos + v_itens;
END $$;

-- Stand-in of ERP_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE(invoice): the cost of a freight
-- invoice spread over the goods invoices it carried ("Rateio de Frete", erp_mat.frete_nota_entrada).
-- The freight paid is part of the goods' cost of acquisition (RIR/2018 art. 301 §1º) and the ICMS
-- its document lets the company credit is recoverable, not cost (art. 301 §3º): what is spread is
-- the freight invoice's total less the ICMS its items credit. Every carried invoice takes its share
-- in proportion to its total, whether or not it has anywhere to put it yet: a goods invoice with cost rows shares it by them in proportion to
-- their values (one without, but with a commitment, gives it to its commitment and cost object);
-- a goods invoice with neither (a purchase into stock) gives its share to its own items in
-- proportion to their values, and each item's unit cost takes its share over its stock quantity.
-- An invoice with none of these (carried, but its items not typed yet) keeps its share: nothing is
-- written for it and nothing of it goes to another invoice; the freight invoice cannot be closed
-- until it has them (erp_mat.nota_frete_cargas_sem_destino).
-- Each part rounded to the cent, the last one of each level taking the rest. The rows are the
-- freight invoice's distribution, origem 'R', with the goods invoice they came from.
--
-- The spread is written again at every call, never added: the freight invoice's row is locked
-- first, so that two sessions spreading it at once take turns and the second rewrites what the
-- first wrote. Only an invoice that may still change is spread: a closed, cancelled, denied one or
-- one awaiting analysis keeps the rows it has (its payables' cost distribution follows them). The
-- spread is left alone when the freight invoice has a distribution of another origin (typed by
-- the clerk, from its items or written by closing). Answers how many rows it wrote.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_entrada_custo__gera_custo_nota_frete(p_sequencial_nota numeric)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v_situacao varchar;
  v_total    numeric;
  v_icms     numeric;
  v_frete    numeric;
  v_custos   integer;
  v_itens    integer;
BEGIN
  SELECT n.situacao, coalesce(n.valor_total, 0) INTO v_situacao, v_total
    FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = p_sequencial_nota
     FOR UPDATE;
  IF NOT FOUND OR coalesce(v_situacao, 'A') IN ('F', 'C', 'R', 'O') THEN
    RETURN 0;
  END IF;
  PERFORM erp_mat.pkg_nota_entrada_custo__retira_custo_nota_frete(p_sequencial_nota);
  IF EXISTS (SELECT 1 FROM erp_mat.nota_entrada_custo WHERE sequencial_nota_entrada = p_sequencial_nota) THEN
    RETURN 0;
  END IF;
  SELECT coalesce(sum(i.valor_icms_nfe), 0) INTO v_icms
    FROM erp_mat.item_entrada i
    LEFT JOIN erp_fis.situacao_tributaria st ON st.codigo_situacao_tributaria = i.situacao_tributaria
   WHERE i.sequencial_nota_entrada = p_sequencial_nota
     AND erp_mat.credita_icms_item_entrada(i.credita_icms, i.codigo_operacao, st.codigo_tipo_tributacao, i.valor_icms_nfe,
                                           erp_mat.estabelecimento_industrial_nota(p_sequencial_nota));
  v_frete := v_total - v_icms;
  IF v_frete <= 0 THEN
    RETURN 0;
  END IF;

  WITH cargas AS (
    SELECT n.sequencial_nota_entrada AS nota, n.valor_total AS total, n.codigo_empenho, n.codigo_objeto_custo
      FROM erp_mat.nota_entrada n
     WHERE n.sequencial_nota_entrada IN (SELECT fn.sequencial_nota_entrada FROM erp_mat.frete_nota_entrada fn
                                          WHERE fn.sequencial_nota_frete = p_sequencial_nota)
       AND n.sequencial_nota_entrada <> p_sequencial_nota AND coalesce(n.valor_total, 0) > 0),
  -- Where each carried invoice's share goes: its cost rows, else its commitment, else its items.
  custos AS (
    SELECT g.nota, g.total, 'C'::text AS destino, c.id_nota_entrada_custo::bigint AS chave, c.codigo_empenho AS empenho,
           c.codigo_objeto_custo AS objeto, c.codigo_conta_contabil AS conta, NULL::numeric AS quantidade, c.valor
      FROM cargas g JOIN erp_mat.nota_entrada_custo c ON c.sequencial_nota_entrada = g.nota AND coalesce(c.valor, 0) > 0),
  destinos AS (
    SELECT * FROM custos
    UNION ALL
    SELECT g.nota, g.total, 'C', 0, g.codigo_empenho, g.codigo_objeto_custo, NULL, NULL, g.total
      FROM cargas g
     WHERE g.codigo_empenho IS NOT NULL AND NOT EXISTS (SELECT 1 FROM custos c WHERE c.nota = g.nota)
    UNION ALL
    SELECT g.nota, g.total, 'I', i.sequencial_item_entrada, NULL, NULL, NULL,
           coalesce(nullif(i.quantidade_und, 0), nullif(i.quantidade, 0), 1), coalesce(i.valor_mercadoria, i.valor_total)
      FROM cargas g JOIN erp_mat.item_entrada i ON i.sequencial_nota_entrada = g.nota
     WHERE g.codigo_empenho IS NULL AND NOT EXISTS (SELECT 1 FROM custos c WHERE c.nota = g.nota)
       AND coalesce(i.valor_mercadoria, i.valor_total, 0) > 0),
  -- The carried invoices' shares of the freight by their totals, every carried invoice counted; the
  -- share of one whose share has nowhere to go yet (no cost row, commitment or item of value) is
  -- kept for it, not handed to the others.
  notas AS (
    SELECT n.*, round(v_frete * n.total / sum(n.total) OVER (), 2) AS arredondada,
           row_number() OVER (ORDER BY n.nota DESC) = 1 AS ultima
      FROM (SELECT g.nota, g.total, (SELECT sum(d.valor) FROM destinos d WHERE d.nota = g.nota) AS valores
              FROM cargas g) n),
  partes AS (
    SELECT n.nota, n.valores,
           CASE WHEN n.ultima THEN v_frete - coalesce(sum(n.arredondada) FILTER (WHERE NOT n.ultima) OVER (), 0)
                ELSE n.arredondada END AS parte
      FROM notas n),
  rateio AS (
    SELECT d.*, p.parte, round(p.parte * d.valor / p.valores, 2) AS arredondada,
           row_number() OVER (PARTITION BY d.nota ORDER BY d.chave DESC) = 1 AS ultima
      FROM destinos d JOIN partes p ON p.nota = d.nota),
  valores AS (
    SELECT r.*, CASE WHEN r.ultima
                     THEN r.parte - coalesce(sum(r.arredondada) FILTER (WHERE NOT r.ultima) OVER (PARTITION BY r.nota), 0)
                     ELSE r.arredondada END AS parcela
      FROM rateio r),
  gravadas AS (
    INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho,
                                            codigo_objeto_custo, codigo_conta_contabil, valor, origem, sequencial_nota_carga)
    SELECT nextval('erp_mat.sq_nota_entrada_custo'), p_sequencial_nota, v.empenho, v.objeto, v.conta, v.parcela, 'R', v.nota
      FROM (SELECT * FROM valores WHERE destino = 'C' ORDER BY nota, chave) v
    RETURNING 1),
  itens AS (
    INSERT INTO erp_mat.frete_item_entrada_custo (sequencial_nota_frete, sequencial_item_entrada, valor, quantidade)
    SELECT p_sequencial_nota, v.chave, v.parcela, v.quantidade FROM valores v WHERE v.destino = 'I'
    RETURNING 1)
  SELECT (SELECT count(*) FROM gravadas), (SELECT count(*) FROM itens) INTO v_custos, v_itens;
  UPDATE erp_mat.item_entrada i SET valor_unitario = coalesce(i.valor_unitario, 0) + f.valor / f.quantidade
    FROM erp_mat.frete_item_entrada_custo f
   WHERE f.sequencial_nota_frete = p_sequencial_nota AND f.sequencial_item_entrada = i.sequencial_item_entrada;
  RETURN v_custos + v_itens;
END $$;

-- ERP_MAT.NOTA_FRETE_CARGAS_SEM_DESTINO(freight invoice): the goods invoices the freight invoice
-- carried whose share of its cost has nowhere to go yet (a total above 0 but no cost row, no
-- commitment and no item of value), as "number/series" separated by ", "; null when there is none
-- or when the freight is not spread by the carried invoices (a distribution of its own).
CREATE OR REPLACE FUNCTION erp_mat.nota_frete_cargas_sem_destino(p_sequencial_nota numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(n.nota_entrada || '/' || coalesce(n.serie, ''), ', ' ORDER BY n.nota_entrada)
    FROM erp_mat.nota_entrada n
   WHERE n.sequencial_nota_entrada IN (SELECT fn.sequencial_nota_entrada FROM erp_mat.frete_nota_entrada fn
                                        WHERE fn.sequencial_nota_frete = p_sequencial_nota::bigint)
     AND n.sequencial_nota_entrada <> p_sequencial_nota::bigint AND coalesce(n.valor_total, 0) > 0
     AND n.codigo_empenho IS NULL
     AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_custo c
                      WHERE c.sequencial_nota_entrada = n.sequencial_nota_entrada AND coalesce(c.valor, 0) > 0)
     AND NOT EXISTS (SELECT 1 FROM erp_mat.item_entrada i
                      WHERE i.sequencial_nota_entrada = n.sequencial_nota_entrada
                        AND coalesce(i.valor_mercadoria, i.valor_total, 0) > 0)
     AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_custo x
                      WHERE x.sequencial_nota_entrada = p_sequencial_nota::bigint AND coalesce(x.origem, '') <> 'R')
$$;
