-- Stand-ins of the database routines the stand-alone invoice editor calls. Each runs inside the
-- caller's transaction.

-- ERP_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA: records the invoice's divergences afresh in
-- erp_mat.nota_saida_divergencia (none: the invoice may be closed): a missing client or
-- category, no item at all, items without operation nature.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_saida__validar_nota_avulsa(p_sequencial_nota_saida bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_nota erp_mat.nota_saida;
BEGIN
  SELECT * INTO v_nota FROM erp_mat.nota_saida WHERE sequencial_nota_saida = p_sequencial_nota_saida;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nota de saída % não encontrada.', p_sequencial_nota_saida;
  END IF;
  DELETE FROM erp_mat.nota_saida_divergencia WHERE sequencial_nota_saida = p_sequencial_nota_saida;
  IF coalesce(v_nota.codigo_cliente, 0) = 0 THEN
    INSERT INTO erp_mat.nota_saida_divergencia (sequencial_nota_saida, descricao) VALUES (p_sequencial_nota_saida, 'Cliente não informado.');
  END IF;
  IF v_nota.sequencial_categoria_pedido IS NULL THEN
    INSERT INTO erp_mat.nota_saida_divergencia (sequencial_nota_saida, descricao) VALUES (p_sequencial_nota_saida, 'Categoria não informada.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = p_sequencial_nota_saida) THEN
    INSERT INTO erp_mat.nota_saida_divergencia (sequencial_nota_saida, descricao) VALUES (p_sequencial_nota_saida, 'Nota fiscal sem itens.');
  END IF;
  INSERT INTO erp_mat.nota_saida_divergencia (sequencial_nota_saida, descricao)
  SELECT p_sequencial_nota_saida, 'Item ' || coalesce(i.descricao, i.sequencial_item_nota_servico::text) || ' sem natureza de operação.'
    FROM erp_mat.item_nota_servico i
   WHERE i.sequencial_nota_saida = p_sequencial_nota_saida AND i.codigo_natureza_operacao IS NULL
   ORDER BY i.sequencial_item_nota_servico;
END $$;

-- ERP_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA: the invoice's receivable titles from
-- its payment condition and collection species, through the billing run's routine; the titles
-- carry the invoice key. Nothing without a payment condition or with a total of zero.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_saida__gerar_titulo_nota_saida_avulsa(p_sequencial_nota_saida bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_nota erp_mat.nota_saida;
BEGIN
  SELECT * INTO v_nota FROM erp_mat.nota_saida WHERE sequencial_nota_saida = p_sequencial_nota_saida;
  IF NOT FOUND OR v_nota.sequencial_condicao_pagamento IS NULL OR coalesce(v_nota.valor_total, 0) <= 0 THEN
    RETURN;
  END IF;
  PERFORM erp_ven.pkg_nota_saida__gera_titulo(p_sequencial_nota_saida, NULL, v_nota.id_especie_cobranca,
                                               v_nota.sequencial_condicao_pagamento);
  UPDATE erp_fin.titulo_receber t SET sequencial_nota_saida = p_sequencial_nota_saida, codigo_indice = v_nota.codigo_indice
   WHERE t.sequencial_nota_saida IS NULL
     AND t.sequencial_titulo_receber IN (SELECT r.sequencial_titulo_receber FROM erp_fin.relacionamento_titulo_receber r
                                          WHERE r.sequencial_nota_saida = p_sequencial_nota_saida);
  UPDATE erp_fin.relacionamento_titulo_receber SET id_relacionamento_titulo_receb = nextval('erp_fin.sq_relacionamento_titulo_receb')
   WHERE sequencial_nota_saida = p_sequencial_nota_saida AND id_relacionamento_titulo_receb IS NULL;
END $$;

-- Spreads an amount over the invoice's items in proportion to their totals (p_bruto: to their
-- gross values, quantity or weight for "KG" times the unit price, which a spread discount does not
-- change), in cents, the remainder on the item of the largest total (then the last key).
DROP FUNCTION IF EXISTS erp_mat.pkg_item_nota_servico__rateio(bigint, numeric);
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_nota_servico__rateio(p_sequencial_nota_saida bigint, p_valor numeric,
                                                                  p_bruto boolean DEFAULT false)
  RETURNS TABLE (sequencial_item_nota_servico bigint, parte numeric)
  LANGUAGE sql STABLE
AS $$
  WITH b AS (
    SELECT it.sequencial_item_nota_servico AS item,
           CASE WHEN NOT p_bruto THEN coalesce(it.valor_total, 0)
                WHEN upper(it.codigo_unidade_medida) = 'KG' THEN round((coalesce(it.peso, 0) * coalesce(it.valor_unitario, 0))::numeric, 2)
                ELSE round((coalesce(it.quantidade, 0) * coalesce(it.valor_unitario, 0))::numeric, 2) END AS total
      FROM erp_mat.item_nota_servico it WHERE it.sequencial_nota_saida = p_sequencial_nota_saida),
  i AS (
    SELECT b.item, b.total, row_number() OVER (ORDER BY b.total DESC, b.item DESC) AS ordem FROM b),
  s AS (SELECT sum(total) AS soma FROM i),
  p AS (SELECT i.item, i.ordem, CASE WHEN s.soma > 0 THEN trunc(p_valor * i.total / s.soma, 2) ELSE 0 END AS parte FROM i, s)
  SELECT p.item, p.parte + CASE WHEN p.ordem = 1 THEN coalesce(p_valor, 0) - (SELECT sum(parte) FROM p) ELSE 0 END FROM p
$$;

-- ERP_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE: the invoice's freight over its items.
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_nota_servico__rateio_valor_frete(p_sequencial_nota_saida bigint) RETURNS void
  LANGUAGE sql
AS $$
  UPDATE erp_mat.item_nota_servico i SET valor_frete = r.parte
    FROM erp_mat.pkg_item_nota_servico__rateio(p_sequencial_nota_saida,
           (SELECT coalesce(frete, 0) FROM erp_mat.nota_saida WHERE sequencial_nota_saida = p_sequencial_nota_saida)) r
   WHERE i.sequencial_item_nota_servico = r.sequencial_item_nota_servico
$$;

-- ERP_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO: the invoice's discounts
-- (erp_mat.nota_saida_desconto) over its items by their gross values; items keep their own
-- discount when the invoice has none. The editor then recomputes each item from its share.
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_nota_servico__rateio_valor_desconto(p_sequencial_nota bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_desconto numeric;
BEGIN
  SELECT sum(valor) INTO v_desconto FROM erp_mat.nota_saida_desconto WHERE sequencial_nota_saida = p_sequencial_nota;
  IF coalesce(v_desconto, 0) = 0 THEN
    RETURN;
  END IF;
  UPDATE erp_mat.item_nota_servico i SET desconto_valor = r.parte
    FROM erp_mat.pkg_item_nota_servico__rateio(p_sequencial_nota, v_desconto, true) r
   WHERE i.sequencial_item_nota_servico = r.sequencial_item_nota_servico;
END $$;

-- ERP_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA: replaces the invoice's generated tax
-- lines (origem 'A') by one line per operation nature and rate from its items: ICMS taxed (1)
-- with the items' ICMS base and value, the rest of the items' value exempt (2); IPI taxed with
-- the items' IPI base and value. Lines typed by hand stay.
CREATE OR REPLACE FUNCTION erp_fis.pkg_tributacao_saida__gera_tributacao_nota_avulsa(p_sequencial_nota_saida bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  DELETE FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = p_sequencial_nota_saida AND origem = 'A';
  INSERT INTO erp_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, tipo_imposto, tipo_tributacao,
                                        codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, origem)
  SELECT nextval('erp_fis.sq_tributacao_saida'), p_sequencial_nota_saida, l.imposto, l.tributacao, l.cfop, l.base, l.aliquota,
         l.valor, 'A'
    FROM (SELECT 1 AS imposto, 1 AS tributacao, i.codigo_natureza_operacao AS cfop, coalesce(i.aliquota_icms_nfe, 0) AS aliquota,
                 sum(i.base_calculo_icms) AS base, sum(coalesce(i.valor_icms_nfe, 0)) AS valor
            FROM erp_mat.item_nota_servico i
           WHERE i.sequencial_nota_saida = p_sequencial_nota_saida AND i.tipo = 'P' AND coalesce(i.base_calculo_icms, 0) > 0
           GROUP BY i.codigo_natureza_operacao, coalesce(i.aliquota_icms_nfe, 0)
          UNION ALL
          SELECT 1, 2, i.codigo_natureza_operacao, 0, sum(coalesce(i.valor_total, 0) - coalesce(i.base_calculo_icms, 0)), 0
            FROM erp_mat.item_nota_servico i
           WHERE i.sequencial_nota_saida = p_sequencial_nota_saida AND i.tipo = 'P'
           GROUP BY i.codigo_natureza_operacao
          HAVING sum(coalesce(i.valor_total, 0) - coalesce(i.base_calculo_icms, 0)) > 0
          UNION ALL
          SELECT 2, 1, i.codigo_natureza_operacao, coalesce(i.ipi, 0), sum(i.base_calculo_ipi), sum(coalesce(i.valor_ipi_nfe, 0))
            FROM erp_mat.item_nota_servico i
           WHERE i.sequencial_nota_saida = p_sequencial_nota_saida AND i.tipo = 'P' AND coalesce(i.valor_ipi_nfe, 0) > 0
           GROUP BY i.codigo_natureza_operacao, coalesce(i.ipi, 0)) l
   WHERE l.cfop IS NOT NULL
   ORDER BY l.cfop, l.imposto, l.tributacao, l.aliquota;
END $$;
