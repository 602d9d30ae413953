-- The titles a cheque (bank movement) pays, for its receipt: species, "-" and title number of
-- each paid title, in number order, joined by ", "; empty when it pays none.
CREATE FUNCTION erp_fin.f_titulos_pagos_cheque(p_movimento numeric) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT string_agg(trim(coalesce(e.codigo_especie, '')) || '-' || trim(t.numero_titulo), ', '
                    ORDER BY t.numero_titulo, t.sequencial_titulo_pagar)
    FROM erp_fin.pagamento_titulo p
    JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
    LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
   WHERE p.sequencial_movimento_bancario = erp.chave_inteira(p_movimento)
     AND p.sequencial_titulo_pagar > 0
$$;
