-- Stand-in of ERP_VEN.CONCATENA_CFOP_SAIDA: the operation-nature text of an outgoing invoice, the
-- descriptions of its items' outgoing natures of operation (erp_mat.natureza_operacao of kind "S",
-- or of any kind - within the state, another state, abroad - whose operation is not an entry),
-- each once, in the order of their codes, joined by " / ".
CREATE FUNCTION erp_ven.concatena_cfop_saida(p_sequencial_nota_saida bigint)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT string_agg(descricao, ' / ' ORDER BY codigo)
    FROM (SELECT DISTINCT i.codigo_natureza_operacao AS codigo,
                 coalesce(nat.descricao, i.codigo_natureza_operacao::text) AS descricao
            FROM erp_ven.item_saida_produto i
            LEFT JOIN LATERAL (SELECT n.descricao FROM erp_mat.natureza_operacao n
                                WHERE n.codigo_natureza_operacao = i.codigo_natureza_operacao
                                  AND (n.tipo_natureza = 'S' OR coalesce(n.operacao, 'S') = 'S')
                                ORDER BY n.tipo_natureza = 'S' DESC, n.tipo_natureza LIMIT 1) nat ON true
           WHERE i.sequencial_nota_saida = p_sequencial_nota_saida) x
$$;
