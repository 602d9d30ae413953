-- ERP_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(invoice): the invoice's generated taxation
-- lines, one per CFOP, tax and taxation type, summed from its items. Generated lines ('A', or
-- null) of the invoice are replaced; lines typed by the user ('M') stay.
--   ICMS (1): base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe of the items; taxed (1) when the
--     item's ICMS situation is taxed (codigo_tipo_tributacao 1 or no situation with a value), else
--     exempt (2) for types 2 and 4, others (3) for the rest; an untaxed line carries the item value
--     as its base and no rate;
--   IPI (2), PIS (3), COFINS (4): the item's base, rate and value when the value is above 0;
--   ISS (11): base_calculo_iss, aliquota_iss, valor_iss when the value is above 0 and the invoice is
--     not a freight document.
-- Items without a CFOP give no line.
CREATE OR REPLACE FUNCTION erp_mat.pkg_tributacao_entrada__gera_tributacao_item(p_sequencial_nota bigint)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_frete integer;
BEGIN
  SELECT coalesce(c.frete, 0) INTO v_frete
    FROM erp_mat.nota_entrada n
    LEFT JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
   WHERE n.sequencial_nota_entrada = p_sequencial_nota;
  DELETE FROM erp_mat.tributacao_entrada
   WHERE sequencial_nota_entrada = p_sequencial_nota AND coalesce(origem, 'A') = 'A';
  INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto,
                                          codigo_tipo_tributacao, codigo_natureza_operacao, base_calculo, aliquota,
                                          imposto_creditado, imposto_calculado, reducao_base_icms, origem)
  SELECT nextval('erp_mat.sq_tributacao_entrada'), p_sequencial_nota, g.imposto, g.tipo, g.cfop,
         g.base, g.aliquota, g.valor, g.valor, g.reducao, 'A'
    FROM (
      SELECT l.imposto, l.tipo, l.cfop, round(sum(l.base), 2) AS base, max(l.aliquota) AS aliquota,
             round(sum(l.valor), 2) AS valor, max(l.reducao) AS reducao
        FROM (
          SELECT 1 AS imposto,
                 CASE WHEN coalesce(st.codigo_tipo_tributacao, CASE WHEN coalesce(i.valor_icms_nfe, 0) > 0 THEN 1 END) = 1
                      THEN 1
                      WHEN st.codigo_tipo_tributacao IN (2, 4) THEN 2 ELSE 3 END AS tipo,
                 nullif(regexp_replace(i.codigo_operacao, '\D', '', 'g'), '')::integer AS cfop,
                 CASE WHEN coalesce(st.codigo_tipo_tributacao, CASE WHEN coalesce(i.valor_icms_nfe, 0) > 0 THEN 1 END) = 1
                      THEN coalesce(i.base_calculo_icms, 0)
                      ELSE coalesce(i.valor_total, 0) + coalesce(i.despesas_acessorias, 0) - coalesce(i.desconto_nota, 0) END
                   AS base,
                 CASE WHEN coalesce(st.codigo_tipo_tributacao, CASE WHEN coalesce(i.valor_icms_nfe, 0) > 0 THEN 1 END) = 1
                      THEN coalesce(i.aliquota_icms_nfe, 0) ELSE 0 END AS aliquota,
                 CASE WHEN coalesce(st.codigo_tipo_tributacao, CASE WHEN coalesce(i.valor_icms_nfe, 0) > 0 THEN 1 END) = 1
                      THEN coalesce(i.valor_icms_nfe, 0) ELSE 0 END AS valor,
                 coalesce(i.reducao_icms, 0) AS reducao
            FROM erp_mat.item_entrada i
            LEFT JOIN erp_fis.situacao_tributaria st ON st.codigo_situacao_tributaria = i.situacao_tributaria
           WHERE i.sequencial_nota_entrada = p_sequencial_nota
          UNION ALL
          SELECT 2, 1, nullif(regexp_replace(i.codigo_operacao, '\D', '', 'g'), '')::integer,
                 coalesce(i.base_calculo_ipi, 0), coalesce(i.aliquota_ipi_nfe, 0), coalesce(i.valor_ipi_nfe, 0), 0
            FROM erp_mat.item_entrada i
           WHERE i.sequencial_nota_entrada = p_sequencial_nota AND coalesce(i.valor_ipi_nfe, 0) > 0
          UNION ALL
          SELECT 3, 1, nullif(regexp_replace(i.codigo_operacao, '\D', '', 'g'), '')::integer,
                 coalesce(i.base_calculo_pis, 0), coalesce(i.aliquota_percentual_pis, 0), coalesce(i.valor_pis_nfe, 0), 0
            FROM erp_mat.item_entrada i
           WHERE i.sequencial_nota_entrada = p_sequencial_nota AND coalesce(i.valor_pis_nfe, 0) > 0
          UNION ALL
          SELECT 4, 1, nullif(regexp_replace(i.codigo_operacao, '\D', '', 'g'), '')::integer,
                 coalesce(i.base_calculo_cofins, 0), coalesce(i.aliquota_percentual_cofins, 0),
                 coalesce(i.valor_cofins_nfe, 0), 0
            FROM erp_mat.item_entrada i
           WHERE i.sequencial_nota_entrada = p_sequencial_nota AND coalesce(i.valor_cofins_nfe, 0) > 0
          UNION ALL
          SELECT 11, 1, nullif(regexp_replace(i.codigo_operacao, '\D', '', 'g'), '')::integer,
                 coalesce(i.base_calculo_iss, 0), coalesce(i.aliquota_iss, 0), coalesce(i.valor_iss, 0), 0
            FROM erp_mat.item_entrada i
           WHERE i.sequencial_nota_entrada = p_sequencial_nota AND coalesce(i.valor_iss, 0) > 0 AND v_frete = 0
        ) l
       WHERE l.cfop IS NOT NULL
       GROUP BY l.imposto, l.tipo, l.cfop, CASE WHEN l.tipo = 1 THEN l.aliquota END
    ) g;
END $$;

-- ERP_MAT.V_TRIBUTACAO_ENTRADA: the taxation lines under the names the incoming-invoice editor
-- reads, with the taxation type's description and the CFOP's name.
CREATE OR REPLACE VIEW erp_mat.v_tributacao_entrada AS
SELECT t.id_tributacao_entrada AS sequencial_tributacao_entrada, t.sequencial_nota_entrada,
       t.tipo_imposto AS codigo_tipo_imposto, t.codigo_tipo_tributacao,
       CASE t.codigo_tipo_tributacao WHEN 1 THEN 'Tributado' WHEN 2 THEN 'Isentas' WHEN 3 THEN 'Outras'
            WHEN 4 THEN 'Diferença' WHEN 5 THEN 'Substituição Tributária' END AS tributacao,
       t.codigo_natureza_operacao,
       (SELECT n.descricao FROM erp_mat.natureza_operacao n
         WHERE n.codigo_natureza_operacao = t.codigo_natureza_operacao ORDER BY n.tipo_natureza LIMIT 1)
         AS descricao_natureza_operacao,
       t.base_calculo, t.aliquota, t.imposto_creditado, t.reducao_base_icms, t.imposto_calculado,
       t.id_tributacao_base, t.aliquota_icms_corresp, t.observacoes, coalesce(t.origem, 'A') AS origem,
       t.diferencial_aliquota, t.destacado, t.id_tipo_retencao_irrf, t.liberado_imposto_creditado
  FROM erp_mat.tributacao_entrada t;
