-- ERP_MAT.CREDITO_PELA_FINALIDADE(cfop, industrial): whether the purpose of an incoming operation
-- allows the ICMS and IPI credit of the month. The codes that take it away, by the CFOP's last
-- three digits, are the item editor's list (kFinalidadesSemCredito, incoming/items/
-- CalculoImpostosEntrada.cpp, where each code's rule is written; a test compares the two over
-- every entry CFOP, for both natures of establishment): use and consumption (x407, x556, x557,
-- x653; electricity x253-x257 and communication x302-x306 the buyer may not yet credit: LC 87/96
-- art. 33 I, II and IV; RIPI art. 226 I), fixed assets (x406, x551-x554: the CIAP, LC 87/96 art.
-- 20 §5º), goods for a service under the ISSQN (x128: LC 87/96 art. 20 §3º II) and a third party's
-- asset (x555). An industrial establishment (p_industrial 1) credits the electricity it buys under
-- contracted demand (x257: art. 33 II b) and the fuel it consumes in its production (x653: art.
-- 20; STJ EREsp 1.775.781/SP).
DROP FUNCTION IF EXISTS erp_mat.credito_pela_finalidade(text);
CREATE OR REPLACE FUNCTION erp_mat.credito_pela_finalidade(p_cfop text, p_industrial integer)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(p_industrial, 0) = 1
                   AND coalesce(nullif(regexp_replace(p_cfop, '\D', '', 'g'), '')::integer % 1000, 0) IN (257, 653)
              THEN true
              ELSE coalesce(nullif(regexp_replace(p_cfop, '\D', '', 'g'), '')::integer % 1000, 0)
                     NOT IN (128, 253, 254, 255, 256, 257, 302, 303, 304, 305, 306, 406, 407, 551, 552, 553, 554, 555,
                             556, 557, 653) END
$$;

-- ERP_FIS.ESTABELECIMENTO_INDUSTRIAL(company): 1 when the company's establishment is industrial,
-- else 0. What the company records (erp_fis.empresa.estabelecimento_industrial) decides; a company
-- that records nothing is told by its branch of activity: a meat packer ('FRIG': slaughter and
-- processing of meat) and a soap maker ('SOAP') transform what they buy into new products, the
-- manufacturing industries of CNAE 2.3 section C (1011-2, 1012-1, 1013-9; 2061-4); the other
-- branches ('AGRI' farm supplies, 'OUTR' and any other) are not taken for industrial until they
-- say so.
CREATE OR REPLACE FUNCTION erp_fis.estabelecimento_industrial(p_codigo_empresa numeric)
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT coalesce(e.estabelecimento_industrial,
                                   CASE WHEN upper(trim(e.ramo_atividade)) IN ('FRIG', 'SOAP') THEN 1 ELSE 0 END)
                     FROM erp_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa::integer), 0)
$$;

-- ERP_MAT.ESTABELECIMENTO_INDUSTRIAL_NOTA(invoice): 1 when the company of the incoming invoice is an
-- industrial establishment (above), else 0. The keys are compared in their columns' types, so the
-- lookups reach their rows by the primary keys when a statement calls these for every item.
CREATE OR REPLACE FUNCTION erp_mat.estabelecimento_industrial_nota(p_sequencial_nota numeric)
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT erp_fis.estabelecimento_industrial(n.codigo_empresa) FROM erp_mat.nota_entrada n
                    WHERE n.sequencial_nota_entrada = p_sequencial_nota::bigint), 0)
$$;

