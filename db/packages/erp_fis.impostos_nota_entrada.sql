-- ICMS substitution base and tax of an incoming invoice, from its items; 0 when none.
CREATE OR REPLACE FUNCTION erp_fis.base_icms_substituicao_entr(p_sequencial_nota_entrada bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(sum(base_calculo_icms_st), 0) FROM erp_mat.item_entrada
       WHERE sequencial_nota_entrada = p_sequencial_nota_entrada $$;

CREATE OR REPLACE FUNCTION erp_fis.valor_icms_substituicao_entr(p_sequencial_nota_entrada bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(sum(valor_icms_st), 0) FROM erp_mat.item_entrada
       WHERE sequencial_nota_entrada = p_sequencial_nota_entrada $$;
