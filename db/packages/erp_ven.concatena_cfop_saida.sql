-- Stand-in of ERP_VEN.CONCATENA_CFOP_SAIDA: the operation-nature text of an outgoing invoice, the
-- descriptions of its items' natures of operation (erp_mat.natureza_operacao, kind "S"), each once,
-- in the order of their codes, joined by " / ".
CREATE FUNCTION erp_ven.concatena_cfop_saida(p_sequencial_nota_saida bigint)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT string_agg(descricao, ' / ' ORDER BY codigo)
    FROM (SELECT DISTINCT i.codigo_natureza_operacao AS codigo,
                 coalesce(nat.descricao, i.codigo_natureza_operacao::text) AS descricao
            FROM erp_ven.item_saida_produto i
            LEFT JOIN erp_mat.natureza_operacao nat
              ON nat.codigo_natureza_operacao = i.codigo_natureza_operacao AND nat.tipo_natureza = 'S'
           WHERE i.sequencial_nota_saida = p_sequencial_nota_saida) x
$$;
