-- Tax totals of an outgoing invoice read from its tax lines (erp_fis.tributacao_saida): ICMS base
-- and tax (taxed lines), ICMS substitution base and tax, IPI. 0 when the invoice has none.
CREATE OR REPLACE FUNCTION erp_fis.base_icms(p_sequencial_nota_saida bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(sum(base_calculo), 0) FROM erp_fis.tributacao_saida
       WHERE sequencial_nota_saida = p_sequencial_nota_saida AND tipo_imposto = 1 AND tipo_tributacao = 1 $$;

CREATE OR REPLACE FUNCTION erp_fis.valor_icms(p_sequencial_nota_saida bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(sum(imposto_debitado), 0) FROM erp_fis.tributacao_saida
       WHERE sequencial_nota_saida = p_sequencial_nota_saida AND tipo_imposto = 1 AND tipo_tributacao = 1 $$;

CREATE OR REPLACE FUNCTION erp_fis.base_icms_substituicao(p_sequencial_nota_saida bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(sum(base_calculo), 0) FROM erp_fis.tributacao_saida
       WHERE sequencial_nota_saida = p_sequencial_nota_saida AND tipo_imposto = 1 AND tipo_tributacao = 5 $$;

CREATE OR REPLACE FUNCTION erp_fis.valor_icms_substituicao(p_sequencial_nota_saida bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(sum(imposto_debitado), 0) FROM erp_fis.tributacao_saida
       WHERE sequencial_nota_saida = p_sequencial_nota_saida AND tipo_imposto = 1 AND tipo_tributacao = 5 $$;

CREATE OR REPLACE FUNCTION erp_fis.valor_ipi(p_sequencial_nota_saida bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(sum(imposto_debitado), 0) FROM erp_fis.tributacao_saida
       WHERE sequencial_nota_saida = p_sequencial_nota_saida AND tipo_imposto = 2 $$;
