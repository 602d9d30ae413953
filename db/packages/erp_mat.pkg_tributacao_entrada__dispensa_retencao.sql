-- ERP_MAT.ESPECIE_RETENCAO(tax): the tax a type withheld at source stands for, as its type records
-- it (especie_retencao: 'IRRF', 'CSRF', 'INSS' or 'ISS'); a type of the social-security retention
-- is INSS and the items' own ISS (tax 11) is ISS; null for any other. Never read from its name.
CREATE OR REPLACE FUNCTION erp_mat.especie_retencao(p_tipo_imposto integer)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT coalesce(
           (SELECT coalesce(ti.especie_retencao,
                            CASE WHEN coalesce(ti.reinf_retencao_previdenciaria, 0) = 1 THEN 'INSS' END)
              FROM erp_fis.tipo_imposto ti WHERE ti.tipo_imposto = p_tipo_imposto),
           CASE WHEN p_tipo_imposto = 11 THEN 'ISS' END)
$$;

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

-- ERP_MAT.RETENCAO_DISPENSADA_NOTA(invoice, tax): the same for the sum of the tax on the invoice's
-- taxation lines.
CREATE OR REPLACE FUNCTION erp_mat.retencao_dispensada_nota(p_sequencial_nota bigint, p_tipo_imposto integer)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT erp_mat.retencao_dispensada(p_tipo_imposto,
           (SELECT sum(coalesce(te.imposto_creditado, 0)) FROM erp_mat.tributacao_entrada te
             WHERE te.sequencial_nota_entrada = p_sequencial_nota AND te.tipo_imposto = p_tipo_imposto))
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
