-- Stand-in of ERP_FIN.PKG_ESPECIE_COBRANCA: whether a collection species may be used with a
-- payment condition (1) or not (0). Every species is permitted with every condition here.
CREATE FUNCTION erp_fin.pkg_especie_cobranca__especie_cobranca_permitida(p_id_especie_cobranca bigint,
                                                                        p_sequencial_condicao_pagamento bigint)
  RETURNS integer
  LANGUAGE sql STABLE
AS $$ SELECT CASE WHEN p_id_especie_cobranca IS NULL THEN 0 ELSE 1 END $$;
