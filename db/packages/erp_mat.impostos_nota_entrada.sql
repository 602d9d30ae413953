-- ICMS base and tax of an own incoming invoice from its ICMS tax rows (erp_mat.tributacao_entrada);
-- 0 when it has none.
CREATE OR REPLACE FUNCTION erp_mat.f_base_icms(p_sequencial_nota_entrada bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(sum(base_calculo), 0) FROM erp_mat.tributacao_entrada
       WHERE sequencial_nota_entrada = p_sequencial_nota_entrada AND tipo_imposto = 1 $$;

CREATE OR REPLACE FUNCTION erp_mat.f_valor_icms(p_sequencial_nota_entrada bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(sum(imposto_creditado), 0) FROM erp_mat.tributacao_entrada
       WHERE sequencial_nota_entrada = p_sequencial_nota_entrada AND tipo_imposto = 1 $$;

-- Stand-in of ERP_MAT.CONCATENA_CFOP_ENTRADA: the descriptions of the natures of operation (kind
-- "E") of the incoming invoice's items, each once, in the order of their codes, joined by " / ".
CREATE OR REPLACE FUNCTION erp_mat.concatena_cfop_entrada(p_sequencial_nota_entrada bigint) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT string_agg(descricao, ' / ' ORDER BY codigo)
    FROM (SELECT DISTINCT erp.so_numero(i.codigo_operacao) AS codigo,
                 coalesce(nat.descricao, erp.so_numero(i.codigo_operacao)) AS descricao
            FROM erp_mat.item_entrada i
            LEFT JOIN erp_mat.natureza_operacao nat
              ON nat.codigo_natureza_operacao::text = erp.so_numero(i.codigo_operacao) AND nat.tipo_natureza = 'E'
           WHERE i.sequencial_nota_entrada = p_sequencial_nota_entrada) x
$$;
