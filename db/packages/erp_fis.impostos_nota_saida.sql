-- Tax totals of an outgoing invoice read from its tax lines (erp_fis.tributacao_saida): ICMS base
-- and tax (taxed lines), ICMS substitution base and tax, IPI. 0 when the invoice has none.
-- The five in one reading of the tax lines, for a statement that shows them all (a lateral over it is
-- written into the statement's plan); the functions of one total each read them from it.
CREATE OR REPLACE FUNCTION erp_fis.impostos_nota_saida(p_sequencial_nota_saida bigint)
  RETURNS TABLE (base_icms numeric, imposto_icms numeric, base_icms_substituicao numeric,
                 imposto_icms_substituicao numeric, valor_total_ipi numeric)
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(sum(t.base_calculo) FILTER (WHERE t.tipo_imposto = 1 AND t.tipo_tributacao = 1), 0),
             coalesce(sum(t.imposto_debitado) FILTER (WHERE t.tipo_imposto = 1 AND t.tipo_tributacao = 1), 0),
             coalesce(sum(t.base_calculo) FILTER (WHERE t.tipo_imposto = 1 AND t.tipo_tributacao = 5), 0),
             coalesce(sum(t.imposto_debitado) FILTER (WHERE t.tipo_imposto = 1 AND t.tipo_tributacao = 5), 0),
             coalesce(sum(t.imposto_debitado) FILTER (WHERE t.tipo_imposto = 2), 0)
        FROM erp_fis.tributacao_saida t WHERE t.sequencial_nota_saida = p_sequencial_nota_saida $$;

CREATE OR REPLACE FUNCTION erp_fis.base_icms(p_sequencial_nota_saida bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT base_icms FROM erp_fis.impostos_nota_saida(p_sequencial_nota_saida) $$;

CREATE OR REPLACE FUNCTION erp_fis.valor_icms(p_sequencial_nota_saida bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT imposto_icms FROM erp_fis.impostos_nota_saida(p_sequencial_nota_saida) $$;

CREATE OR REPLACE FUNCTION erp_fis.base_icms_substituicao(p_sequencial_nota_saida bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT base_icms_substituicao FROM erp_fis.impostos_nota_saida(p_sequencial_nota_saida) $$;

CREATE OR REPLACE FUNCTION erp_fis.valor_icms_substituicao(p_sequencial_nota_saida bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT imposto_icms_substituicao FROM erp_fis.impostos_nota_saida(p_sequencial_nota_saida) $$;

CREATE OR REPLACE FUNCTION erp_fis.valor_ipi(p_sequencial_nota_saida bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT valor_total_ipi FROM erp_fis.impostos_nota_saida(p_sequencial_nota_saida) $$;