-- ERP_MAT.CREDITA_ICMS_ITEM_ENTRADA: whether an incoming item's ICMS is a credit of the month: its
-- situation is taxed (taxation type 1, or no situation and an ICMS value), the purpose allows it
-- (above, for the nature of the invoice's establishment) and the item credits it; an item that has
-- not said (credita_icms null) credits what its purpose allows. The item's switch never credits
-- against the purpose.
DROP FUNCTION IF EXISTS erp_mat.credita_icms_item_entrada(integer, text, integer, numeric);
CREATE OR REPLACE FUNCTION erp_mat.credita_icms_item_entrada(p_credita_icms integer, p_cfop text,
                                                             p_tipo_tributacao integer, p_valor_icms numeric,
                                                             p_industrial integer)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(p_tipo_tributacao, CASE WHEN coalesce(p_valor_icms, 0) > 0 THEN 1 END) = 1
     AND erp_mat.credito_pela_finalidade(p_cfop, p_industrial) AND coalesce(p_credita_icms, 1) = 1
$$;

-- ERP_MAT.CREDITA_IPI_ITEM_ENTRADA: whether an incoming item's IPI is credited: the item credits it
-- and its purpose allows it.
DROP FUNCTION IF EXISTS erp_mat.credita_ipi_item_entrada(integer, text);
CREATE OR REPLACE FUNCTION erp_mat.credita_ipi_item_entrada(p_credita_ipi integer, p_cfop text, p_industrial integer)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(p_credita_ipi, 0) = 1 AND erp_mat.credito_pela_finalidade(p_cfop, p_industrial)
$$;

-- ERP_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(invoice): the invoice's generated taxation
-- lines, one per CFOP, tax and taxation type, summed from its items. Generated lines ('A', or
-- null) of the invoice are replaced; lines typed by the user ('M') stay.
--   ICMS (1): base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe of the items; taxed (1) when the
--     item's ICMS situation is taxed (codigo_tipo_tributacao 1 or no situation with a value) and the
--     item credits it (above), else exempt (2) for types 2 and 4, others (3) for the rest:
--     a taxed item without the credit (use and consumption, a fixed asset whose ICMS goes to the
--     CIAP) is an operation without credit of the tax, booked under "Outras" (Convênio SINIEF
--     s/nº 1970 art. 70); an untaxed line carries the item value as its base and no rate;
--   IPI (2): the item's base, rate and value when the value is above 0 and the item credits it
--     (credita_ipi_item_entrada);
--     an IPI not credited is a line "Outras" with the item value as its base;
--   PIS (3), COFINS (4): the item's base, rate and value when the value is above 0;
--   ISS (11): base_calculo_iss, aliquota_iss, valor_iss when the value is above 0 and the invoice is
--     not a freight document;
--   the social-security retention of the items' services (Lei 8.212/91 art. 31), under the item's
--     tax type, withheld (destacado 0): prev_base_calculo, prev_aliquota and the retention of the
--     items (erp_mat.prev_retencao_item), unless the invoice's retention is below R$ 10.00 (IN RFB
--     971/2009 art. 120); each item's prev_total_geral then becomes its share of what is withheld.
-- Items without a CFOP give no line.
CREATE OR REPLACE FUNCTION erp_mat.pkg_tributacao_entrada__gera_tributacao_item(p_sequencial_nota bigint)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_frete      integer;
  v_industrial integer := erp_mat.estabelecimento_industrial_nota(p_sequencial_nota);
