-- Nature of operation, ICMS rate and IPI of an own incoming invoice (the return invoice of a
-- customer return): its CFOP as stored, the rate of its ICMS tax rows, the IPI of its IPI rows.
CREATE OR REPLACE FUNCTION erp_mat.natureza_devolucao(p_sequencial_nota_entrada bigint) RETURNS integer
  LANGUAGE sql STABLE
AS $$ SELECT codigo_natureza_operacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial_nota_entrada $$;

CREATE OR REPLACE FUNCTION erp_mat.f_natureza_operacao(p_sequencial_nota_entrada bigint) RETURNS integer
  LANGUAGE sql STABLE
AS $$ SELECT erp_mat.natureza_devolucao(p_sequencial_nota_entrada) $$;

CREATE OR REPLACE FUNCTION erp_mat.f_aliquota_icms(p_sequencial_nota_entrada bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(max(aliquota), 0) FROM erp_mat.tributacao_entrada
       WHERE sequencial_nota_entrada = p_sequencial_nota_entrada AND tipo_imposto = 1 $$;

CREATE OR REPLACE FUNCTION erp_mat.f_valor_ipi(p_sequencial_nota_entrada bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(sum(imposto_creditado), 0) FROM erp_mat.tributacao_entrada
       WHERE sequencial_nota_entrada = p_sequencial_nota_entrada AND tipo_imposto = 2 $$;
