-- ERP_MAT.ESPECIE_RETENCAO_DERIVADA(tax): the tax a type withheld at source stands for, told from
-- what the type records when it has no kind of its own: a type of the social-security retention
-- (reinf_retencao_previdenciaria 1) is INSS; a type withheld at source whose withholding codes
-- (erp_fis.tipo_imposto_ret_permitido) are all of one kind is that kind:
--   CSRF: 5952 (PIS, COFINS and CSLL in one), 5979 (PIS), 5960 (COFINS), 5987 (CSLL), the codes of
--         the retention of Lei 10.833/2003 art. 30;
--   IRRF: the income tax withheld from a company or a person (1708 professional services, 3280
--         cleaning and security services, 8045 commissions and brokerage, 3426 and 5706 financial
--         income and interest on equity, 9385 awards, 0588 work without employment, 3208 rents and
--         royalties paid to a person, 5944 payments of a company to a co-operative, 0561 wages);
-- null when it cannot be told (no code, codes of both kinds or of neither): such a type is withheld
-- as it stands and erp_mat.v_tipo_imposto_especie names it.
CREATE OR REPLACE FUNCTION erp_mat.especie_retencao_derivada(p_tipo_imposto integer)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN coalesce(ti.reinf_retencao_previdenciaria, 0) = 1 THEN 'INSS'
           WHEN ti.retencao_fonte = 1 THEN
             (SELECT CASE WHEN count(*) > 0 AND bool_and(r.codigo_retencao IN (5952, 5960, 5979, 5987)) THEN 'CSRF'
                          WHEN count(*) > 0 AND bool_and(r.codigo_retencao IN (1708, 3280, 8045, 3426, 5706, 9385, 588,
                                                                                3208, 5944, 561)) THEN 'IRRF' END
                FROM erp_fis.tipo_imposto_ret_permitido p
                JOIN erp_fis.tipo_retencao_irrf r ON r.id_tipo_retencao_irrf = p.id_tipo_retencao_irrf
               WHERE p.tipo_imposto = ti.tipo_imposto)
         END
    FROM erp_fis.tipo_imposto ti WHERE ti.tipo_imposto = p_tipo_imposto
$$;

-- ERP_MAT.ESPECIE_RETENCAO(tax): the tax a type withheld at source stands for: the kind the type
-- records (especie_retencao: 'IRRF', 'CSRF', 'INSS' or 'ISS'), else the one told from its flags
-- and withholding codes (above); the items' own ISS (tax 11) is ISS; null for any other. Never
-- read from its name.
CREATE OR REPLACE FUNCTION erp_mat.especie_retencao(p_tipo_imposto integer)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT coalesce(
           (SELECT coalesce(ti.especie_retencao, erp_mat.especie_retencao_derivada(ti.tipo_imposto))
              FROM erp_fis.tipo_imposto ti WHERE ti.tipo_imposto = p_tipo_imposto),
           CASE WHEN p_tipo_imposto = 11 THEN 'ISS' END)
$$;

-- ERP_MAT.V_TIPO_IMPOSTO_ESPECIE: every tax type withheld at source with the kind it records, the
-- kind it is taken for and what that rests on ('registrada', 'derivada', or 'não identificada':
-- withheld whatever its value until the kind is set).
CREATE OR REPLACE VIEW erp_mat.v_tipo_imposto_especie AS
SELECT ti.tipo_imposto, ti.descricao, ti.especie_retencao, erp_mat.especie_retencao(ti.tipo_imposto) AS especie,
       CASE WHEN ti.especie_retencao IS NOT NULL THEN 'registrada'
            WHEN erp_mat.especie_retencao(ti.tipo_imposto) IS NOT NULL THEN 'derivada'
            ELSE 'não identificada' END AS origem_especie
  FROM erp_fis.tipo_imposto ti
 WHERE ti.retencao_fonte = 1 OR coalesce(ti.reinf_retencao_previdenciaria, 0) = 1;

-- The types of a database made before the kind existed take the kind told from what they record;
-- those it cannot be told of keep none (erp_mat.v_tipo_imposto_especie lists them).
UPDATE erp_fis.tipo_imposto ti SET especie_retencao = erp_mat.especie_retencao_derivada(ti.tipo_imposto)
 WHERE ti.especie_retencao IS NULL AND erp_mat.especie_retencao_derivada(ti.tipo_imposto) IS NOT NULL;

-- ERP_MAT.RETENCAO_DISPENSADA(tax, value): whether a tax withheld at source of `value` on one
-- document is dispensed, by the tax its type stands for, each with its own minimum:
--   IRRF: R$ 10.00 or less is not withheld (Lei 9.430/96 art. 67);
--   CSRF: R$ 10.00 or less is not withheld (Lei 10.833/2003 art. 31 §3º, by Lei 13.137/2015);
--   INSS: a retention below R$ 10.00 is not withheld, one of R$ 10.00 is (IN RFB 971/2009 art. 120
--         I, kept by IN RFB 2.110/2022);
--   ISS:  never dispensed: the taker answers for the ISS it does not withhold (LC 116/2003 art. 6º)
--         and no federal minimum reaches a municipal tax;
-- a type that records none of them is withheld as it stands.
CREATE OR REPLACE FUNCTION erp_mat.retencao_dispensada(p_tipo_imposto integer, p_valor numeric)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT CASE erp_mat.especie_retencao(p_tipo_imposto)
           WHEN 'IRRF' THEN coalesce(p_valor, 0) <= 10.00
           WHEN 'CSRF' THEN coalesce(p_valor, 0) <= 10.00
           WHEN 'INSS' THEN coalesce(p_valor, 0) < 10.00
           ELSE false
         END
