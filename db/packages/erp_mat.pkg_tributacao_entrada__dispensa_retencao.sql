-- ERP_MAT.RETENCAO_DISPENSADA(tax, value): whether a tax withheld at source of `value` on one
-- document is dispensed: the federal taxes withheld at source (income tax, Lei 9.430/96 art. 67;
-- the social contributions of Lei 10.833/2003 art. 30, its art. 31 §3º) of R$ 10.00 or less are
-- not withheld, whatever the tax type says of the withholding codes. The ISS withheld (tax 11, or a
-- type named after it) is municipal and the social-security retention has a minimum of its own
-- (retem_previdencia below).
CREATE OR REPLACE FUNCTION erp_mat.retencao_dispensada(p_tipo_imposto integer, p_valor numeric)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT coalesce(p_valor, 0) <= 10.00 AND EXISTS (
           SELECT 1 FROM erp_fis.tipo_imposto ti
            WHERE ti.tipo_imposto = p_tipo_imposto AND ti.retencao_fonte = 1 AND ti.tipo_imposto <> 11
              AND upper(btrim(ti.descricao)) NOT LIKE 'ISS%'
              AND coalesce(ti.reinf_retencao_previdenciaria, 0) = 0)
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
