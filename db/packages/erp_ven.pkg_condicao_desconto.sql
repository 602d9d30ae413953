-- Stand-in of the discount-condition package: the discount percentages and limits the conditions
-- grant an order (company, agent, client, collection species, payment condition); the most
-- specific matching condition of the kind wins, 0 when none.
CREATE FUNCTION erp_ven.pkg_condicao_desconto__valor(p_tipo varchar, p_limite boolean, p_codigo_empresa bigint,
    p_codigo_representante bigint, p_codigo_cliente bigint, p_especie_cobranca bigint, p_condicao_pagamento bigint)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((SELECT CASE WHEN p_limite THEN c.percentual_ate ELSE c.percentual END
                     FROM erp_ven.condicao_desconto c
                    WHERE c.tipo = p_tipo
                      AND (c.codigo_empresa IS NULL OR c.codigo_empresa = p_codigo_empresa)
                      AND (c.codigo_representante IS NULL OR c.codigo_representante = p_codigo_representante)
                      AND (c.codigo_cliente IS NULL OR c.codigo_cliente = p_codigo_cliente)
                      AND (c.id_especie_cobranca IS NULL OR c.id_especie_cobranca = p_especie_cobranca)
                      AND (c.sequencial_condicao_pagamento IS NULL OR c.sequencial_condicao_pagamento = p_condicao_pagamento)
                    ORDER BY (c.codigo_cliente IS NOT NULL)::int + (c.codigo_representante IS NOT NULL)::int
                             + (c.id_especie_cobranca IS NOT NULL)::int + (c.sequencial_condicao_pagamento IS NOT NULL)::int
                             + (c.codigo_empresa IS NOT NULL)::int DESC, c.id_condicao_desconto
                    LIMIT 1), 0)
$$;

CREATE FUNCTION erp_ven.pkg_condicao_desconto__desconto_promocional(a bigint, b bigint, c bigint, d bigint, e bigint)
  RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT erp_ven.pkg_condicao_desconto__valor('P', false, a, b, c, d, e) $$;
CREATE FUNCTION erp_ven.pkg_condicao_desconto__desconto_promocional_ate(a bigint, b bigint, c bigint, d bigint, e bigint)
  RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT erp_ven.pkg_condicao_desconto__valor('P', true, a, b, c, d, e) $$;
CREATE FUNCTION erp_ven.pkg_condicao_desconto__desconto_especial(a bigint, b bigint, c bigint, d bigint, e bigint)
  RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT erp_ven.pkg_condicao_desconto__valor('E', false, a, b, c, d, e) $$;
CREATE FUNCTION erp_ven.pkg_condicao_desconto__desconto_especial_ate(a bigint, b bigint, c bigint, d bigint, e bigint)
  RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT erp_ven.pkg_condicao_desconto__valor('E', true, a, b, c, d, e) $$;
CREATE FUNCTION erp_ven.pkg_condicao_desconto__desconto_financeiro(a bigint, b bigint, c bigint, d bigint, e bigint)
  RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT erp_ven.pkg_condicao_desconto__valor('F', false, a, b, c, d, e) $$;
CREATE FUNCTION erp_ven.pkg_condicao_desconto__desconto_financeiro_ate(a bigint, b bigint, c bigint, d bigint, e bigint)
  RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT erp_ven.pkg_condicao_desconto__valor('F', true, a, b, c, d, e) $$;