BEGIN
  -- One generation at a time per invoice (the invoice's row locked first): two sessions opening
  -- its taxes at once take turns, and the second replaces what the first wrote.
  SELECT coalesce(c.frete, 0) INTO v_frete
    FROM erp_mat.nota_entrada n
    LEFT JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
   WHERE n.sequencial_nota_entrada = p_sequencial_nota
     FOR UPDATE OF n;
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
                 CASE WHEN t.credita = 1 THEN 1 WHEN st.codigo_tipo_tributacao IN (2, 4) THEN 2 ELSE 3 END AS tipo,
                 nullif(regexp_replace(i.codigo_operacao, '\D', '', 'g'), '')::integer AS cfop,
                 CASE WHEN t.credita = 1
                      THEN coalesce(i.base_calculo_icms, 0)
                      ELSE coalesce(i.valor_total, 0) + coalesce(i.despesas_acessorias, 0) - coalesce(i.desconto_nota, 0) END
                   AS base,
                 CASE WHEN t.credita = 1
                      THEN coalesce(i.aliquota_icms_nfe, 0) ELSE 0 END AS aliquota,
                 CASE WHEN t.credita = 1
                      THEN coalesce(i.valor_icms_nfe, 0) ELSE 0 END AS valor,
                 coalesce(i.reducao_icms, 0) AS reducao
            FROM erp_mat.item_entrada i
            LEFT JOIN erp_fis.situacao_tributaria st ON st.codigo_situacao_tributaria = i.situacao_tributaria
            CROSS JOIN LATERAL (
              SELECT CASE WHEN erp_mat.credita_icms_item_entrada(i.credita_icms, i.codigo_operacao, st.codigo_tipo_tributacao,
                                                                 i.valor_icms_nfe, v_industrial) THEN 1 ELSE 0 END AS credita) t
           WHERE i.sequencial_nota_entrada = p_sequencial_nota
          UNION ALL
          SELECT 2, CASE WHEN t.credita THEN 1 ELSE 3 END,
                 nullif(regexp_replace(i.codigo_operacao, '\D', '', 'g'), '')::integer,
                 CASE WHEN t.credita THEN coalesce(i.base_calculo_ipi, 0)
                      ELSE coalesce(i.valor_total, 0) + coalesce(i.despesas_acessorias, 0) - coalesce(i.desconto_nota, 0) END,
                 CASE WHEN t.credita THEN coalesce(i.aliquota_ipi_nfe, 0) ELSE 0 END,
                 CASE WHEN t.credita THEN coalesce(i.valor_ipi_nfe, 0) ELSE 0 END, 0
            FROM erp_mat.item_entrada i
            CROSS JOIN LATERAL (SELECT erp_mat.credita_ipi_item_entrada(i.credita_ipi, i.codigo_operacao, v_industrial) AS credita) t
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
  -- The social-security retention, withheld from the supplier.
  INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto,
                                          codigo_tipo_tributacao, codigo_natureza_operacao, base_calculo, aliquota,
                                          imposto_creditado, imposto_calculado, reducao_base_icms, destacado,
                                          liberado_imposto_creditado, origem)
  SELECT nextval('erp_mat.sq_tributacao_entrada'), p_sequencial_nota, r.imposto, 1, r.cfop, r.base, r.aliquota,
         r.valor, r.valor, 0, 0, 0, 'A'
    FROM (
      SELECT i.codigo_tipo_imposto AS imposto,
             nullif(regexp_replace(i.codigo_operacao, '\D', '', 'g'), '')::integer AS cfop,
             round(sum(coalesce(i.prev_base_calculo, 0)), 2) AS base, max(coalesce(i.prev_aliquota, 0)) AS aliquota,
             round(sum(erp_mat.prev_retencao_item(i.prev_total_principal, i.prev_total_adicional, i.prev_total_geral)), 2)
               AS valor,
             sum(round(sum(erp_mat.prev_retencao_item(i.prev_total_principal, i.prev_total_adicional, i.prev_total_geral)), 2))
               OVER () AS retido
        FROM erp_mat.item_entrada i
       WHERE i.sequencial_nota_entrada = p_sequencial_nota AND coalesce(i.prev_possui_contribuicao, 0) = 1
         AND i.codigo_tipo_imposto IS NOT NULL AND i.codigo_tipo_imposto NOT IN (1, 2, 3, 4, 11)
       GROUP BY i.codigo_tipo_imposto, nullif(regexp_replace(i.codigo_operacao, '\D', '', 'g'), '')::integer
    ) r
   WHERE r.cfop IS NOT NULL AND r.valor > 0 AND erp_mat.retem_previdencia(r.retido);
  -- Each item's social-security total is its share of what the invoice withholds: its retention
  -- when the invoice's reaches the minimum, nothing below it (IN RFB 971/2009 art. 120 I).
  UPDATE erp_mat.item_entrada i
     SET prev_total_geral = CASE WHEN t.retida
                                 THEN erp_mat.prev_retencao_item(i.prev_total_principal, i.prev_total_adicional, NULL)
                                 ELSE 0 END
    FROM (SELECT erp_mat.retem_previdencia(coalesce(sum(g.valor), 0)) AS retida
            FROM (SELECT round(sum(erp_mat.prev_retencao_item(x.prev_total_principal, x.prev_total_adicional,
                                                              x.prev_total_geral)), 2) AS valor
                    FROM erp_mat.item_entrada x
                   WHERE x.sequencial_nota_entrada = p_sequencial_nota AND coalesce(x.prev_possui_contribuicao, 0) = 1
                     AND x.codigo_tipo_imposto IS NOT NULL AND x.codigo_tipo_imposto NOT IN (1, 2, 3, 4, 11)
                   GROUP BY x.codigo_tipo_imposto, nullif(regexp_replace(x.codigo_operacao, '\D', '', 'g'), '')::integer) g) t
   WHERE i.sequencial_nota_entrada = p_sequencial_nota AND coalesce(i.prev_possui_contribuicao, 0) = 1
     AND (i.prev_total_principal IS NOT NULL OR i.prev_total_adicional IS NOT NULL)
     AND i.prev_total_geral IS DISTINCT FROM CASE WHEN t.retida
                                                  THEN erp_mat.prev_retencao_item(i.prev_total_principal,
                                                                                  i.prev_total_adicional, NULL)
                                                  ELSE 0 END;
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
       t.diferencial_aliquota, t.destacado, t.id_tipo_retencao_irrf, t.liberado_imposto_creditado,
       -- What is really withheld of the supplier on a line of a tax withheld at source: nothing
       -- of a tax whose withholding the document is dispensed of (erp_mat.retencao_dispensada_nota),
       -- else the line's value; null on the lines of other taxes.
       CASE WHEN ti.retencao_fonte = 1 OR coalesce(ti.reinf_retencao_previdenciaria, 0) = 1 THEN
              CASE WHEN erp_mat.retencao_dispensada_nota(t.sequencial_nota_entrada, t.tipo_imposto,
                                                     erp_mat.codigo_receita_retencao(t.tipo_imposto, t.id_tipo_retencao_irrf))
                   THEN 0.00
                   ELSE t.imposto_creditado END
       END AS valor_retido
  FROM erp_mat.tributacao_entrada t
  LEFT JOIN erp_fis.tipo_imposto ti ON ti.tipo_imposto = t.tipo_imposto;
