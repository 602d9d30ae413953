-- The destination state's internal ICMS rate and poverty-fund rate for the destination's share
-- (DIFAL) of an item sold there on p_data, one rule for billing and the stand-alone invoice:
--   rate: the state's own in force on that date (erp_ven.aliquota_interna_uf), the one it sets
--     for the product's fiscal classification before its general one; only for a state without
--     any, the rate of the ICMS group row (p_interna_grupo, kept per region);
--   fund: the state's for the classification (its row, else erp_ven.aliquota_fundo_pobreza),
--     else the state's general one; only for a state without any, the group row's own when the
--     row says so (p_tipo_fundo_grupo 'G'). A state whose row gives no fund charges none.
-- possui_aliquota_estado tells whether the state's own row was found.
CREATE OR REPLACE FUNCTION erp_ven.aliquota_interna_destino(p_uf varchar, p_id_classificacao_fiscal integer, p_data date,
                                                            p_interna_grupo numeric, p_tipo_fundo_grupo varchar,
                                                            p_fundo_grupo numeric)
  RETURNS TABLE (aliquota_interna numeric, fundo numeric, possui_aliquota_estado boolean)
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(e.aliquota_interna, nullif(p_interna_grupo, 0)),
         coalesce(CASE WHEN e.id_classificacao_fiscal IS NOT NULL THEN e.percentual_fundo_pobreza END,
                  fp.percentual_fundo_pobreza, e.percentual_fundo_pobreza,
                  CASE WHEN p_tipo_fundo_grupo = 'G' THEN p_fundo_grupo END, 0),
         e.uf IS NOT NULL
    FROM (SELECT 1) um
    LEFT JOIN LATERAL (
      SELECT a.* FROM erp_ven.aliquota_interna_uf a
       WHERE a.uf = p_uf AND a.vigencia_inicial <= coalesce(p_data, current_date)
         AND (a.id_classificacao_fiscal IS NULL OR a.id_classificacao_fiscal = p_id_classificacao_fiscal)
       ORDER BY a.id_classificacao_fiscal IS NULL, a.vigencia_inicial DESC
       LIMIT 1) e ON true
    LEFT JOIN erp_ven.aliquota_fundo_pobreza fp ON fp.uf = p_uf AND fp.id_classificacao_fiscal = p_id_classificacao_fiscal
$$;

-- Why an item may not be invoiced, the one check of billing and of the stand-alone invoice: a
-- taxed item (ICMS situation 00, 10, 20, 70 or 90, a rate above zero) sold to a client of another
-- state who pays no ICMS (indIEDest 9 by his registration) owes that state its share (DIFAL), and
-- without the destination's internal rate (p_interna_destino: neither the state's nor the ICMS
-- group row's) the authority refuses the NF-e (rejection 694). Out of the check, each by its rule:
--   complementary and adjustment documents (finalidade 2, 3) and CFOP 6.552, 6.922 (the billing
--     of a future delivery: the share is due on the delivery's own document) and 6.929: the
--     exceptions of rule 694 itself (NT 2015.003, validation NA01-20);
--   an issuer of the Simples Nacional (CRT 1): it owes no share to the destination (cláusula
--     nona of Convênio ICMS 93/2015 suspended by the STF in ADI 5464, 2016, and held
--     unconstitutional in 2021; neither Convênio ICMS 236/2021 nor LC 190/2022 brings it back;
--     LC 123/2006 art. 13, § 1º, XIII, "h" charges it only on its purchases), and rule 694
--     leaves CRT 1 out.
-- The text names the client, the state, the product and the ICMS group row to configure; null
-- when the item may go.
CREATE OR REPLACE FUNCTION erp_ven.recusa_difal_sem_aliquota(p_codigo_cliente bigint, p_codigo_empresa bigint,
                                                             p_codigo_produto varchar, p_cst varchar, p_aliquota numeric,
                                                             p_interna_destino numeric, p_categoria bigint,
                                                             p_finalidade varchar, p_cfop varchar)
  RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT format('A venda ao cliente %s, consumidor final não contribuinte do ICMS em %s, deve a partilha do ICMS '
                '(DIFAL) ao estado de destino, mas não há alíquota interna de %s para o produto %s: informe a '
                'alíquota interna do estado ou a do item do grupo de ICMS %s (categoria %s, destino %s).',
                c.codigo_cliente, c.uf, c.uf, concat_ws(' - ', pr.codigo_produto, coalesce(pr.descricao_faturamento, pr.nome)),
                coalesce(gi.codigo_grupo_icms, pr.sequencial_grupo_icms::text), p_categoria, e.codigo_regiao_uf)
    FROM erp_fin.cliente c
    JOIN erp_ven.produto pr ON pr.codigo_produto = p_codigo_produto
    LEFT JOIN erp_fis.empresa em ON em.codigo_empresa = p_codigo_empresa
    LEFT JOIN erp_ven.grupo_icms gi ON gi.sequencial_grupo_icms = pr.sequencial_grupo_icms
    LEFT JOIN erp_mat.estado e ON e.uf = c.uf
   WHERE c.codigo_cliente = p_codigo_cliente AND c.uf IS DISTINCT FROM em.uf AND c.uf <> 'EX'
     AND erp_nfe.indicador_ie_destinatario(c.inscricao_estadual) = 9
     AND right(trim(p_cst), 2) IN ('00', '10', '20', '70', '90') AND coalesce(p_aliquota, 0) > 0
     AND coalesce(p_interna_destino, 0) <= 0
     AND coalesce(trim(p_finalidade), '1') NOT IN ('2', '3') AND coalesce(em.regime_tributario, 3) <> 1
     AND coalesce(trim(p_cfop), '') NOT IN ('6552', '6922', '6929')
   LIMIT 1
$$;