$$;

-- ERP_MAT.CODIGO_RECEITA_RETENCAO(tax, withholding code id): the revenue code a taxation line of a
-- tax withheld at source is paid under: the line's withholding code, else the type's only one;
-- null when neither tells it.
CREATE OR REPLACE FUNCTION erp_mat.codigo_receita_retencao(p_tipo_imposto integer, p_id_tipo_retencao_irrf integer)
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT r.codigo_retencao FROM erp_fis.tipo_retencao_irrf r
                    WHERE r.id_tipo_retencao_irrf = p_id_tipo_retencao_irrf),
                  (SELECT min(r.codigo_retencao) FROM erp_fis.tipo_imposto_ret_permitido p
                     JOIN erp_fis.tipo_retencao_irrf r ON r.id_tipo_retencao_irrf = p.id_tipo_retencao_irrf
                    WHERE p.tipo_imposto = p_tipo_imposto
                   HAVING count(DISTINCT r.codigo_retencao) = 1))
$$;

-- ERP_MAT.RETENCAO_DISPENSADA_NOTA(invoice, tax, revenue code): whether the withholding of a line
-- of `tax` paid under `revenue code` is dispensed on the invoice (above), judged on what the law
-- takes as one retention:
--   CSRF, INSS: every line of the kind on the document, whatever its type (PIS, COFINS and CSLL
--         typed as three CSRF types are the one retention of Lei 10.833/2003 art. 31, whose §3º
--         minimum reaches their sum; the social-security retention is the invoice's);
--   IRRF: the lines of the kind paid under the same revenue code: each income is taxed at its own
--         rate and code, and the minimum of Lei 9.430/96 art. 67 reaches the tax of each income
--         taken by itself (SC Cosit 38/2013), so an IRRF of 6.00 on professional services (1708)
--         and one of 6.00 on cleaning (3280) are both dispensed, while two lines of 1708 count as one;
-- a type without a kind counts alone.
CREATE OR REPLACE FUNCTION erp_mat.retencao_dispensada_nota(p_sequencial_nota bigint, p_tipo_imposto integer,
                                                            p_codigo_receita integer)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT erp_mat.retencao_dispensada(p_tipo_imposto,
           (SELECT sum(coalesce(te.imposto_creditado, 0)) FROM erp_mat.tributacao_entrada te
             WHERE te.sequencial_nota_entrada = p_sequencial_nota
               AND (te.tipo_imposto = p_tipo_imposto
                    OR erp_mat.especie_retencao(te.tipo_imposto) = erp_mat.especie_retencao(p_tipo_imposto))
               AND (coalesce(erp_mat.especie_retencao(p_tipo_imposto), '') <> 'IRRF'
                    OR erp_mat.codigo_receita_retencao(te.tipo_imposto, te.id_tipo_retencao_irrf)
                         IS NOT DISTINCT FROM p_codigo_receita)))
$$;

-- ERP_MAT.RETENCAO_DISPENSADA_NOTA(invoice, tax): whether the tax's withholding is dispensed on the
-- invoice: every line of the type is (above, each under its revenue code).
CREATE OR REPLACE FUNCTION erp_mat.retencao_dispensada_nota(p_sequencial_nota bigint, p_tipo_imposto integer)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT coalesce(bool_and(erp_mat.retencao_dispensada_nota(p_sequencial_nota, p_tipo_imposto,
                             erp_mat.codigo_receita_retencao(te.tipo_imposto, te.id_tipo_retencao_irrf))),
                  erp_mat.retencao_dispensada(p_tipo_imposto, 0))
    FROM erp_mat.tributacao_entrada te
   WHERE te.sequencial_nota_entrada = p_sequencial_nota AND te.tipo_imposto = p_tipo_imposto
$$;

-- ERP_MAT.RETEM_PREVIDENCIA(total): whether the social-security retention of an invoice's services
-- is withheld: a retention below R$ 10.00 on the document is not (IN RFB 971/2009 art. 120 I). The
-- minimum is the invoice's, not each item's.
CREATE OR REPLACE FUNCTION erp_mat.retem_previdencia(p_total numeric)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p_total, 0) >= 10.00 $$;

-- ERP_MAT.PREV_RETENCAO_ITEM(total principal, total additional, total): the social-security
-- retention an item's services give, before the invoice's minimum: its principal and additional
-- totals (an item that has neither keeps the total it was given). Its prev_total_geral is its share
-- of what the invoice withholds: this, or nothing while the invoice's retention is below R$ 10.00.
CREATE OR REPLACE FUNCTION erp_mat.prev_retencao_item(p_total_principal numeric, p_total_adicional numeric,
                                                      p_total_geral numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_total_principal IS NULL AND p_total_adicional IS NULL THEN coalesce(p_total_geral, 0)
              ELSE coalesce(p_total_principal, 0) + coalesce(p_total_adicional, 0) END
$$;
